/*
 * Tests the value rules of item validation through CenarioItem. The first test drives a table of
 * cases: each builds one item from chosen values, CFOP and classification, runs Valida and
 * compares the message lines it returns, in order. The second test checks that cancelled items,
 * items with a plus-signed value and items before reference 1701 produce no rule message and leave
 * both negative-ICMS summaries empty. The third test checks that summaries in ctx.Item add up
 * across Valida calls on one scenario, and that where a negative-ICMS item goes depends on the
 * sign of the Mestre's ICMS.
 */
#include "CenarioItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {

using teste::CenarioItem;
using teste::Valor;
using Linhas = std::vector<std::string>;

namespace {

// The value fields of an item: total, base, exempt, other, ICMS, rate.
struct Valores
{
    // Every field defaults to zero, so a case that gives only five numbers, such as {1000, -1000,
    // 0, 0, 0}, keeps rate "0000".
    std::int64_t t = 0, bc = 0, is = 0, ou = 0, icms = 0;
    const char* al = "0000";
};

// Maps a Valores onto the item fields the value rules read, so each case sets the same eight
// fields and lets CenarioItem supply the rest.
CenarioItem::Campos CamposDe(const Valores& v, const char* cfop, const char* classificacao)
{
    // Money goes through Valor, while CFOP, classification and rate go in as text. The expected
    // lines show the money back as 11 signed characters, e.g. 1000 as "00000001000" and -1000 as
    // "-0000001000".
    return {{CampoItem::Cfop, cfop},
            {CampoItem::Classificacao, classificacao},
            {CampoItem::ValorTotal, Valor(v.t)},
            {CampoItem::BaseIcms, Valor(v.bc)},
            {CampoItem::ValorIcms, Valor(v.icms)},
            {CampoItem::Isentas, Valor(v.is)},
            {CampoItem::Outros, Valor(v.ou)},
            {CampoItem::Aliquota, v.al}};
}

} // namespace

