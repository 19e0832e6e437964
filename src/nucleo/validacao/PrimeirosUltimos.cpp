/*
 * Reads the fields the volume checks need from the first and last Mestre records and from the
 * first Item record and the last dated one, and compares the record counts of the three files.
 * Number fields are parsed by one template, LeInteiro, exposed at 32 and 64 bits. A first or last
 * document number that does not parse is registered as a volume finding and sets FalhaDeVolume,
 * which keeps the caller from running the record loop. Each record that cannot be reached shows a
 * warning dialog and leaves its copied fields empty.
 */
#include "validacao/PrimeirosUltimos.h"

#include "dados/Texto1252.h"
#include "registros/LayoutRegistro.h"
#include "registros/LeitorRegistros.h"
#include "relato/ContextoValidacao.h"
#include "validacao/OcorrenciaVolume.h"

#include <limits>
#include <string>

namespace tessarin {

namespace {

// Reads into an unsigned magnitude first so that both widths share one reading; false when nothing reads.
template <typename Inteiro> std::optional<Inteiro> LeInteiro(std::string_view texto)
{
    using SemSinal = std::make_unsigned_t<Inteiro>;
    // Only leading blanks are skipped. A trailing blank is not a digit, so for example "12 " is
    // rejected.
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') {
        ++i;
    }
    bool negativo = false;
    // At most one sign, which must come before any hexadecimal marker: "-$1" parses but "$-1" does
    // not.
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
        negativo = texto[i] == '-';
        ++i;
    }
    bool hexadecimal = false;
    // The accepted hexadecimal markers are "$", a bare "x" or "X", and "0x" or "0X".
    if (i < texto.size() && (texto[i] == '$' || texto[i] == 'x' || texto[i] == 'X')) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < texto.size() && texto[i] == '0' && (texto[i + 1] == 'x' || texto[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    }
    // Rejects empty text, as well as text that holds only blanks, a sign or a marker, such as "
    // -" or "0x".
    if (i == texto.size()) {
        return std::nullopt;
    }
    const unsigned base = hexadecimal ? 16 : 10;
    // Decimal: up to the signed limit (one more for the negative side). Hexadecimal: the whole unsigned range.
    const SemSinal limite = hexadecimal
                                ? std::numeric_limits<SemSinal>::max()
                                : static_cast<SemSinal>(std::numeric_limits<Inteiro>::max()) + (negativo ? 1 : 0);
    SemSinal valor = 0;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        unsigned digito = 0;
        if (c >= '0' && c <= '9') {
            digito = static_cast<unsigned>(c - '0');
        } else if (hexadecimal && c >= 'a' && c <= 'f') {
            digito = static_cast<unsigned>(c - 'a' + 10);
        } else if (hexadecimal && c >= 'A' && c <= 'F') {
            digito = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        // This test is the same as checking that valor*base+digito stays within limite, but
        // nothing can overflow while it is computed. For an int32 "2147483648", the last step has
        // valor 214748364 against (2147483647-8)/10 = 214748363, so it fails. With a leading "-",
        // the limit is 2147483648 and the quotient is 214748364, so it passes.
        if (valor > (limite - digito) / base) {
            return std::nullopt;
        }
        valor = static_cast<SemSinal>(valor * base + digito);
    }
    if (negativo) {
        // The negation is done in unsigned arithmetic, so "-2147483648" becomes 2147483648 and the
        // final conversion yields INT32_MIN. In the same way, "$FFFFFFFF" ends up as -1.
        valor = static_cast<SemSinal>(SemSinal{0} - valor);
    }
    return static_cast<Inteiro>(valor);
}

// A field of a record, copied out: short what the record lacks, empty when it was not read.
template <typename Campo>
std::string CopiaCampo(std::string_view registro, const LayoutRegistro<Campo>& layout, Campo campo)
{
    return std::string(layout.De(registro, campo));
}

// The record at `indice`, or an empty view after announcing that it could not be reached.
std::string_view LeRegistro(LeitorRegistros& leitor, std::int64_t indice, PortaDialogo& dialogo, const char* avisoUtf8)
{
    // Positioned at the very end the reader has nothing to give: that record is missing just the same.
    const std::string_view registro = leitor.Posiciona(indice) ? leitor.Le() : std::string_view();
    // Each unreachable record raises its own dialog, so the backward item scan can show one for
    // every record it misses.
    if (registro.empty()) {
        dialogo.Mensagem(TipoMensagem::Advertencia, ParaWin1252(avisoUtf8));
    }
    return registro;
}

// Heading ends in " [numero]" and the log line reads "S/NRO;E;<arquivo>;<code>;[<numero>];S/NRO
// NF". The finding is listed even when soComExibir would hide it, and the whole volume is marked
// failed.
void RegistraNumeroNota(ContextoValidacao& ctx, CodigoOcorrencia codigo, const char* cabecalhoUtf8,
                        std::string_view arquivoLog, const std::string& numero)
{
    std::string cabecalho = ParaWin1252(cabecalhoUtf8);
    cabecalho.append(" [").append(numero).append("]");
    std::string linhaLog = "S/NRO;E;";
    linhaLog.append(arquivoLog).append(";").append(std::to_string(codigo.Numero())).append(";[").append(numero);
    linhaLog.append("];S/NRO NF");
    RegistraOcorrenciaVolume(ctx, codigo, cabecalho, "         Arquivo: Mestre", linhaLog, arquivoLog, numero, false);
    ctx.FalhaDeVolume = true;
}

} // namespace

std::optional<std::int32_t> LeInteiro32(std::string_view texto)
{
    return LeInteiro<std::int32_t>(texto);
}
std::optional<std::int64_t> LeInteiro64(std::string_view texto)
{
    return LeInteiro<std::int64_t>(texto);
}

