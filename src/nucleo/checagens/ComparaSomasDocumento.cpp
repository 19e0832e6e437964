/*
 * Closes a document by comparing the sums its item records accumulated with the Mestre's totals.
 * It then adds those sums to the run's Item totals unless the last item is cancelled. For models
 * 21 and 22 it also checks the type-of-use and terminal findings the items left in the Mestre
 * state. Divergences 402 to 406 go through RegistraDivergenciaSomas, with a location and log line
 * built here; the other findings go through Registra.
 */
#include "checagens/ComparaSomasDocumento.h"

#include "dados/Texto1252.h"
#include "registros/FormatacaoCampo.h"
#include "registros/LayoutRegistro.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"

#include <array>
#include <string>

namespace tessarin {

namespace {

struct Divergencia
{
    CodigoOcorrencia Codigo;
    const char* Texto; // UTF-8 source text of the list heading
};

// This table is in the same order as the five comparisons in ComparaSomasDocumento, which passes
// its index to EscreveDivergencia.
constexpr std::array<Divergencia, 5> Divergencias = {{
    {402, "Erro: 402 - divergência na soma de valores totais do item"},
    {403, "Erro: 403 - divergência na soma de valores BC do item"},
    {404, "Erro: 404 - divergência na soma de valores de ICMS do item"},
    {405, "Erro: 405 - divergência na soma de valores isentos do item"},
    {406, "Erro: 406 - divergência na soma de outros valores do item"},
}};

// A divergence is written by the run itself, not through the reporter: its location is the record number as
// eight grouped digits.
void EscreveDivergencia(ContextoValidacao& ctx, std::size_t qual)
{
    // The headings are converted to Windows-1252 once, on the first divergence, and kept for the
    // rest of the program.
    static const std::array<std::string, 5> cabecalhos = [] {
        std::array<std::string, 5> r;
        for (std::size_t i = 0; i < r.size(); ++i) {
            r[i] = ParaWin1252(Divergencias[i].Texto);
        }
        return r;
    }();
    static const std::string prefixo = ParaWin1252("         Arquivo: Mestre, Registro nº: ");

    const CodigoOcorrencia codigo = Divergencias[qual].Codigo;
    // The stored index starts at 0, while reports count records from 1.
    const std::int64_t numero = static_cast<std::int64_t>(ctx.IndiceMestre) + 1;
    // Adding 100000000 gives every number below 900000000 the same count of digits, so the fixed
    // cut from position 5 always lands on the same positions of the grouped text.
    const std::string agrupado = FormataQuantidade(numero + 100000000);
    const std::string localizacao = prefixo + agrupado.substr(std::min<std::size_t>(5, agrupado.size()), 10);
    // Example: code 403 gives a log line of the form "12;E;MxI;403;S/VALOR;" followed by the
    // current document.
    const std::string linhaLog =
        std::to_string(numero) + ";E;MxI;" + std::to_string(codigo.Numero()) + ";S/VALOR;" + ctx.DocumentoAtual;

    AchadoOcorrencia achado;
    achado.Codigo = codigo.Numero();
    achado.Arquivo = "MxI";
    achado.Registro = numero;
    achado.Conteudo = "S/VALOR";
    achado.Documento = ctx.DocumentoAtual;

    RegistraDivergenciaSomas(ctx, codigo, cabecalhos[qual], localizacao, linhaLog, achado);
}

} // namespace

void ComparaSomasDocumento(ContextoValidacao& ctx, std::string_view ultimoItem)
{
    const SomasItensDocumento& s = ctx.Mestre.SomasItens;
    const EstadoMestre& e = ctx.Mestre;
    // The items' total is first corrected by their additions and discounts; the other four sums
    // are compared as they are. All five comparisons are exact, with no tolerance.
    const std::array<bool, 5> diverge = {
        s.ValorTotal + s.Acrescimos - s.Descontos != e.ValorTotal(),
        s.BaseIcms != e.BaseIcms(),
        s.ValorIcms != e.ValorIcms(),
        s.Isentas != e.Isentas(),
        s.Outros != e.Outros(),
    };
    for (std::size_t i = 0; i < diverge.size(); ++i) {
        if (diverge[i]) {
            EscreveDivergencia(ctx, i);
        }
    }

    // A document whose last item is cancelled adds nothing to the Item totals.
    const std::string_view situacao = LayoutItem(ctx.Geracao).De(ultimoItem, CampoItem::Situacao);
    // Only the last item's situation is read; both "s" and "S" count as cancelled, and an empty
    // field does not.
    const bool cancelado = !situacao.empty() && Maiuscula(situacao.front()) == 'S';
    if (!cancelado) {
        // TotaisItem is indexed like this array: total, base, ICMS, exempt, other, discounts,
        // additions. Changing the order would mix the totals.
        const std::array<double, 7> somas = {s.ValorTotal, s.BaseIcms,  s.ValorIcms, s.Isentas,
                                             s.Outros,     s.Descontos, s.Acrescimos};
        for (std::size_t i = 0; i < somas.size(); ++i) {
            ctx.TotaisItem[i] += somas[i];
        }
    }

    // Three fields of the Mestre are all this needs: cut just those.
    const LayoutRegistro<CampoMestre>& mestre = LayoutMestre(ctx.Geracao);
    const std::string_view modelo = mestre.De(ctx.RegistroMestre, CampoMestre::Modelo);
    if (modelo != "21" && modelo != "22") {
        return;
    }
    // No item gave the Mestre's type of use, so the report puts the Mestre's value beside the
    // types the items collected.
    if (!s.TipoUtilizacaoEncontrado) {
        std::string conteudo = "Mestre=";
        conteudo.append(mestre.De(ctx.RegistroMestre, CampoMestre::TipoUtilizacao))
            .append("; Itens=")
            .append(s.TiposUtilizacao);
        Registra(ctx, 189, ctx.IndiceMestre, conteudo);
    }
    const std::string_view terminal = mestre.De(ctx.RegistroMestre, CampoMestre::Terminal);
    // From 1701, if any item needed a terminal, a blank Mestre terminal is reported as 195.
    if (ctx.Volume.Referencia >= "1701" && s.ExigeTerminal && EmBranco(terminal)) {
        Registra(ctx, 195, ctx.IndiceMestre, terminal);
    }
}

} // namespace tessarin
