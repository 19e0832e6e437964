/*
 * Drives item-record validation through CenarioItem, which builds a fixed-width item record for a
 * reference period (and optionally a UF and model), runs Valida on it and returns the log lines
 * produced. Each expected line reads item ordinal;E;I;code;[raw field content];document field,
 * with the content padded to the field's width. Besides the lines, the tests read the scenario's
 * context: document sums in ctx.Mestre.SomasItens, item counters in ctx.Item and the formatted
 * listing kept by portas. Ordinals and sums carry over between Valida calls on one scenario, so
 * cases that need a fresh state build a new CenarioItem each.
 */
#include "CenarioItem.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace tessarin {

using teste::CenarioItem;
using teste::Valor;
using Linhas = std::vector<std::string>;

TEST(ValidaRegistroItem, ItemValidoEmCadaGeracaoNadaReportaESoma)
{
    // References on both sides of the 1701 boundary; the default item must pass in each and add
    // exactly one item's values to the sums.
    for (const char* referencia : {"1106", "1606", "1703"}) {
        CenarioItem c(referencia);
        // Item({}) builds the scenario's default record; an empty vector of lines means nothing
        // was reported, and the listing in portas stays empty as well.
        EXPECT_EQ(c.Valida(c.Item({})), Linhas{}) << referencia;
        EXPECT_TRUE(c.portas.Lista.empty()) << referencia;
        // One valid item of total 1000 takes the sums from zero to its own values, records its
        // usage type "1" and marks it found, sets the ordinal to 1 and counts no record
        // divergence.
        const SomasItensDocumento& e = c.ctx.Mestre.SomasItens;
        EXPECT_EQ(e.ValorTotal, 1000);
        EXPECT_EQ(e.BaseIcms, 1000);
        EXPECT_EQ(e.ValorIcms, 180);
        EXPECT_EQ(e.TiposUtilizacao, "1");
        EXPECT_TRUE(e.TipoUtilizacaoEncontrado);
        EXPECT_EQ(c.ctx.Item.OrdinalItem, 1);
        EXPECT_EQ(c.ctx.DivergenciasRegistroItem, 0);
    }
}

TEST(ValidaRegistroItem, ConcordanciaComOMestre)
{
    struct Caso
    {
        const char* nome;
        CenarioItem::Campos campos;
        Linhas esperadas;
    };
    // Each case changes fields the item shares with its Mestre record, and the single line carries
    // the item's value. The combined case shows lines come out in check order, 201, 203 then 208,
    // whatever order the fields were set in.
    const Caso casos[] = {
        {"CNPJ", {{CampoItem::CnpjCpf, "99999999000191"}}, {"1;E;I;201;[99999999000191];000000123"}},
        {"UF", {{CampoItem::Uf, "RJ"}}, {"1;E;I;202;[RJ];000000123"}},
        {"classe", {{CampoItem::ClasseConsumo, "2"}}, {"1;E;I;203;[2];000000123"}},
        {"grupo de tensao", {{CampoItem::GrupoTensao, "01"}}, {"1;E;I;205;[01];000000123"}},
        {"data", {{CampoItem::DataEmissao, "20170311"}}, {"1;E;I;206;[20170311];000000123"}},
        {"modelo", {{CampoItem::Modelo, "22"}}, {"1;E;I;207;[22];000000123"}},
        {"serie", {{CampoItem::Serie, "B  "}}, {"1;E;I;208;[B  ];000000123"}},
        {"varios, na ordem dos passos",
         {{CampoItem::CnpjCpf, "99999999000191"}, {CampoItem::Serie, "B  "}, {CampoItem::ClasseConsumo, "2"}},
         {"1;E;I;201;[99999999000191];000000123", "1;E;I;203;[2];000000123", "1;E;I;208;[B  ];000000123"}},
    };
    for (const Caso& caso : casos) {
        // A new scenario per case keeps the ordinal at 1, which is why every expected line starts
        // with 1.
        CenarioItem c("1703");
        EXPECT_EQ(c.Valida(c.Item(caso.campos)), caso.esperadas) << caso.nome;
    }
}

