/*
 * Runs the second half of a Mestre record's checks on fields already cut from it. It checks the
 * terminal number by layout generation, the installation number and the SP blanks indicator, and
 * for third-generation records from 1701 the service fields. FimDoRegistro then checks the
 * authentication code, the CR LF ending and stray line breaks. Every finding goes through Reporta
 * to Registra at the current Mestre index, so one record can produce many codes.
 */
#include "checagens/ValidaFimRegistroMestre.h"

#include "dados/ListasCodigosMestre.h"
#include "dados/Texto1252.h"
#include "registros/Md5.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"
#include "relato/Regra1207.h"

#include <array>
#include <string>

namespace tessarin {

namespace {

void Reporta(ContextoValidacao& ctx, CodigoOcorrencia codigo, std::string_view conteudo)
{
    Registra(ctx, codigo, ctx.IndiceMestre, conteudo);
}

bool Comunicacao(const CamposMestre& m)
{
    return m.Modelo == "21" || m.Modelo == "22";
}
bool GasCanalizado(const CamposMestre& m)
{
    return m.Modelo == "01" || m.Modelo == "28";
}

// A 12-character terminal field: the twelfth position blank, the number in the first 11 positions when the
// eleventh is filled, else in the first 10.
template <typename Teste> bool TerminalDozeConfere(std::string_view campo, Teste teste)
{
    // Example: "1133334444  " has a blank eleventh position, so its first 10 characters are
    // tested; "11933334444 " gives 11. A field shorter than 12 fails at once.
    if (campo.size() < 12 || campo[11] != ' ') {
        return false;
    }
    return teste(campo.substr(0, campo[10] != ' ' ? 11 : 10));
}

void Terminal(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view f = m.Terminal;
    // Only models 21 and 22 are checked, and only when the terminal is filled.
    if (!Comunicacao(m) || EmBranco(f)) {
        return;
    }
    switch (ctx.Geracao) {
    case GeracaoLayout::V01:
        if (!NumeroSemZeroInicial(f)) {
            // In the first generation, the Regra1207 check chooses between 141 and 140; the later
            // generations always give 141.
            Reporta(ctx, CodigoConforme(Regra1207(ctx), 141, 140), f);
        }
        break;
    case GeracaoLayout::V02:
        if (!TerminalDozeConfere(f, NumeroSemZeroInicial)) {
            Reporta(ctx, 141, f);
        }
        break;
    case GeracaoLayout::V03:
        if (!TerminalDozeConfere(f, TerminalValido)) {
            Reporta(ctx, 141, f);
        }
        break;
    }
}

// Not only zeros and separators, and no leading blank.
bool NumeroInstalacaoBemFormado(std::string_view f)
{
    // This is called only on non-blank fields, so front() always has a character to read.
    return !DespidoSoZeros(f) && f.front() != ' ';
}

void Instalacao(ContextoValidacao& ctx, const CamposMestre& m, bool de1701, bool sp)
{
    const std::string_view f = m.Terminal;
    // The same Terminal field carries the installation number. Model 06 requires it from 1701, or
    // in SP at any reference. Gas models from 1701 may leave it blank, but a filled value must be
    // well formed.
    const bool exigido = m.Modelo == "06" && (de1701 || sp);
    if (exigido) {
        if (EmBranco(f) || !NumeroInstalacaoBemFormado(f)) {
            Reporta(ctx, 143, f);
        }
    } else if (de1701 && GasCanalizado(m) && !EmBranco(f) && !NumeroInstalacaoBemFormado(f)) {
        Reporta(ctx, 143, f);
    }
}

void Brancos(ContextoValidacao& ctx, const CamposMestre& m, bool sp)
{
    if (m.Modelo != "06" || !sp || EmBranco(m.Brancos)) {
        return;
    }
    // Trailing blanks are dropped before the comparison but leading ones are not, so " X" does not
    // match "X".
    const std::string_view valor = AparaDireita(m.Brancos);
    for (const std::string_view aceito : IndicadoresBrancosSP) {
        if (valor == aceito) {
            return;
        }
    }
    Reporta(ctx, 142, m.Brancos);
}

void TipoCliente(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view f = m.TipoCliente;
    CodigoOcorrencia codigo;
    // Communication and gas models share this list, each with its own code. Model 06 uses the
    // energy list, and any other model is not checked.
    const ListaCodigos* lista = &TiposClienteOutros;
    if (m.Modelo == "06") {
        codigo = 166;
        lista = &TiposClienteEnergia;
    } else if (Comunicacao(m)) {
        codigo = 167;
    } else if (GasCanalizado(m)) {
        codigo = 168;
    } else {
        return;
    }
    if (!ConstaNaLista(f, *lista) || !SoAlgarismos(f)) {
        Reporta(ctx, codigo, f);
    }
}

void Subclasse(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view f = m.Subclasse;
    if (m.Modelo == "06") {
        const std::string_view classe = m.ClasseConsumo;
        // Only classes "1" to "8" are checked. Class "3", for example, selects
        // SubclassesPorClasse[2], with that row's list and code. Any other class value leaves the
        // subclass unchecked here.
        if (classe.size() != 1 || classe[0] < '1' || classe[0] > '8') {
            return;
        }
        const SubclassesDaClasse& c = SubclassesPorClasse[static_cast<std::size_t>(classe[0] - '1')];
        if (!ConstaNaLista(f, c.Subclasses) || !SoAlgarismos(f)) {
            Reporta(ctx, c.Codigo, f);
        }
    } else if ((Comunicacao(m) || GasCanalizado(m)) && f != "00") {
        Reporta(ctx, 177, f);
    }
}

void TerminalPrincipal(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view f = m.TerminalPrincipal;
    if (EmBranco(f)) {
        return;
    }
    // A main terminal is accepted only for models 21 and 22. For any other model it is 179, and
    // nothing more is checked.
    if (!Comunicacao(m)) {
        Reporta(ctx, 179, f);
        return;
    }
    if (!TerminalDozeConfere(f, TerminalValido)) {
        Reporta(ctx, 178, f);
    }
    // A document that points to a main terminal must also give its own terminal.
    if (EmBranco(m.Terminal)) {
        Reporta(ctx, 195, m.Terminal);
    }
}

void Fatura(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view f = m.Fatura;
    if (EmBranco(f)) {
        return;
    }
    if (f.front() == ' ') {
        Reporta(ctx, 181, f);
        return;
    }
    // The trimmed invoice without separators, built on the stack: this runs on most records.
    std::array<char, 32> buffer{};
    std::size_t n = 0;
    for (const char c : Apara(f)) {
        // Separators are dropped and at most 32 characters are kept.
        if (c != '/' && c != '.' && c != '-' && n < buffer.size()) {
            buffer[n++] = c;
        }
    }
    const std::string_view t(buffer.data(), n);
    // An invoice containing anything but digits is not compared with the document number.
    if (!SoAlgarismos(t)) {
        return;
    }
    std::int64_t fatura = 0, numero = 0;
    // The two match when they are equal as text or as numbers, so "000123" and "123" give 181.
    if (t == m.Numero || (!NaoNumerico(t, fatura) && !NaoNumerico(m.Numero, numero) && fatura == numero)) {
        Reporta(ctx, 181, f);
    }
}

void DatasLeitura(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view anterior = m.DataLeituraAnterior, atual = m.DataLeituraAtual, emissao = m.DataEmissao;
    if (m.Modelo != "06") {
        // Reading dates belong to model 06; every other model must hold eight zeros in each.
        if (anterior != "00000000") {
            Reporta(ctx, 193, anterior);
        }
        if (atual != "00000000") {
            Reporta(ctx, 194, atual);
        }
        return;
    }
    // Each date must be valid between 1995 and 2099 and not after the issue date. The current
    // reading also must not come before the previous one.
    if (!DataValida(anterior, "1995", "2099") || anterior > emissao) {
        Reporta(ctx, 183, anterior);
    }
    if (!DataValida(atual, "1995", "2099") || atual > emissao || atual < anterior) {
        Reporta(ctx, 184, atual);
    }
}

void InformacoesAdicionais(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view f = m.InformacoesAdicionais;
    // An empty or longer situation becomes '\0', which is then looked up as an empty view.
    const char situacao = m.Situacao.size() == 1 ? Maiuscula(m.Situacao.front()) : '\0';
    // Outside the substitute situations a blank field is accepted; inside them the field is
    // required. A filled field is checked in both cases.
    if (!ConstaNaLista(std::string_view(&situacao, situacao == '\0' ? 0 : 1), SituacoesSubstitutas) && EmBranco(f)) {
        return;
    }
    if (f.empty() || f.front() == ' ') {
        Reporta(ctx, 187, f);
        return;
    }
    // This document's key, reference_model_series_number, on the stack: substitutes are common documents.
    std::array<char, 21> buffer{};
    std::size_t n = 0;
    // Example: reference "1701", model "21", series "U" and number "000000123" give
    // "1701_21_U_000000123", 19 characters. Anything past 21 characters is dropped.
    for (const std::string_view parte : {m.ReferenciaApuracao, std::string_view("_"), m.Modelo, std::string_view("_"),
                                         m.Serie, std::string_view("_"), m.Numero}) {
        for (const char c : parte) {
            if (n < buffer.size()) {
                buffer[n++] = c;
            }
        }
    }
    const std::string_view chave(buffer.data(), n);
    // ReferenciaSubstituido judges the field against the issue date, this document's key and the
    // volume's UF. On failure, its message is appended to the field in the report.
    const auto resposta = ReferenciaSubstituido(f, m.DataEmissao, chave, "1995", ctx.Volume.UFVolume);
    if (!resposta) {
        std::string conteudo(f);
        conteudo.append(": ").append(resposta.Mensagem());
        Reporta(ctx, 187, conteudo);
    }
}

void CamposDeServico(ContextoValidacao& ctx, const CamposMestre& m)
{
    if (!ConstaNaLista(m.TipoInformacao, TiposInformacao) || !SoAlgarismos(m.TipoInformacao)) {
        Reporta(ctx, 165, m.TipoInformacao);
    }
    TipoCliente(ctx, m);
    Subclasse(ctx, m);
    TerminalPrincipal(ctx, m);
    const ComponentesVolume& v = ctx.Volume;
    // The issuer's CNPJ must equal both the volume's name CNPJ and its taxpayer CNPJ.
    if (m.CnpjEmitente != v.CnpjNome || m.CnpjEmitente != v.CnpjContribuinte) {
        Reporta(ctx, 180, m.CnpjEmitente);
    }
    Fatura(ctx, m);
    if (!InteiroComSinal(m.ValorFatura)) {
        Reporta(ctx, 182, m.ValorFatura);
    }
    DatasLeitura(ctx, m);
    if (!EmBranco(m.ReservadoBrancos)) {
        Reporta(ctx, 185, m.ReservadoBrancos);
    }
    if (m.ReservadoZeros != "00000000") {
        Reporta(ctx, 186, m.ReservadoZeros);
    }
    InformacoesAdicionais(ctx, m);
}

void FimDoRegistro(ContextoValidacao& ctx, std::string_view registro)
{
    if (!CodigoRegistroConfere(registro)) {
        // The written code is taken as the 32 characters that end two before the record's end. A
        // record shorter than 34 reports an empty content.
        const std::string_view codigo =
            registro.size() >= 34 ? registro.substr(registro.size() - 34, 32) : std::string_view{};
        Reporta(ctx, 136, codigo);
        // The divergence is also counted in the context, besides being reported.
        ++ctx.DivergenciasRegistroMestre;
    }
    const std::size_t l = registro.size();
    if (l < 2 || registro[l - 2] != '\r' || registro[l - 1] != '\n') {
        std::string conteudo;
        // Reports the last two bytes, or fewer, as decimal codes; a record ending "A\n" gives
        // "#65#10".
        for (std::size_t i = l < 2 ? 0 : l - 2; i < l; ++i) {
            conteudo.append("#").append(std::to_string(static_cast<unsigned char>(registro[i])));
        }
        Reporta(ctx, 139, conteudo);
    }
    const std::string_view corpo = registro.substr(0, l < 2 ? 0 : l - 2);
    // Only the first CR and the first LF of the body are reported, each with its position counted
    // from 1.
    for (const char quebra : {'\r', '\n'}) {
        const std::size_t pos = corpo.find(quebra);
        if (pos != std::string_view::npos) {
            static const std::string posicao = ParaWin1252("Posição no registro: ");
            const std::string conteudo =
                posicao + std::to_string(pos + 1) + ", Caracter #" + (quebra == '\r' ? "13" : "10");
            Reporta(ctx, 420, conteudo);
        }
    }
}

} // namespace

void ValidaFimRegistroMestre(ContextoValidacao& ctx, std::string_view registro)
{
    // The record as long as the generation's records are; a longer view would move the code's place.
    if (registro.size() > static_cast<std::size_t>(ctx.TamanhoMestre)) {
        registro = registro.substr(0, static_cast<std::size_t>(ctx.TamanhoMestre));
    }
    // The fields are cut from the shortened record, so they agree with what FimDoRegistro checks
    // afterwards.
    ValidaFimRegistroMestre(ctx, registro, CortaCamposMestre(registro, ctx.Geracao));
}

void ValidaFimRegistroMestre(ContextoValidacao& ctx, std::string_view registro, const CamposMestre& m)
{
    const std::string_view referencia = ctx.Volume.Referencia;
    // References are four-digit AAMM text, so a text comparison orders them.
    const bool de1701 = referencia >= "1701";
    const bool sp = ctx.Volume.UFVolume == "SP";

    Terminal(ctx, m);
    Instalacao(ctx, m, de1701, sp);
    Brancos(ctx, m, sp);
    // The service fields are checked only from 1701 and only in the third generation.
    if (de1701 && ctx.Geracao == GeracaoLayout::V03) {
        CamposDeServico(ctx, m);
    }
    // This runs last, so its codes come after the field codes in the report.
    FimDoRegistro(ctx, registro);
}

} // namespace tessarin