// An empty esperadas means the item must pass with no message. In "soma que nao fecha", 800 + 100
// + 50 = 950 against a total of 1000, so one line lists the four values. In "tributado coerente",
// 180 is 18.00% of 1000 at rate "1800", and nothing is reported.
TEST(ValoresItem, SinaisZerosESomas)
{
    struct Caso
    {
        // Passed through << so a failing comparison names its case.
        const char* nome;
        Valores v;
        const char* cfop;
        const char* classificacao;
        // Compared as a whole vector, so both the count and the order of the lines matter. "grupo
        // 08 sem 0000 com aliquota", for example, expects two lines in a fixed order.
        Linhas esperadas;
    };
    // Group 01 items carry classification "0101"; group 08 "0801" and group 09 "0901" with CFOP "0000".
    const Caso casos[] = {
        {"tributado coerente", {1000, 1000, 0, 0, 180, "1800"}, "5301", "0101", {}},
        {"base negativa com total positivo",
         {1000, -1000, 0, 0, 0},
         "5301",
         "0101",
         {"1;E;I;423;[Total=00000001000; BC=-0000001000; Isentas=00000000000; Outros=00000000000; "
          "ICMS=00000000000];000000123"}},
        {"ICMS positivo com total negativo",
         {-1000, -1000, 0, 0, 180, "1800"},
         "5301",
         "0101",
         {"1;E;I;423;[Total=-0000001000; BC=-0000001000; Isentas=00000000000; Outros=00000000000; "
          "ICMS=00000000180];000000123"}},
        {"total zero nao olha o ICMS",
         {0, 0, 0, 0, 5},
         "5301",
         "0101",
         {"1;E;I;427;[CodClasItem=0101; CFOP=5301; Total=00000000000; BC=00000000000; Isentas=00000000000; "
          "Outros=00000000000; ICMS=00000000005; Aliquota_ICMS=0000];000000123"}},
        {"total zero com isentas",
         {0, 0, 5, 0, 0},
         "5301",
         "0101",
         {"1;E;I;423;[Total=00000000000; BC=00000000000; Isentas=00000000005; Outros=00000000000; "
          "ICMS=00000000000];000000123"}},
        {"0000 grupo 08 so outros", {500, 0, 0, 500, 0}, "0000", "0801", {}},
        {"0000 grupo 08 com base",
         {500, 100, 0, 500, 0},
         "0000",
         "0801",
         {"1;E;I;424;[CodClasItem=0801; CFOP=0000; Total=00000000500; BC=00000000100; Isentas=00000000000; "
          "Outros=00000000500; ICMS=00000000000; Aliquota_ICMS=0000];000000123"}},
        {"0000 grupo 08 com base e total diferente de outros",
         {600, 100, 0, 500, 0},
         "0000",
         "0801",
         {"1;E;I;424;[CodClasItem=0801; CFOP=0000; Total=00000000600; BC=00000000100; Isentas=00000000000; "
          "Outros=00000000500; ICMS=00000000000; Aliquota_ICMS=0000];000000123",
          "1;E;I;252;[CodClasItem=0801; CFOP=0000; Total=00000000600; BC=00000000100; Isentas=00000000000; "
          "Outros=00000000500];000000123"}},
        {"0000 grupo 09 negativo", {-300, 0, 0, -300, 0}, "0000", "0901", {}},
        {"0000 grupo 09 positivo",
         {300, 0, 0, 300, 0},
         "0000",
         "0901",
         {"1;E;I;256;[CodClasItem=0901; Total=00000000300];000000123"}},
        {"grupo 08 negativo",
         {-300, 0, 0, -300, 0},
         "0000",
         "0801",
         {"1;E;I;255;[CodClasItem=0801; Total=-0000000300];000000123"}},
        {"grupo 08 sem 0000 com aliquota",
         {300, 0, 0, 300, 0, "1800"},
         "5301",
         "0801",
         {"1;E;I;235;[CFOP:5301 - Cod.Cla.:0801];000000123",
          "1;E;I;425;[CodClasItem=0801; CFOP=5301; Total=00000000300; BC=00000000000; Isentas=00000000000; "
          "Outros=00000000300; ICMS=00000000000; Aliquota_ICMS=1800];000000123"}},
        // CFOP "0000" speaks first, so the group's own total rule is left for items with another CFOP.
        {"0000 grupo 09 com total diferente de outros",
         {-300, 0, 0, -200, 0},
         "0000",
         "0901",
         {"1;E;I;252;[CodClasItem=0901; CFOP=0000; Total=-0000000300; BC=00000000000; Isentas=00000000000; "
          "Outros=-0000000200];000000123"}},
        {"grupo 09 sem 0000 com total diferente de outros",
         {-300, 0, 0, -200, 0},
         "5301",
         "0901",
         {"1;E;I;235;[CFOP:5301 - Cod.Cla.:0901];000000123",
          "1;E;I;253;[CodClasItem=0901; CFOP=5301; Total=-0000000300; BC=00000000000; Isentas=00000000000; "
          "Outros=-0000000200];000000123"}},
        {"soma que nao fecha",
         {1000, 800, 100, 50, 144, "1800"},
         "5301",
         "0101",
         {"1;E;I;254;[CodClasItem=0101; CFOP=5301; Total=00000001000; BC=00000000800; Isentas=00000000100; "
          "Outros=00000000050];000000123"}},
        {"outros com isentas: a soma fala primeiro",
         {100, 0, 5, 100, 0},
         "5301",
         "0101",
         {"1;E;I;254;[CodClasItem=0101; CFOP=5301; Total=00000000100; BC=00000000000; Isentas=00000000005; "
          "Outros=00000000100];000000123"}},
        {"outros com base",
         {1000, 500, 0, 500, 90, "1800"},
         "5301",
         "0101",
         {"1;E;I;426;[CodClasItem=0101; CFOP=5301; Total=00000001000; BC=00000000500; Isentas=00000000000; "
          "Outros=00000000500; ICMS=00000000090; Aliquota_ICMS=1800];000000123"}},
        {"ICMS sem aliquota",
         {1000, 1000, 0, 0, 180, "0000"},
         "5301",
         "0101",
         {"1;E;I;427;[CodClasItem=0101; CFOP=5301; Total=00000001000; BC=00000001000; Isentas=00000000000; "
          "Outros=00000000000; ICMS=00000000180; Aliquota_ICMS=0000];000000123"}},
    };
    // A new scenario for each case, so summaries and state from one item never reach the next.
    // Every case uses reference "1703".
    for (const Caso& caso : casos) {
        CenarioItem c("1703");
        // Item builds the record from the fields and Valida returns the lines it emitted for that
        // item.
        EXPECT_EQ(c.Valida(c.Item(CamposDe(caso.v, caso.cfop, caso.classificacao))), caso.esperadas) << caso.nome;
    }
}