TEST(ValidaRegistroItem, TiposDeUtilizacaoDoDocumento)
{
    // Model 22: each item has its own type; the document needs one equal to the Mestre's.
    CenarioItem c("1703", "MG", "22");
    // The Mestre gets type 2 before any item is built, so each item's type is compared against it.
    c.Mestre({{CampoMestre::TipoUtilizacao, "2"}});
    const char* tipos[] = {"1", "1", "2"};
    // Numbers 001 to 003 keep the sequence valid; the found mark stays false after the two type-1
    // items and turns true only with the third.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.Valida(c.Item({{CampoItem::TipoUtilizacao, tipos[i]},
                                   {CampoItem::NumeroItem, Valor(i + 1, 3)},
                                   {CampoItem::Classificacao, "0199"}})),
                  Linhas{});
        EXPECT_EQ(c.ctx.Mestre.SomasItens.TipoUtilizacaoEncontrado, i == 2);
    }
    // The document's list joins the item types in arrival order with '-'.
    EXPECT_EQ(c.ctx.Mestre.SomasItens.TiposUtilizacao, "1-1-2");

    // Other models carry the document's type: a different one is the item's fault, and the document's
    // mark is set anyway.
    CenarioItem e("1703", "MG", "06");
    // Type 3 differs from the document's type and yields 204 carrying the item's value.
    EXPECT_EQ(e.Valida(e.Item({{CampoItem::TipoUtilizacao, "3"}, {CampoItem::Classificacao, "0601"}})),
              Linhas{"1;E;I;204;[3];000000123"});
    EXPECT_TRUE(e.ctx.Mestre.SomasItens.TipoUtilizacaoEncontrado);
    EXPECT_EQ(e.ctx.Mestre.SomasItens.TiposUtilizacao, "3");

    // The next document starts afresh (the record loop resets both before each walk).
    e.ctx.Item.ReiniciaDocumento();
    e.ctx.Mestre.SomasItens.Reinicia();
    EXPECT_EQ(e.ctx.Mestre.SomasItens.TiposUtilizacao, "");
    EXPECT_FALSE(e.ctx.Mestre.SomasItens.TipoUtilizacaoEncontrado);
    // The running total returns to zero too, so nothing of the previous document reaches the next
    // one's sums.
    EXPECT_EQ(e.ctx.Mestre.SomasItens.ValorTotal, 0);
}

TEST(ValidaRegistroItem, CfopENumeroDoItem)
{
    {
        CenarioItem c("1703");
        // A blank inside the CFOP gives 210.
        EXPECT_EQ(c.Valida(c.Item({{CampoItem::Cfop, "51 2"}})), Linhas{"1;E;I;210;[51 2];000000123"});
        // The second item on the same scenario needs number 002 because the first, though
        // reported, already took ordinal 1.
        EXPECT_EQ(c.Valida(c.Item({{CampoItem::Cfop, "5102"}, {CampoItem::NumeroItem, "002"}})), Linhas{});
    }
    struct Caso
    {
        const char* nome;
        std::vector<const char*> numeros;
        Linhas esperadas;
    };
    // Traced: with 001, 002, 004 the third item expects 3 and gets 4, so only 213 with ordinal 3.
    // 000 and 991 fail both the range check (212) and the sequence check (213); 990 is in range
    // but is not the expected 1, so only 213.
    const Caso casos[] = {
        {"salto na sequencia", {"001", "002", "004"}, {"3;E;I;213;[004];000000123"}},
        {"zero", {"000"}, {"1;E;I;212;[000];000000123", "1;E;I;213;[000];000000123"}},
        {"acima de 990", {"001", "991"}, {"2;E;I;212;[991];000000123", "2;E;I;213;[991];000000123"}},
        {"990 no lugar", {"990"}, {"1;E;I;213;[990];000000123"}},
        // Not a number: no sequence to judge, but the ordinal still advances.
        {"nao numerico", {"0A1", "002"}, {"1;E;I;211;[0A1];000000123"}},
        {"branco", {"   ", "003"}, {"1;E;I;211;[   ];000000123", "2;E;I;213;[003];000000123"}},
    };
    // In the blank case the sequence still moves on: after a blank first item the second must be
    // 002, so 003 gives 213.
    for (const Caso& caso : casos) {
        CenarioItem c("1703");
        Linhas todas;
        for (const char* n : caso.numeros) {
            // Lines from every item of the case are gathered in order, so one comparison covers
            // the whole sequence.
            for (auto& l : c.Valida(c.Item({{CampoItem::NumeroItem, n}}))) {
                todas.push_back(l);
            }
        }
        EXPECT_EQ(todas, caso.esperadas) << caso.nome;
        // The ordinal counts records, not valid numbers: it equals the number of items fed even
        // when their numbers were rejected.
        EXPECT_EQ(c.ctx.Item.OrdinalItem, static_cast<int>(caso.numeros.size())) << caso.nome;
    }
}

