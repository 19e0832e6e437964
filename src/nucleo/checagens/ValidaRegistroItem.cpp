/*
 * Checks one Item record of a document on its own terms and against the Mestre record kept in
 * ctx.RegistroMestre, filing every finding under the item's index. ValidaRegistroItem cuts both
 * records with the layouts of the current generation and bundles them in a Verificacao. It then
 * runs the checks in a fixed order: agreement with the Mestre, CFOP and item number, texts and
 * classification, values, situation and period, the V03 fields, and the record's end. Several
 * steps write shared state: the document's item sums in ctx.Mestre.SomasItens, the ordinal and
 * cancellations in ctx.Item, and the digest mismatch counter. ValidaRegistroMestre must therefore
 * have run for the document first, since it sets RegistroMestre and CursorItem.
 */
#include "checagens/ValidaRegistroItem.h"

#include "checagens/ClassificacaoItem.h"
#include "checagens/ValoresItem.h"
#include "dados/ListasCodigosItem.h"
#include "dados/Texto1252.h"
#include "registros/LayoutRegistro.h"
#include "registros/Md5.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"
#include "relato/Regra1207.h"

#include <charconv>
#include <string>

namespace tessarin {

namespace {

// One Item record being checked: its fields, the Mestre's, and the way to report.
struct Verificacao
{
    // Every report, sum and counter goes through this context, so the struct is only used while
    // the call that built it runs.
    ContextoValidacao& ctx;
    std::string_view registro;
    const CamposRegistro<CampoItem>& campos;
    const CamposRegistro<CampoMestre>& camposMestre;
    const LayoutRegistro<CampoItem>& layoutItem;
    // Set from the layout generation (V03), not from the volume's reference as in the Mestre
    // checks; every rule this file calls 1701 is gated on it.
    bool de1701;
    // Taken from ctx.CursorItem, which ValidaRegistroMestre sets from the Mestre's item reference.
    std::int64_t indice;

    std::string_view Item(CampoItem campo) const { return campos[campo]; }
    std::string_view Mestre(CampoMestre campo) const { return camposMestre[campo]; }
    std::string_view Modelo() const { return Mestre(CampoMestre::Modelo); }
    // Models 21 and 22 take other branches for the type of use and the contract number.
    bool Comunicacao() const { return Modelo() == "21" || Modelo() == "22"; }
    void Reporta(CodigoOcorrencia codigo, std::string_view conteudo) const { Registra(ctx, codigo, indice, conteudo); }

