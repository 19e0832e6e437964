/*
 * Copies the record loop's state out of a context and back, lists the run's money sums in one
 * fixed order, and decides whether a stretch checked on a helper can be merged into the run's
 * context. SomasDe gives the sums as pointers so that Valida and a stretch's Amplitude use the
 * same index for the same sum. EstadoLaco::CopiaDe takes a helper's end state, and AplicaEm adds
 * it onto the run's context, with DivergenciasDe and DefineDivergencias carrying the four
 * divergence counts. Valida reads the run's context as it is before the stretch is applied.
 */
#include "validacao/FaixaDocumentos.h"

#include <cmath>

namespace tessarin {

namespace {

// Whole numbers of up to 2^53 are exact in a double; the margin covers the rounding of the bound itself.
constexpr double LimiteExato = 4503599627370496.0; // 2^52

// The three summaries are visited in a fixed order that SomasDe's last fifteen slots depend on;
// reordering them moves those sum indices.
template <typename F> void ParaCadaResumo(EstadoItem& item, F f)
{
    f(item.ResumoCfop0000);
    f(item.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo);
    f(item.ResumoIcmsNegativo);
}

// Quantidade is added as well, so the item counts of consecutive stretches accumulate just as the
// money does.
void Soma(ResumoValoresItem& destino, const ResumoValoresItem& origem)
{
    destino.Quantidade += origem.Quantidade;
    destino.ValorTotal += origem.ValorTotal;
    destino.BaseIcms += origem.BaseIcms;
    destino.ValorIcms += origem.ValorIcms;
    destino.Isentas += origem.Isentas;
    destino.Outros += origem.Outros;
}

} // namespace

// The same order is used by DefineDivergencias, EstadoLaco::Divergencias and the stretch's marks,
// so an index means the same count everywhere.
std::array<std::int64_t, 4> DivergenciasDe(const ContextoValidacao& ctx)
{
    return {ctx.DivergenciasRegistroMestre, ctx.DivergenciasDocumento, ctx.DivergenciasRegistroItem,
            ctx.DivergenciasRegistroDestinatario};
}

void DefineDivergencias(ContextoValidacao& ctx, const std::array<std::int64_t, 4>& d)
{
    ctx.DivergenciasRegistroMestre = d[0];
    ctx.DivergenciasDocumento = d[1];
    ctx.DivergenciasRegistroItem = d[2];
    ctx.DivergenciasRegistroDestinatario = d[3];
}

// The slots are filled in a fixed order: the five Mestre totals, the seven Item totals, the
// negative-ICMS document values, then five values for each of the three summaries. Any field added
// to these groups must keep the total at QuantidadeSomas.
std::array<double*, QuantidadeSomas> SomasDe(ContextoValidacao& ctx)
{
    std::array<double*, QuantidadeSomas> r{};
    std::size_t n = 0;
    for (double& v : ctx.TotaisMestre) {
        r[n++] = &v;
    }
    for (double& v : ctx.TotaisItem) {
        r[n++] = &v;
    }
    for (double& v : ctx.Mestre.DocumentosIcmsNegativo.Valores) {
        r[n++] = &v;
    }
    ParaCadaResumo(ctx.Item, [&](ResumoValoresItem& s) {
        // Each summary's Quantidade is left out because it is a count of items, not money.
        for (double* v : {&s.ValorTotal, &s.BaseIcms, &s.ValorIcms, &s.Isentas, &s.Outros}) {
            r[n++] = v;
        }
    });
    return r;
}

// The helper's loop state is taken as it stands; its sums and counts only cover the stretch
// because they started from zero.
void EstadoLaco::CopiaDe(const ContextoValidacao& ctx)
{
    DocumentoAtual = ctx.DocumentoAtual;
    IndiceMestre = ctx.IndiceMestre;
    CursorItem = ctx.CursorItem;
    ProximoItemEsperado = ctx.ProximoItemEsperado;
    ItensValidados = ctx.ItensValidados;
    TotaisMestre = ctx.TotaisMestre;
    TotaisItem = ctx.TotaisItem;
    Divergencias = DivergenciasDe(ctx);
    Mestre = ctx.Mestre;
    Item = ctx.Item;
    Destinatario = ctx.Destinatario;
}

// Position fields are replaced, and running counts and sums are added. For example, if the run has
// validated 100 items and the stretch validated 30, ItensValidados becomes 130.
void EstadoLaco::AplicaEm(ContextoValidacao& ctx, const std::array<std::int64_t, 4>& divergenciasAntes) const
{
    ctx.DocumentoAtual = DocumentoAtual;
    ctx.IndiceMestre = IndiceMestre;
    ctx.CursorItem = CursorItem;
    ctx.ProximoItemEsperado = ProximoItemEsperado;
    ctx.ItensValidados += ItensValidados;
    for (std::size_t i = 0; i < TotaisMestre.size(); ++i) {
        ctx.TotaisMestre[i] += TotaisMestre[i];
    }
    for (std::size_t i = 0; i < TotaisItem.size(); ++i) {
        ctx.TotaisItem[i] += TotaisItem[i];
    }
    // The divergence counts come from divergenciasAntes, not from ctx's current values, so
    // whatever ctx holds at the call is overwritten.
    std::array<std::int64_t, 4> divergencias = divergenciasAntes;
    for (std::size_t i = 0; i < divergencias.size(); ++i) {
        divergencias[i] += Divergencias[i];
    }
    DefineDivergencias(ctx, divergencias);

    // The current document's state is the stretch's last document's; counts and sums add up.
    EstadoMestre& m = ctx.Mestre;
    m.Valores = Mestre.Valores;
    // This is copied rather than added: the stretch began from the run's count before it, so its
    // value already includes earlier documents.
    m.DocumentosVerificados = Mestre.DocumentosVerificados;
    m.DocumentosCancelados += Mestre.DocumentosCancelados;
    m.DocumentosIcmsNegativo.Quantidade += Mestre.DocumentosIcmsNegativo.Quantidade;
    for (std::size_t i = 0; i < m.DocumentosIcmsNegativo.Valores.size(); ++i) {
        m.DocumentosIcmsNegativo.Valores[i] += Mestre.DocumentosIcmsNegativo.Valores[i];
    }
    m.DataExecucao = Mestre.DataExecucao;
    m.DataExecucaoLida = Mestre.DataExecucaoLida;
    m.SomasItens = Mestre.SomasItens;

    EstadoItem& it = ctx.Item;
    it.SituacaoUltimoItem = Item.SituacaoUltimoItem;
    it.OrdinalItem = Item.OrdinalItem;
    it.ItensCancelados += Item.ItensCancelados;
    Soma(it.ResumoCfop0000, Item.ResumoCfop0000);
    Soma(it.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo, Item.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo);
    Soma(it.ResumoIcmsNegativo, Item.ResumoIcmsNegativo);

    ctx.Destinatario = Destinatario;
}

// Readies a slot in the ring for a new stretch. Final is not reset here; it is overwritten only
// when the stretch completes.
void FaixaDocumentos::Limpa(std::int64_t inicio, std::int64_t fim, std::size_t limiteOcorrencias)
{
    Inicio = inicio;
    Fim = fim;
    Ocorrencias.Limpa(limiteOcorrencias);
    Marcas.clear();
    Falhou = false;
    DocumentosVerificadosSupostos = ProximoItemSuposto = 0;
    Amplitude.fill(0);
}

bool FaixaDocumentos::Valida(ContextoValidacao& ctx) const
{
    // Each checked document pushes one mark, so a stretch that stopped early has fewer marks than
    // Fim - Inicio. The assumed checked count and next item must also match what the run really
    // reached.
    if (Falhou || Marcas.size() != static_cast<std::size_t>(Fim - Inicio) ||
        ctx.Mestre.DocumentosVerificados != DocumentosVerificadosSupostos ||
        ctx.ProximoItemEsperado != ProximoItemSuposto) {
        return false;
    }
    const std::array<double*, QuantidadeSomas> somas = SomasDe(ctx);
    for (std::size_t i = 0; i < somas.size(); ++i) {
        // The test is written negated so that a NaN sum also fails. Example: a sum of 4.503e15
        // plus an amplitude of 1e12 exceeds LimiteExato, so the stretch is rejected.
        if (!(std::fabs(*somas[i]) + Amplitude[i] <= LimiteExato)) {
            return false;
        }
    }
    return true;
}

} // namespace tessarin