TEST(ValidaRegistroItem, TextosDoItem)
{
    struct Caso
    {
        const char* nome;
        const char* referencia;
        CenarioItem::Campos campos;
        Linhas esperadas;
    };
    // Forty blanks fill the description field, so the blank-description case shows its full width.
    const std::string descricaoEmBranco(40, ' ');
    // The 1701 boundary decides the leading-blank checks: a code (251), a description (214) and a
    // unit (262) starting with a blank are flagged from 1703 only, while an all-blank description
    // gives 214 in 1606 too. Lowercase and all-blank codes pass. Contents are padded to width 10
    // for the code, 40 for the description and 6 for the unit.
    const Caso casos[] = {
        {"codigo com branco a esquerda",
         "1703",
         {{CampoItem::CodigoItem, " ab"}},
         {"1;E;I;251;[ ab       ];000000123"}},
        {"codigo minusculo", "1703", {{CampoItem::CodigoItem, "abc"}}, {}},
        {"codigo em branco", "1703", {{CampoItem::CodigoItem, "          "}}, {}},
        {"codigo com branco antes de 1701", "1606", {{CampoItem::CodigoItem, " ab"}}, {}},
        {"descricao em branco",
         "1606",
         {{CampoItem::Descricao, descricaoEmBranco}},
         {"1;E;I;214;[" + descricaoEmBranco + "];000000123"}},
        {"descricao com branco a esquerda",
         "1703",
         {{CampoItem::Descricao, " SERVICO"}},
         {"1;E;I;214;[ SERVICO" + std::string(32, ' ') + "];000000123"}},
        {"descricao com branco antes de 1701", "1606", {{CampoItem::Descricao, " SERVICO"}}, {}},
        {"unidade com branco a esquerda", "1703", {{CampoItem::Unidade, " UN"}}, {"1;E;I;262;[ UN   ];000000123"}},
        {"unidade antes de 1701", "1606", {{CampoItem::Unidade, " UN"}}, {}},
    };
    for (const Caso& caso : casos) {
        CenarioItem c(caso.referencia);
        EXPECT_EQ(c.Valida(c.Item(caso.campos)), caso.esperadas) << caso.nome;
    }
}