    // The generation flag travels with the text, so what counts as numeric is decided by
    // InteiroDoCampo for each generation.
    bool Numerico(std::string_view texto, std::int64_t& valor) const { return InteiroDoCampo(texto, de1701, valor); }
};

// Each field the item repeats from its Mestre must match it text for text, and a mismatch reports
// the item's value.
void ConfereComMestre(const Verificacao& v)
{
    EstadoItem& e = v.ctx.Item;
    if (!MesmoTexto(v.Item(CampoItem::CnpjCpf), v.Mestre(CampoMestre::CnpjCpf))) {
        v.Reporta(201, v.Item(CampoItem::CnpjCpf));
    }
    if (!MesmoTexto(v.Item(CampoItem::Uf), v.Mestre(CampoMestre::Uf))) {
        v.Reporta(202, v.Item(CampoItem::Uf));
    }
    if (!MesmoTexto(v.Item(CampoItem::ClasseConsumo), v.Mestre(CampoMestre::ClasseConsumo))) {
        v.Reporta(203, v.Item(CampoItem::ClasseConsumo));
    }

    const std::string_view tipo = v.Item(CampoItem::TipoUtilizacao);
    // The dash goes in only when OrdinalItem is above zero, and the ordinal is advanced later in
    // ConfereCfopENumero; items of types 1, 2 and 1 therefore build "1-2-1". Moving this after
    // that function would put a dash before the first item.
    if (e.OrdinalItem > 0) {
        v.ctx.Mestre.SomasItens.TiposUtilizacao.push_back('-');
    }
    v.ctx.Mestre.SomasItens.TiposUtilizacao.append(tipo);

    if (!v.Comunicacao()) {
        // Other models carry the type of use of the document; the document-level test has nothing to add.
        if (!MesmoTexto(tipo, v.Mestre(CampoMestre::TipoUtilizacao))) {
            v.Reporta(204, tipo);
        }
        v.ctx.Mestre.SomasItens.TipoUtilizacaoEncontrado = true;
    } else {
        // For models 21 and 22 a different type is no error here; a match only records that some
        // item carried the document's type.
        if (MesmoTexto(tipo, v.Mestre(CampoMestre::TipoUtilizacao))) {
            v.ctx.Mestre.SomasItens.TipoUtilizacaoEncontrado = true;
        }
        // An unknown type reports 261 and skips the classification test, which is only asked about
        // listed types.
        if (!ConstaNaLista(tipo, TiposUtilizacao)) {
            v.Reporta(261, tipo);
        } else if (v.de1701 && ClassificacaoNoTipoUtilizacao(v.Item(CampoItem::Classificacao), tipo)) {
            std::string conteudo = "Tipo = ";
            conteudo.append(tipo)
                .append(" , C\xF3"
                        "d.Classif. = ")
                .append(v.Item(CampoItem::Classificacao));
            v.Reporta(260, conteudo);
        }
    }

    if (!MesmoTexto(v.Item(CampoItem::GrupoTensao), v.Mestre(CampoMestre::GrupoTensao))) {
        v.Reporta(205, v.Item(CampoItem::GrupoTensao));
    }
    if (!MesmoTexto(v.Item(CampoItem::DataEmissao), v.Mestre(CampoMestre::DataEmissao))) {
        v.Reporta(206, v.Item(CampoItem::DataEmissao));
    }
    if (!MesmoTexto(v.Item(CampoItem::Modelo), v.Mestre(CampoMestre::Modelo))) {
        v.Reporta(207, v.Item(CampoItem::Modelo));
    }
    if (!MesmoTexto(v.Item(CampoItem::Serie), v.Mestre(CampoMestre::Serie))) {
        v.Reporta(208, v.Item(CampoItem::Serie));
    }
}

void ConfereCfopENumero(const Verificacao& v)
{
    const std::string_view cfop = v.Item(CampoItem::Cfop);
    const std::string_view classificacao = v.Item(CampoItem::Classificacao);
    if (!SoAlgarismos(cfop)) {
        v.Reporta(210, cfop);
    }
    // Before 1701 only SP volumes under the July 2012 rule make the mismatch an error. The clock is asked
    // only when there is a mismatch to judge.
    if (RegraCfop0000(cfop, classificacao, true)) {
        const bool erro = v.de1701 || (v.ctx.Volume.UFVolume == "SP" && Regra1207(v.ctx));
        std::string conteudo = "CFOP:";
        conteudo.append(cfop).append(" - Cod.Cla.:").append(classificacao);
        v.Reporta(RegraCfop0000(cfop, classificacao, erro), conteudo);
    }
    // A zero code means the CFOP fits the volume's direction, and nothing is reported.
    if (const CodigoOcorrencia codigo = DirecaoCfop(cfop, v.ctx.Volume.VolumeDeSaida)) {
        v.Reporta(codigo, cfop);
    }

    const std::string_view numero = v.Item(CampoItem::NumeroItem);
    const bool algarismos = SoAlgarismos(numero);
    int valor = 0;
    if (algarismos) {
        // Digits that overflow int make from_chars leave valor at 0, so such a number reports 212.
        std::from_chars(numero.data(), numero.data() + numero.size(), valor);
        // Item numbers run from 1 to 990: "000" and "995" both report 212.
        if (valor < 1 || valor > 990) {
            v.Reporta(212, numero);
        }
    } else {
        v.Reporta(211, numero);
    }
    // An item number that is not a number has no place to be out of; 211 already names the field, so the
    // sequence is judged only for numeric item numbers. The ordinal advances in either case.
    EstadoItem& e = v.ctx.Item;
    ++e.OrdinalItem;
    // Items numbered 1, 2, 4, 5 have ordinals 1, 2, 3, 4, so both "4" and "5" report 213: one gap
    // shows on every later item.
    if (algarismos && valor != e.OrdinalItem) {
        v.Reporta(213, numero);
    }
}

void ConfereTextosEClassificacao(const Verificacao& v)
{
    if (v.de1701 && DesalinhadoAEsquerda(v.Item(CampoItem::CodigoItem))) {
        v.Reporta(251, v.Item(CampoItem::CodigoItem));
    }
    const std::string_view descricao = v.Item(CampoItem::Descricao);
    if (EmBranco(descricao) || (v.de1701 && ComecaComBranco(descricao))) {
        v.Reporta(214, descricao);
    }

    // The result may carry a code to report, a demand for a terminal, or both. The demand is kept
    // in the document's sums for the checks made once all its items are seen.
    const ResultadoClassificacao r = ClassificacaoNoDocumento(v.Item(CampoItem::Classificacao), v.Modelo(),
                                                              v.ctx.Volume.Referencia, v.ctx.Volume.UFVolume);
    if (r.Codigo) {
        v.Reporta(r.Codigo, v.Item(CampoItem::Classificacao));
    }
    if (r.ExigeTerminal) {
        v.ctx.Mestre.SomasItens.ExigeTerminal = true;
    }

    if (v.de1701 && DesalinhadoAEsquerda(v.Item(CampoItem::Unidade))) {
        v.Reporta(262, v.Item(CampoItem::Unidade));
    }
}

// A value that passes its numeric test goes into its sum; one that fails is reported and left out. The
// value is kept for the value rules, which weigh the same fields.
void SomaOuReporta(const Verificacao& v, CampoItem campo, CodigoOcorrencia codigo, double& soma, std::int64_t& valor,
                   bool& numerico)
{
    const std::string_view texto = v.Item(campo);
    numerico = v.Numerico(texto, valor);
    if (numerico) {
        // The sums are doubles fed with integer field values and are added over all items of the
        // document. A failed value adds nothing, and its flag stays false for the value rules.
        soma += static_cast<double>(valor);
    } else {
        v.Reporta(codigo, texto);
    }
}

// Returns total, base, ICMS, exempt and other values in slots 0 to 4, each with its numeric flag,
// for ValidaValoresItem. Discount and increase only feed the sums, through the scratch valor.
MontantesItem ConfereValores(const Verificacao& v)
{
    std::int64_t valor = 0;
    // Quantities are only tested, never summed; valor is scratch here.
    if (!v.Numerico(v.Item(CampoItem::QuantidadeContratada), valor)) {
        v.Reporta(216, v.Item(CampoItem::QuantidadeContratada));
    }
    if (!v.Numerico(v.Item(CampoItem::QuantidadeFornecida), valor)) {
        v.Reporta(217, v.Item(CampoItem::QuantidadeFornecida));
    }
    SomasItensDocumento& somas = v.ctx.Mestre.SomasItens;
    MontantesItem m;
    bool numerico = false;
    SomaOuReporta(v, CampoItem::ValorTotal, 218, somas.ValorTotal, m.Valor[0], m.Numerico[0]);
    SomaOuReporta(v, CampoItem::Desconto, 219, somas.Descontos, valor, numerico);
    // A non-numeric discount under V03 is not all zeros either, so it reports both 219 and 249;
    // the same holds for increases with 220 and 250.
    if (v.de1701 && !SoZeros(v.Item(CampoItem::Desconto))) {
        v.Reporta(249, v.Item(CampoItem::Desconto));
    }
    SomaOuReporta(v, CampoItem::Acrescimos, 220, somas.Acrescimos, valor, numerico);
    if (v.de1701 && !SoZeros(v.Item(CampoItem::Acrescimos))) {
        v.Reporta(250, v.Item(CampoItem::Acrescimos));
    }
    SomaOuReporta(v, CampoItem::BaseIcms, 221, somas.BaseIcms, m.Valor[1], m.Numerico[1]);
    SomaOuReporta(v, CampoItem::ValorIcms, 222, somas.ValorIcms, m.Valor[2], m.Numerico[2]);
    SomaOuReporta(v, CampoItem::Isentas, 223, somas.Isentas, m.Valor[3], m.Numerico[3]);
    SomaOuReporta(v, CampoItem::Outros, 224, somas.Outros, m.Valor[4], m.Numerico[4]);

    const std::string_view aliquota = v.Item(CampoItem::Aliquota);
    // Short digit strings pass with their value. Otherwise the text fails when NaoNumerico refuses
    // it or, under V03, when it holds anything but digits.
    if (!AlgarismosCurtos(aliquota, valor) && (NaoNumerico(aliquota, valor) || (v.de1701 && !SoAlgarismos(aliquota)))) {
        v.Reporta(225, aliquota);
    } else if (valor != 0 && valor < 100) {
        v.Reporta(226, aliquota);
    }
    return m;
}

void ConfereSituacaoEPeriodo(const Verificacao& v)
{
    EstadoItem& e = v.ctx.Item;
    const std::string_view situacao = v.Item(CampoItem::Situacao);
    const std::string_view situacaoMestre = v.Mestre(CampoMestre::Situacao);
    // An empty field reads as '\0', which counts no cancellation.
    const char s = situacao.empty() ? '\0' : situacao.front();
    // Overwritten by each item, so once a document's items are done it holds the last one's
    // situation.
    e.SituacaoUltimoItem = s;
    if (Maiuscula(s) == 'S') {
        ++e.ItensCancelados;
    }
    // Before 1701 the case of the situation did not matter; from 1701 it must be written as the Mestre's.
    const char m = situacaoMestre.empty() ? '\0' : situacaoMestre.front();
    if (v.de1701 ? s != m : Maiuscula(s) != Maiuscula(m)) {
        v.Reporta(228, situacao);
    }

    const std::string_view apuracao = v.Item(CampoItem::ReferenciaApuracao);
    const std::string_view apuracaoMestre = v.Mestre(CampoMestre::ReferenciaApuracao);
    // Trecho counts from 1: positions 3 and 4 are the month and 1 and 2 the year, as the Mestre
    // file reads them with substr(2, 2) and substr(0, 2).
    const std::string_view mes = Trecho(apuracao, 3, 2);
    // A mismatch with either the volume or the Mestre reports the same code.
    if (mes != v.ctx.Volume.MesReferencia || mes != Trecho(apuracaoMestre, 3, 2)) {
        v.Reporta(229, apuracao);
    }
    const std::string_view ano = Trecho(apuracao, 1, 2);
    if (ano != v.ctx.Volume.AnoReferencia || ano != Trecho(apuracaoMestre, 1, 2)) {
        v.Reporta(230, apuracao);
    }
}

void ConfereCampos1701(const Verificacao& v, const MontantesItem& montantes)
{
    const std::string_view contrato = v.Item(CampoItem::NumeroContrato);
    // Models 21 and 22 need a left-aligned contract number; every other model must leave the field
    // blank.
    if (v.Comunicacao() ? DesalinhadoAEsquerda(contrato) : !EmBranco(contrato)) {
        v.Reporta(238, contrato);
    }
    if (!InteiroComSinal(v.Item(CampoItem::QuantidadeFaturada))) {
        v.Reporta(239, v.Item(CampoItem::QuantidadeFaturada));
    }
    const std::string_view tarifa = v.Item(CampoItem::Tarifa);
    // Model 06 accepts any digits as tariff; other models accept only zeros.
    if (v.Modelo() == "06" ? !SoAlgarismos(tarifa) : !SoZeros(tarifa)) {
        v.Reporta(240, tarifa);
    }
    if (!SoAlgarismos(v.Item(CampoItem::AliquotaPis))) {
        v.Reporta(241, v.Item(CampoItem::AliquotaPis));
    }
    if (!InteiroComSinal(v.Item(CampoItem::ValorPis))) {
        v.Reporta(242, v.Item(CampoItem::ValorPis));
    }
    if (!SoAlgarismos(v.Item(CampoItem::AliquotaCofins))) {
        v.Reporta(243, v.Item(CampoItem::AliquotaCofins));
    }
    if (!InteiroComSinal(v.Item(CampoItem::ValorCofins))) {
        v.Reporta(244, v.Item(CampoItem::ValorCofins));
    }
    if (!ConstaNaLista(v.Item(CampoItem::DescontoJudicial), IndicadoresDescontoJudicial)) {
        v.Reporta(245, v.Item(CampoItem::DescontoJudicial));
    }
    if (const CodigoOcorrencia codigo = TipoIsencao(v.Item(CampoItem::TipoIsencao), v.Modelo())) {
        v.Reporta(codigo, v.Item(CampoItem::TipoIsencao));
    }
    // The value rules come after every format test and use the amounts and flags gathered by
    // ConfereValores.
    ValidaValoresItem(v.ctx, v.campos, v.indice, montantes);
}

std::string CodigoDecimal(char c)
{
    // Shows a byte as # and its unsigned decimal value, so CR shows as "#13" and a byte above 127
    // does not turn negative.
    return "#" + std::to_string(static_cast<unsigned char>(c));
}

void ConfereIntegridade(const Verificacao& v, std::size_t tamanho)
{
    // Only the layout's record length is examined; bytes after it are ignored.
    const std::string_view r = v.registro.substr(0, tamanho);
    if (!CodigoRegistroConfere(r)) {
        // Trecho counts from 1, so for a 100-byte record this reports positions 67 to 98, the 32
        // characters just before the final two.
        v.Reporta(231, Trecho(r, r.size() >= 34 ? r.size() - 33 : r.size() + 1, 32));
        ++v.ctx.DivergenciasRegistroItem;
    }
    // A record ending in "AB" reports "#65#66"; a missing byte shows as "#0".
    if (r.size() < 2 || r[r.size() - 2] != '\r' || r.back() != '\n') {
        const char penultimo = r.size() >= 2 ? r[r.size() - 2] : '\0';
        const char ultimo = r.empty() ? '\0' : r.back();
        v.Reporta(232, CodigoDecimal(penultimo) + CodigoDecimal(ultimo));
    }
    // Only CR and LF are looked for: they are what breaks a file's lines and shifts the records after them.
    const std::string_view corpo = r.substr(0, r.size() >= 2 ? r.size() - 2 : 0);
    for (const char quebra : {'\r', '\n'}) {
        if (const std::size_t pos = corpo.find(quebra); pos != std::string_view::npos) {
            // Built once, on first use, and kept for the rest of the program.
            static const std::string rotulo = ParaWin1252("Posição no registro: ");
            std::string conteudo = rotulo;
            conteudo.append(std::to_string(pos + 1)).append(", Caracter ").append(CodigoDecimal(quebra));
            v.Reporta(421, conteudo);
        }
    }
}

} // namespace

void ValidaRegistroItem(ContextoValidacao& ctx, std::string_view registro)
{
    // Both records are cut with the layout of the same generation.
    const CamposRegistro<CampoItem> campos(LayoutItem(ctx.Geracao), registro);
    const CamposRegistro<CampoMestre> camposMestre(LayoutMestre(ctx.Geracao), ctx.RegistroMestre);
    const Verificacao v{
        ctx,           registro, campos, camposMestre, LayoutItem(ctx.Geracao), ctx.Geracao == GeracaoLayout::V03,
        ctx.CursorItem};
    ConfereComMestre(v);
    ConfereCfopENumero(v);
    ConfereTextosEClassificacao(v);
    // Must run before ConfereCampos1701, which takes these amounts.
    const MontantesItem montantes = ConfereValores(v);
    ConfereSituacaoEPeriodo(v);
    if (v.de1701) {
        ConfereCampos1701(v, montantes);
    }
    ConfereIntegridade(v, static_cast<std::size_t>(v.layoutItem.Tamanho));
}

} // namespace tessarin