TEST(ValoresItem, ItensForaDasRegras)
{
    // Cancelled, or with a value that is not a plain signed integer: no rule and no summary.
    struct Caso
    {
        const char* nome;
        // Given to the CenarioItem constructor. "1606" falls before 1701, and that case expects no
        // line at all.
        const char* referencia;
        // Only the listed fields are set. Each case carries ValorIcms -1 so that, if the rules did
        // run, the summaries would show it.
        CenarioItem::Campos campos;
        Linhas esperadas;
    };
    // Each item would break the sign rule (negative ICMS on a positive total) and enter the negative-ICMS
    // summaries if the rules ran.
    const Caso casos[] = {
        {"cancelado S",
         "1703",
         {{CampoItem::Situacao, "S"}, {CampoItem::ValorIcms, Valor(-1)}},
         {"1;E;I;228;[S];000000123"}},
        {"cancelado s",
         "1703",
         {{CampoItem::Situacao, "s"}, {CampoItem::ValorIcms, Valor(-1)}},
         {"1;E;I;228;[s];000000123"}},
        {"mais no valor",
         "1703",
         {{CampoItem::Outros, "+0000000001"}, {CampoItem::ValorIcms, Valor(-1)}},
         {"1;E;I;224;[+0000000001];000000123"}},
        {"antes de 1701", "1606", {{CampoItem::ValorIcms, Valor(-1)}}, {}},
    };
    for (const Caso& caso : casos) {
        CenarioItem c(caso.referencia);
        EXPECT_EQ(c.Valida(c.Item(caso.campos)), caso.esperadas) << caso.nome;
        // Reached even when the lines differ, so a skipped item is also shown not to have entered
        // the summaries.
        EXPECT_EQ(c.ctx.Item.ResumoIcmsNegativo.Quantidade, 0) << caso.nome;
        EXPECT_EQ(c.ctx.Item.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo.Quantidade, 0) << caso.nome;
    }
}

// Two scenarios at reference "1703". The first keeps its default Mestre, which the comment below
// treats as positive ICMS. The second sets the Mestre ICMS to -180 before validating.
TEST(ValoresItem, ResumosDoArquivoDeControle)
{
    // Mestre ICMS positive: a negative-ICMS item goes to both negative summaries.
    CenarioItem c("1703");
    // Total -1000, base -1000, ICMS -180: the only negative-ICMS item of the first scenario.
    c.Valida(c.Item({{CampoItem::ValorTotal, Valor(-1000)},
                     {CampoItem::BaseIcms, Valor(-1000)},
                     {CampoItem::ValorIcms, Valor(-180)}}));
    // A second item, numbered "002", with CFOP "0000" in group 08 and 300 all in "outros". Its
    // ICMS is 0, so it counts only in ResumoCfop0000.
    c.Valida(c.Item({{CampoItem::NumeroItem, "002"},
                     {CampoItem::Cfop, "0000"},
                     {CampoItem::Classificacao, "0801"},
                     {CampoItem::ValorTotal, Valor(300)},
                     {CampoItem::BaseIcms, Valor(0)},
                     {CampoItem::ValorIcms, Valor(0)},
                     {CampoItem::Outros, Valor(300)},
                     {CampoItem::Aliquota, "0000"}}));
    // The summaries live in the scenario's context and add up over every Valida call made on it.
    const EstadoItem& e = c.ctx.Item;
    EXPECT_EQ(e.ResumoIcmsNegativo.Quantidade, 1);
    // Kept as raw integers, not in the padded text form of the messages.
    EXPECT_EQ(e.ResumoIcmsNegativo.ValorTotal, -1000);
    EXPECT_EQ(e.ResumoIcmsNegativo.BaseIcms, -1000);
    EXPECT_EQ(e.ResumoIcmsNegativo.ValorIcms, -180);
    EXPECT_EQ(e.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo.Quantidade, 1);
    EXPECT_EQ(e.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo.ValorIcms, -180);
    // Only item "002" has CFOP "0000", so the count is 1 with its total and outros of 300.
    EXPECT_EQ(e.ResumoCfop0000.Quantidade, 1);
    EXPECT_EQ(e.ResumoCfop0000.ValorTotal, 300);
    EXPECT_EQ(e.ResumoCfop0000.Outros, 300);

    // Mestre ICMS negative: only the summary of all negative-ICMS items.
    CenarioItem d("1703");
    // Must run before the item is validated, since where the item's negative ICMS goes depends on
    // the Mestre's ICMS sign.
    d.Mestre({{CampoMestre::ValorIcms, Valor(-180, 12)}});
    d.Valida(d.Item({{CampoItem::ValorTotal, Valor(-1000)},
                     {CampoItem::BaseIcms, Valor(-1000)},
                     {CampoItem::ValorIcms, Valor(-180)}}));
    EXPECT_EQ(d.ctx.Item.ResumoIcmsNegativo.Quantidade, 1);
    // With the Mestre itself negative, the item goes only to ResumoIcmsNegativo.
    EXPECT_EQ(d.ctx.Item.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo.Quantidade, 0);
}

} // namespace tessarin