TEST(ValidaRegistroItem, QuantidadesEValores)
{
    struct Caso
    {
        const char* nome;
        const char* referencia;
        CenarioItem::Campos campos;
        Linhas esperadas;
        // Document ValorTotal expected after the single item; a total that fails its check adds 0.
        double somaTotal;
    };
    // A sign is part of the number before 1701: -1000 and +1000 both sum. From 1703 a leading +
    // gives 218 and nothing is summed, while a minus passes when base and ICMS are negative too. A
    // blank inside the total fails in 1106 as well. From 1703 a discount of 1 gives 249 though
    // numeric, a non-numeric one adds 219 first, and acréscimos give 250 only from 1703.
    const Caso casos[] = {
        {"total negativo antes de 1701", "1106", {{CampoItem::ValorTotal, "-0000001000"}}, {}, -1000},
        {"total com mais antes de 1701", "1106", {{CampoItem::ValorTotal, "+0000001000"}}, {}, 1000},
        {"total com mais desde 1701",
         "1703",
         {{CampoItem::ValorTotal, "+0000001000"}},
         {"1;E;I;218;[+0000001000];000000123"},
         0},
        {"total negativo desde 1701",
         "1703",
         {{CampoItem::ValorTotal, "-0000001000"},
          {CampoItem::BaseIcms, "-0000001000"},
          {CampoItem::ValorIcms, "-0000000180"}},
         {},
         -1000},
        {"total com branco",
         "1106",
         {{CampoItem::ValorTotal, "0000001 000"}},
         {"1;E;I;218;[0000001 000];000000123"},
         0},
        {"quantidades",
         "1703",
         {{CampoItem::QuantidadeContratada, "00000000000A"}, {CampoItem::QuantidadeFornecida, "+00000000001"}},
         {"1;E;I;216;[00000000000A];000000123", "1;E;I;217;[+00000000001];000000123"},
         1000},
        {"desconto desde 1701",
         "1703",
         {{CampoItem::Desconto, "00000000001"}},
         {"1;E;I;249;[00000000001];000000123"},
         1000},
        {"desconto nao numerico desde 1701",
         "1703",
         {{CampoItem::Desconto, "0000000000X"}},
         {"1;E;I;219;[0000000000X];000000123", "1;E;I;249;[0000000000X];000000123"},
         1000},
        {"acrescimo antes de 1701", "1106", {{CampoItem::Acrescimos, "00000000001"}}, {}, 1000},
        {"acrescimo desde 1701",
         "1703",
         {{CampoItem::Acrescimos, "00000000005"}},
         {"1;E;I;250;[00000000005];000000123"},
         1000},
        {"valores de ICMS na ordem",
         "1106",
         {{CampoItem::Outros, "X"}, {CampoItem::BaseIcms, "Y"}, {CampoItem::Isentas, "Z"}, {CampoItem::ValorIcms, "W"}},
         {"1;E;I;221;[Y          ];000000123", "1;E;I;222;[W          ];000000123", "1;E;I;223;[Z          ];000000123",
          "1;E;I;224;[X          ];000000123"},
         1000},
        {"aliquota zero", "1106", {{CampoItem::Aliquota, "0000"}}, {}, 1000},
        {"aliquota 0099", "1106", {{CampoItem::Aliquota, "0099"}}, {"1;E;I;226;[0099];000000123"}, 1000},
        {"aliquota 0100", "1106", {{CampoItem::Aliquota, "0100"}}, {}, 1000},
        {"aliquota -100 antes de 1701", "1106", {{CampoItem::Aliquota, "-100"}}, {"1;E;I;226;[-100];000000123"}, 1000},
        {"aliquota -100 desde 1701", "1703", {{CampoItem::Aliquota, "-100"}}, {"1;E;I;225;[-100];000000123"}, 1000},
        {"aliquota 0099 desde 1701", "1703", {{CampoItem::Aliquota, "0099"}}, {"1;E;I;226;[0099];000000123"}, 1000},
        {"aliquota com branco", "1106", {{CampoItem::Aliquota, "18 0"}}, {"1;E;I;225;[18 0];000000123"}, 1000},
    };
    // The ICMS case shows lines in fixed order base, ICMS, exempt, other (221 to 224), not the
    // order set, each padded to 11. Among the rates 0000 and 0100 pass and 0099 gives 226; -100
    // gives 226 before 1701 but 225 from 1703, like a blank inside.
    for (const Caso& caso : casos) {
        CenarioItem c(caso.referencia);
        EXPECT_EQ(c.Valida(c.Item(caso.campos)), caso.esperadas) << caso.nome;
        // Reading the running total after each case confirms that a rejected total is not summed.
        EXPECT_EQ(c.ctx.Mestre.SomasItens.ValorTotal, caso.somaTotal) << caso.nome;
    }
}

