/*
 * Builds the text of the reference and date checks that end a run before the record loop when any
 * of them fails. Each failed check appends one sentence closed by CrLf, so an empty result means
 * every check passed, and the caller passes a non-empty one to EncerraPorReferencia. Every
 * comparison is a plain string comparison, which orders values correctly only when both sides are
 * digit strings of the same length. The series, model and number checks apply only from reference
 * 1601 on. The check that dates fall within the reference also applies to earlier references when
 * either date reaches 1601.
 */
#include "validacao/ReferenciaDatas.h"

#include "dados/Texto1252.h"
#include "dados/Versao.h"
#include "registros/TextoCampo.h"
#include "relato/ContextoValidacao.h"
#include "validacao/OcorrenciaVolume.h"

#include <string_view>

namespace tessarin {

namespace {

// Appends one finding: the literal parts are UTF-8 in the source, the values Windows-1252 already.
class Coletor
{
public:
    // Literals are converted from UTF-8; values given to Valor are appended unchanged.
    Coletor& Literal(const char* utf8)
    {
        texto_ += ParaWin1252(utf8);
        return *this;
    }
    Coletor& Valor(std::string_view valor)
    {
        texto_ += valor;
        return *this;
    }
    void Fim() { texto_ += CrLf; }
    // Callable only on an rvalue collector, so the text is moved out rather than copied.
    std::string Texto() && { return std::move(texto_); }

private:
    std::string texto_;
};

} // namespace

std::string ValidaReferenciaEDatas(const ContextoValidacao& ctx, const Instante& hoje)
{
    const ComponentesVolume& v = ctx.Volume;
    const std::string dataHoje = DataAAAAMMDD(hoje);
    Coletor c;

    // Compares the volume's year and month with the first six characters of today's AAAAMMDD. For
    // example, "202405" against "202404" counts as future.
    if (v.AnoCompleto + v.MesReferencia > std::string_view(dataHoje).substr(0, 6)) {
        c.Literal("Referência do arquivo [").Valor(v.Referencia).Literal("] não pode ser futura. ").Fim();
    }
    // The minimum and maximum each have their own sentence; the one for the minimum also quotes
    // the maximum.
    if (v.Referencia < ReferenciaMinima) {
        c.Literal("A referência do arquivo [").Valor(v.Referencia).Literal("] não pode ser anterior à ");
        c.Valor(ReferenciaMinima).Literal(", nem posterior a ").Valor(ReferenciaMaxima).Literal(" . ").Fim();
    }
    if (v.Referencia > ReferenciaMaxima) {
        c.Literal("A referência do arquivo [").Valor(v.Referencia).Literal("] não pode ser posterior a ");
        // The two CrLf values leave a blank line before the suggestion to look for a newer
        // version.
        c.Valor(ReferenciaMaxima).Literal(" . ").Valor(CrLf).Valor(CrLf);
        c.Literal("Verifique se há uma versão mais recente do Tessarin para download. ").Fim();
    }
    // An empty date from an unreachable record sorts before today's date and is never reported as
    // future.
    if (ctx.DataPrimeiraNF > dataHoje) {
        c.Literal("Data de emissão da Primeira nota fiscal [").Valor(ctx.DataPrimeiraNF);
        c.Literal("] não pode ser futura. ").Fim();
    }
    if (ctx.DataUltimaNF > dataHoje) {
        c.Literal("Data de emissão da Última nota fiscal [").Valor(ctx.DataUltimaNF);
        c.Literal("] não pode ser futura. ").Fim();
    }

    // A string comparison: "1512" sorts before "1601", and "1601" is included.
    const bool desde1601 = v.Referencia >= "1601";
    if (desde1601) {
        // Only this exact nine-zero form is caught.
        if (ctx.PrimeiraNF == "000000000") {
            c.Literal("Número da 1ª nota fiscal [").Valor(ctx.PrimeiraNF).Literal("] deve ser diferente de zero. ");
            c.Fim();
        }
        // ModeloVolume comes from the volume's name under V03, and from the first Mestre record
        // otherwise.
        if (ctx.ModeloUltimaNF != ctx.ModeloVolume) {
            c.Literal("Modelo da Última nota fiscal [").Valor(ctx.ModeloUltimaNF);
            c.Literal("] não pode ser diferente da primeira [").Valor(ctx.ModeloVolume).Literal("].").Fim();
        }
        // Only this comparison trims both series; the comparison between the last and first series
        // below is exact.
        if (Apara(v.SerieVolume) != Apara(ctx.SeriePrimeiraNF)) {
            c.Literal("Série da Primeira nota fiscal [").Valor(ctx.SeriePrimeiraNF);
            c.Literal("] não pode ser diferente da série do arquivo [").Valor(v.SerieVolume).Literal("]. ").Fim();
        }
        if (ctx.SerieUltimaNF != ctx.SeriePrimeiraNF) {
            c.Literal("Série da Última nota fiscal [").Valor(ctx.SerieUltimaNF);
            c.Literal("] não pode ser diferente da primeira [").Valor(ctx.SeriePrimeiraNF).Literal("].").Fim();
        }
        // The year is the part taken by Trecho(data, 1, 4), and it is checked against the range
        // 2003 to 2099 inclusive.
        const auto anoForaDaFaixa = [](std::string_view data) {
            const std::string_view ano = Trecho(data, 1, 4);
            return ano < "2003" || ano > "2099";
        };
        if (anoForaDaFaixa(ctx.DataPrimeiraNF)) {
            c.Literal("Ano de emissão da Primeira nota fiscal [").Valor(ctx.DataPrimeiraNF);
            c.Literal("] é inválido. ").Fim();
        }
        if (anoForaDaFaixa(ctx.DataUltimaNF)) {
            c.Literal("Ano de emissão da Última nota fiscal [").Valor(ctx.DataUltimaNF).Literal("] é inválido. ");
            c.Fim();
        }
    }

    if (desde1601 || Trecho(ctx.DataPrimeiraNF, 3, 4) >= "1601" || Trecho(ctx.DataUltimaNF, 3, 4) >= "1601") {
        const std::string anoMes = v.AnoCompleto + v.MesReferencia;
        const auto foraDaReferencia = [&](std::string_view data) {
            // A date is out of the reference when either its Trecho(data, 3, 4) part differs from
            // Referencia or its Trecho(data, 1, 6) part differs from AnoCompleto plus
            // MesReferencia.
            return Trecho(data, 3, 4) != v.Referencia || Trecho(data, 1, 6) != anoMes;
        };
        if (foraDaReferencia(ctx.DataPrimeiraNF)) {
            c.Literal("Data de emissão da Primeira nota fiscal [").Valor(ctx.DataPrimeiraNF);
            c.Literal("] está fora da referência de apuração do arquivo [20").Valor(v.Referencia).Literal("] . ");
            c.Fim();
        }
        if (foraDaReferencia(ctx.DataUltimaNF)) {
            c.Literal("Data de emissão da Última nota fiscal [").Valor(ctx.DataUltimaNF);
            c.Literal("] está fora da referência de apuração do arquivo [20").Valor(v.Referencia).Literal("] . ");
            c.Fim();
        }
    }
    return std::move(c).Texto();
}

} // namespace tessarin