void LePrimeiroEUltimo(ContextoValidacao& ctx, LeitorRegistros& mestre, LeitorRegistros& item, PortaDialogo& dialogo)
{
    // The layouts depend on Geracao, so field positions follow the volume's generation.
    const LayoutRegistro<CampoMestre>& lm = LayoutMestre(ctx.Geracao);
    const LayoutRegistro<CampoItem>& li = LayoutItem(ctx.Geracao);
    // Every view is copied out before the next read of the same reader overwrites it.
    std::string_view r =
        LeRegistro(mestre, 0, dialogo, "O 1º registro do arquivo mestre não foi localizado (erro de leitura)...");
    ctx.PrimeiraNF = CopiaCampo(r, lm, CampoMestre::Numero);
    ctx.DataPrimeiraNF = CopiaCampo(r, lm, CampoMestre::DataEmissao);
    ctx.SeriePrimeiraNF = CopiaCampo(r, lm, CampoMestre::Serie);
    // From 1701 on the model is part of the file name, and the name is what the volume declares.
    ctx.ModeloVolume =
        ctx.Geracao == GeracaoLayout::V03 ? ctx.Volume.ModeloNome : CopiaCampo(r, lm, CampoMestre::Modelo);
    // Only the first number's value is kept, and it must fit in 32 bits. The last number is only
    // tested for readability at 64 bits, so a "3000000000" fails as the first but passes as the
    // last.
    if (const auto valor = LeInteiro32(ctx.PrimeiraNF)) {
        ctx.ValorPrimeiraNF = *valor;
    } else {
        RegistraNumeroNota(ctx, 417, "Erro: 417 - Número da 1ª Nota Fiscal do arquivo mestre inválido", "M,I,D",
                           ctx.PrimeiraNF);
    }

    // The caller raises RegistrosMestre to at least 1, so this index never goes below 0. For an
    // empty file, record 0 is unreachable and the warning shows.
    r = LeRegistro(mestre, ctx.RegistrosMestre - 1, dialogo,
                   "O último registro do arquivo mestre não foi localizado (arquivo com tamanho menor que o devido "
                   "ou erro de leitura)...");
    ctx.UltimaNF = CopiaCampo(r, lm, CampoMestre::Numero);
    ctx.DataUltimaNF = CopiaCampo(r, lm, CampoMestre::DataEmissao);
    ctx.ModeloUltimaNF = CopiaCampo(r, lm, CampoMestre::Modelo);
    ctx.SerieUltimaNF = CopiaCampo(r, lm, CampoMestre::Serie);
    if (!LeInteiro64(ctx.UltimaNF)) {
        RegistraNumeroNota(ctx, 418, "Erro: 418 - Número da última Nota Fiscal do arquivo mestre inválido", "M",
                           ctx.UltimaNF);
    }

    r = LeRegistro(item, 0, dialogo, "O primeiro registro do arquivo item não foi localizado (erro de leitura)...");
    ctx.PrimeiroItemNF = CopiaCampo(r, li, CampoItem::Numero);
    ctx.DataPrimeiroItem = CopiaCampo(r, li, CampoItem::DataEmissao);

    // Items closing a volume may carry no date; the control file wants the last one that does.
    for (std::int64_t k = ctx.RegistrosItem - 1; k >= 0; --k) {
        r = LeRegistro(item, k, dialogo,
                       "O último registro do arquivo item não foi localizado (arquivo com tamanho menor que o devido "
                       "ou erro de leitura)...");
        if (r.empty()) {
            continue;
        }
        ctx.UltimoItemNF = CopiaCampo(r, li, CampoItem::Numero);
        ctx.DataUltimoItem = CopiaCampo(r, li, CampoItem::DataEmissao);
        if (ctx.DataUltimoItem != "00000000") {
            break;
        }
    }
}

// Both checks can fire in the same run. The Mestre and Item counts are floored at 1 by the caller
// but the Destinatario count is not, so an empty Mestre file with an empty Destinatario file still
// compares 1 with 0 and reports 412.
void ComparaQuantidades(ContextoValidacao& ctx)
{
    if (ctx.RegistrosItem < ctx.RegistrosMestre) {
        RegistraOcorrenciaVolume(ctx, 401,
                                 "Erro: 401 - Quantidade registros do arquivo Item menor que a quantidade de "
                                 "registros do arquivo Mestre.",
                                 "         Arquivo: Mestre e Item", "S/NRO;E;MxI;401;S/VALOR;S/NRO NF", "MxI",
                                 "S/VALOR", false);
        ctx.FalhaDeVolume = true;
        // The colours are set only when a window is attached; the finding and the failure flag are
        // set either way.
        if (ctx.Janela != nullptr) {
            ctx.Janela->DefineCor(Celula::MestreQtde, Cor::Vermelho);
            ctx.Janela->DefineCor(Celula::ItemQtde, Cor::Vermelho);
        }
    }
    if (ctx.RegistrosDestinatario != ctx.RegistrosMestre) {
        RegistraOcorrenciaVolume(ctx, 412,
                                 "Erro: 412 - Quantidade registros do arquivo Cadastro diferente da quantidade de "
                                 "registros do arquivo Mestre.",
                                 "         Arquivo: Mestre e Cadastro", "S/NRO;E;MxD;412;S/VALOR;S/NRO NF", "MxD",
                                 "S/VALOR", false);
        ctx.FalhaDeVolume = true;
        if (ctx.Janela != nullptr) {
            ctx.Janela->DefineCor(Celula::MestreQtde, Cor::Vermelho);
            ctx.Janela->DefineCor(Celula::CadastroQtde, Cor::Vermelho);
        }
    }
}

} // namespace tessarin