TEST(ValidaRegistroItem, SomasDoDocumento)
{
    // Both items go to one 1106 scenario, so each sum adds them: 10000 + 5000 = 15000 total, 9500
    // + 5000 = 14500 base, 1710 + 900 = 2610 ICMS; fields set only on the first item keep its
    // value.
    CenarioItem c("1106");
    c.Valida(c.Item({{CampoItem::ValorTotal, Valor(10000)},
                     {CampoItem::Desconto, Valor(1000)},
                     {CampoItem::Acrescimos, Valor(500)},
                     {CampoItem::BaseIcms, Valor(9500)},
                     {CampoItem::ValorIcms, Valor(1710)},
                     {CampoItem::Isentas, Valor(300)},
                     {CampoItem::Outros, Valor(200)}}));
    // The second item needs number 002 to stay in sequence; its lowercase s counts it as cancelled
    // in 1106.
    c.Valida(c.Item({{CampoItem::NumeroItem, "002"},
                     {CampoItem::ValorTotal, Valor(5000)},
                     {CampoItem::BaseIcms, Valor(5000)},
                     {CampoItem::ValorIcms, Valor(900)},
                     {CampoItem::Situacao, "s"}}));
    const SomasItensDocumento& e = c.ctx.Mestre.SomasItens;
    EXPECT_EQ(e.ValorTotal, 15000);
    EXPECT_EQ(e.Descontos, 1000);
    EXPECT_EQ(e.Acrescimos, 500);
    EXPECT_EQ(e.BaseIcms, 14500);
    EXPECT_EQ(e.ValorIcms, 2610);
    EXPECT_EQ(e.Isentas, 300);
    EXPECT_EQ(e.Outros, 200);
    // The last item's situation is kept as given, lowercase included.
    EXPECT_EQ(c.ctx.Item.SituacaoUltimoItem, 's');
    EXPECT_EQ(c.ctx.Item.ItensCancelados, 1);
}

TEST(ValidaRegistroItem, SituacaoEPeriodo)
{
    struct Caso
    {
        const char* nome;
        const char* referencia;
        CenarioItem::CamposDoMestre mestre;
        CenarioItem::Campos item;
        Linhas esperadas;
        int cancelados;
    };
    // Lowercase n is flagged (228) from 1703 only. S on the item with the default Mestre gives 228
    // yet still counts the item cancelled, while s under a Mestre S passes and counts. A month
    // mismatch among Mestre, item and file gives 229 and a year mismatch 230, and the content is
    // always the item's field: with only the Mestre at 1603 the line shows 1703.
    const Caso casos[] = {
        {"minuscula desde 1701", "1703", {}, {{CampoItem::Situacao, "n"}}, {"1;E;I;228;[n];000000123"}, 0},
        {"minuscula antes de 1701", "1606", {}, {{CampoItem::Situacao, "n"}}, {}, 0},
        {"cancelado so no item", "1606", {}, {{CampoItem::Situacao, "S"}}, {"1;E;I;228;[S];000000123"}, 1},
        {"cancelado minusculo com o mestre",
         "1606",
         {{CampoMestre::Situacao, "S"}},
         {{CampoItem::Situacao, "s"}},
         {},
         1},
        {"mes do mestre diferente do arquivo",
         "1703",
         {{CampoMestre::ReferenciaApuracao, "1704"}},
         {{CampoItem::ReferenciaApuracao, "1704"}},
         {"1;E;I;229;[1704];000000123"},
         0},
        {"mes do item diferente",
         "1703",
         {},
         {{CampoItem::ReferenciaApuracao, "1702"}},
         {"1;E;I;229;[1702];000000123"},
         0},
        {"ano do item diferente",
         "1703",
         {},
         {{CampoItem::ReferenciaApuracao, "1603"}},
         {"1;E;I;230;[1603];000000123"},
         0},
        {"ano do mestre diferente",
         "1703",
         {{CampoMestre::ReferenciaApuracao, "1603"}},
         {},
         {"1;E;I;230;[1703];000000123"},
         0},
    };
    for (const Caso& caso : casos) {
        CenarioItem c(caso.referencia);
        // Mestre fields are set before the item is built, so the item is checked against them; an
        // empty set keeps the default Mestre.
        c.Mestre(caso.mestre);
        EXPECT_EQ(c.Valida(c.Item(caso.item)), caso.esperadas) << caso.nome;
        EXPECT_EQ(c.ctx.Item.ItensCancelados, caso.cancelados) << caso.nome;
    }
}

TEST(ValidaRegistroItem, CamposDoLayoutDe1701)
{
    struct Caso
    {
        const char* nome;
        const char* modelo;
        CenarioItem::Campos campos;
        Linhas esperadas;
    };
    // Every case runs at 1703 in MG and only the model changes. A contract number passes in model
    // 21 unless it starts with a blank, but is flagged in model 06 (238); a tariff is flagged in
    // model 21 yet accepted in 06 when all digits; a sign, blank or letter in the faturada
    // quantity, PIS or COFINS fields gives each its own code; the judicial discount accepts J but
    // not j.
    const Caso casos[] = {
        {"contrato na comunicacao", "21", {{CampoItem::NumeroContrato, "CT-1"}}, {}},
        {"contrato com branco a esquerda",
         "21",
         {{CampoItem::NumeroContrato, " CT-1"}},
         {"1;E;I;238;[ CT-1          ];000000123"}},
        {"contrato em energia",
         "06",
         {{CampoItem::Classificacao, "0601"}, {CampoItem::NumeroContrato, "CT-1"}},
         {"1;E;I;238;[CT-1           ];000000123"}},
        {"quantidade faturada",
         "21",
         {{CampoItem::QuantidadeFaturada, "+00000000001"}},
         {"1;E;I;239;[+00000000001];000000123"}},
        {"tarifa fora da energia", "21", {{CampoItem::Tarifa, "00000000001"}}, {"1;E;I;240;[00000000001];000000123"}},
        {"tarifa na energia", "06", {{CampoItem::Classificacao, "0601"}, {CampoItem::Tarifa, "00000012345"}}, {}},
        {"tarifa na energia com branco",
         "06",
         {{CampoItem::Classificacao, "0601"}, {CampoItem::Tarifa, "0000001234 "}},
         {"1;E;I;240;[0000001234 ];000000123"}},
        {"aliquota PIS", "21", {{CampoItem::AliquotaPis, "0065 0"}}, {"1;E;I;241;[0065 0];000000123"}},
        {"valor PIS", "21", {{CampoItem::ValorPis, "0000000006X"}}, {"1;E;I;242;[0000000006X];000000123"}},
        {"aliquota COFINS", "21", {{CampoItem::AliquotaCofins, "-00300"}}, {"1;E;I;243;[-00300];000000123"}},
        {"valor COFINS", "21", {{CampoItem::ValorCofins, "00000 00030"}}, {"1;E;I;244;[00000 00030];000000123"}},
        {"desconto judicial J", "21", {{CampoItem::DescontoJudicial, "J"}}, {}},
        {"desconto judicial minusculo", "21", {{CampoItem::DescontoJudicial, "j"}}, {"1;E;I;245;[j];000000123"}},
    };
    for (const Caso& caso : casos) {
        CenarioItem c("1703", "MG", caso.modelo);
        EXPECT_EQ(c.Valida(c.Item(caso.campos)), caso.esperadas) << caso.nome;
    }
}

TEST(ValidaRegistroItem, IntegridadeDoRegistro)
{
    {
        CenarioItem c("1703");
        std::string r = c.Item({});
        // Indices 299 to 330 are the 32 characters just before the last two; lowercasing them
        // still yields no lines, so that span is compared without regard to case.
        for (std::size_t i = 333 - 34; i < 333 - 2; ++i) {
            r[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(r[i])));
        }
        EXPECT_EQ(c.Valida(r), Linhas{});
    }
    {
        CenarioItem c("1606");
        // Item(..., false) leaves that 32-character span blank: each such item gives 231 with its
        // own ordinal and adds one to DivergenciasRegistroItem.
        EXPECT_EQ(c.Valida(c.Item({}, false)), Linhas{"1;E;I;231;[" + std::string(32, ' ') + "];000000123"});
        EXPECT_EQ(c.Valida(c.Item({{CampoItem::NumeroItem, "002"}}, false)),
                  Linhas{"2;E;I;231;[" + std::string(32, ' ') + "];000000123"});
        EXPECT_EQ(c.ctx.DivergenciasRegistroItem, 2);
    }
    {
        // Line breaks inside a record that keeps its length and its CR LF end: both found, no 232.
        CenarioItem c("1703");
        std::string r = c.Item({{CampoItem::Numero, std::string("000000\r\n3")}});
        // Numero is set so its CR LF falls at zero-based index 39, which the log reports as
        // positions 40 and 41, one 421 line per control character.
        ASSERT_EQ(r.substr(39, 2), "\r\n");
        EXPECT_EQ(c.Valida(r), (Linhas{"1;E;I;421;[Posição no registro: 40, Caracter #13];000000123",
                                       "1;E;I;421;[Posição no registro: 41, Caracter #10];000000123"}));
    }
    {
        CenarioItem c("1703");
        // The CR LF inside the code lands at positions 52 and 53; the listing renders each 421 as
        // a header, a location line with blank field and position columns, and a blank line.
        std::string r = c.Item({{CampoItem::CodigoItem, std::string("AB\r\nCDE")}});
        c.Valida(r);
        EXPECT_EQ(c.portas.ListaUtf8(),
                  (Linhas{"Erro: 421 - Registro Item com caracteres inválidos ( posições 0 a 31 da tabela ASCII)",
                          "         Arquivo: Item, registro:          1, campo:   , posições:          , "
                          "conteúdo:[Posição no registro: 52, Caracter #13] ",
                          " ", "Erro: 421 - Registro Item com caracteres inválidos ( posições 0 a 31 da tabela ASCII)",
                          "         Arquivo: Item, registro:          1, campo:   , posições:          , "
                          "conteúdo:[Posição no registro: 53, Caracter #10] ",
                          " "}));
    }
    struct Caso
    {
        const char* fim;
        const char* conteudo;
    };
    // Two characters other than CR LF at the record's end give a single 232 line whose content
    // lists each character as # and its code.
    for (const Caso caso : {Caso{"\r ", "#13#32"}, Caso{"  ", "#32#32"}, Caso{"\n\r", "#10#13"}}) {
        CenarioItem c("1606");
        std::string r = c.Item({});
        // The 1606 scenario uses the V02 layout; Inicio is 1-based, hence the minus one.
        const PosicaoCampo& fim = LayoutItem(GeracaoLayout::V02)[CampoItem::FimRegistro];
        r.replace(static_cast<std::size_t>(fim.Inicio - 1), static_cast<std::size_t>(fim.Tamanho), caso.fim);
        EXPECT_EQ(c.Valida(r), Linhas{std::string("1;E;I;232;[") + caso.conteudo + "];000000123"}) << caso.conteudo;
    }
}

} // namespace tessarin
