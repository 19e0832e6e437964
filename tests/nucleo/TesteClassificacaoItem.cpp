/*
 * Tests the item checks that weigh an item's classification code against its document: the sizes
 * of the code lists, which classifications a reference, state and model accept, when a
 * classification requires a terminal, whether the type of use fits the classification, CFOP 0000
 * against groups 08 and 09, and the CFOP's direction and exemption type. Each case builds a
 * CenarioItem for a reference, state and model, sets a few item fields and validates the item.
 * Valida returns the findings as lines of semicolon-separated fields, so an empty list means the
 * item passed. Each expected line carries the record, E or A, the file, the finding's code and the
 * content in brackets.
 */
#include "CenarioItem.h"
#include "dados/ListasCodigosItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessarin {

using teste::CenarioItem;
using teste::Valor;
using Linhas = std::vector<std::string>;

namespace {

// An item of the classification on a document of the model, the rest valid. Groups 08 and 09 go with CFOP
// "0000" and only "Outros", as they must, so that only the classification can be at fault.
Linhas ItemClassificado(const std::string& referencia, const std::string& uf, const std::string& modelo,
                        const std::string& classificacao)
{
    CenarioItem c(referencia, uf, modelo);
    CenarioItem::Campos campos = {{CampoItem::Classificacao, classificacao}};
    // Group 09 items reduce the bill: their total is negative.
    const int total = classificacao.starts_with("09") ? -1000 : 1000;
    // For groups 08 and 09, the whole total goes into Outros with a zero ICMS base, zero tax and
    // zero rate, so that CFOP 0000's value rules hold.
    if (classificacao.starts_with("08") || classificacao.starts_with("09")) {
        campos.insert({{CampoItem::Cfop, "0000"},
                       {CampoItem::ValorTotal, Valor(total)},
                       {CampoItem::BaseIcms, Valor(0)},
                       {CampoItem::ValorIcms, Valor(0)},
                       {CampoItem::Outros, Valor(total)},
                       {CampoItem::Aliquota, "0000"}});
    }
    return c.Valida(c.Item(campos));
}

int Entradas(std::string_view lista)
{
    // Entries are separated by '%', so the count is the number of separators plus one: "0101%0102"
    // gives 2, and an empty list still counts 1.
    return static_cast<int>(std::count(lista.begin(), lista.end(), '%')) + 1;
}

} // namespace

TEST(ClassificacaoItem, ListasTemAsQuantidadesDeclaradas)
{
    struct Caso
    {
        std::string_view lista;
        int quantidade;
    };
    const Caso casos[] = {
        {ClassifGrupos01a05, 39},        {ClassifGrupos06a11, 49}, {ClassifGrupos06a11Sem0907, 48},
        {ClassifGrupos06a11Com0697, 51}, {ClassifGas, 34},         {ClassifGrupos08e09, 17},
        {ClassifGrupos08e09Comuns, 14},  {ClassifEnergia, 11},     {ClassifEnergiaGrupo09, 3},
        {ClassifExigeTerminal, 19},
    };
    for (const Caso& caso : casos) {
        // Count and length are checked together: for example, 39 entries must take 39 * 5 - 1 =
        // 194 characters, four per entry plus one fewer separator than entries.
        EXPECT_EQ(Entradas(caso.lista), caso.quantidade) << caso.lista;
        // Every entry of a classification list is four digits.
        EXPECT_EQ(caso.lista.size(), static_cast<std::size_t>(caso.quantidade) * 5 - 1) << caso.lista;
    }
    // TiposIsencaoReducao is only counted; its entries are not held to four characters.
    EXPECT_EQ(Entradas(TiposIsencaoReducao), 9);
    int comunicacao = 0;
    for (const std::string_view grupo : ClassifComunicacao) {
        // ClassifComunicacao is split into several lists, and 63 is the total across all of them.
        comunicacao += Entradas(grupo);
    }
    EXPECT_EQ(comunicacao, 63);
    // The type-of-use lists never share a code, so one item can contradict at most one of them.
    for (std::size_t a = 0; a < ClassifTipoUtilizacao.size(); ++a) {
        for (std::size_t b = a + 1; b < ClassifTipoUtilizacao.size(); ++b) {
            // Entries start every 5 bytes, so each 4-byte window here is one whole code. Codes
            // hold no '%', so find can only match a whole entry of the other list.
            for (std::size_t i = 0; i < ClassifTipoUtilizacao[a].size(); i += 5) {
                EXPECT_EQ(ClassifTipoUtilizacao[b].find(ClassifTipoUtilizacao[a].substr(i, 4)), std::string_view::npos);
            }
        }
    }
}

TEST(ClassificacaoItem, ClassificacaoContraODocumento)
{
    struct Caso
    {
        const char* nome;
        const char *referencia, *uf, *modelo, *classificacao;
        Linhas esperadas;
    };
    // Neighbouring references mark each boundary: 1206 and 1207 for SP model 01, 1212 and 1301 for
    // gas on model 28, 1303 and 1304 for 1106, and 1205 and 1207 for SP 1202.
    const Caso casos[] = {
        {"energia do grupo 09 fora de SP", "1612", "MG", "06", "0903", {}},
        {"energia do grupo 09 em SP", "1612", "SP", "06", "0903", {}},
        {"SP modelo 01 ate 1206 sem 0907", "1206", "SP", "01", "0907", {"1;E;I;215;[0907];000000123"}},
        {"SP modelo 01 ate 1206 com 0903", "1206", "SP", "01", "0903", {}},
        {"SP modelo 01 depois de 1206 so gas e 08/09", "1207", "SP", "01", "0101", {"1;E;I;215;[0101];000000123"}},
        {"SP modelo 01 depois de 1206 com gas", "1207", "SP", "01", "5017", {}},
        {"1701 energia SP 0698 em SP", "1701", "SP", "06", "0698", {}},
        {"1701 energia SP 0698 fora de SP", "1701", "MG", "06", "0698", {"1;E;I;258;[0698];000000123"}},
        {"1701 0891 fora de SP", "1701", "MG", "21", "0891", {"1;E;I;259;[0891];000000123"}},
        {"1701 0891 em SP", "1701", "SP", "21", "0891", {}},
        {"1701 0806 no gas", "1701", "MG", "01", "0806", {}},
        {"1701 0806 na energia", "1701", "MG", "06", "0806", {}},
        {"1701 0806 na comunicacao", "1701", "MG", "22", "0806", {}},
        {"1701 letra na classificacao", "1701", "MG", "06", "05A1", {"1;E;I;215;[05A1];000000123"}},
        {"1701 letra na classificacao, comunicacao", "1701", "MG", "21", "05A1", {"1;E;I;215;[05A1];000000123"}},
        {"1701 gas com codigo de comunicacao", "1701", "MG", "28", "0101", {"1;E;I;257;[0101];000000123"}},
        {"1701 energia 0907 do grupo 09", "1701", "MG", "06", "0907", {}},
        {"1701 comunicacao com 0903 de energia", "1701", "MG", "21", "0903", {"1;E;I;259;[0903];000000123"}},
        {"1701 modelo sem tabela", "1701", "MG", "55", "9999", {}},
        {"gas modelo 28 em 1301", "1301", "MG", "28", "5001", {}},
        {"gas modelo 28 em 1212", "1212", "MG", "28", "5001", {"1;E;I;215;[5001];000000123"}},
        {"gas fora do modelo 01/28", "1301", "MG", "21", "5001", {"1;E;I;215;[5001];000000123"}},
        {"1106 em 1304", "1304", "MG", "21", "1106", {}},
        {"1106 em 1303", "1303", "MG", "21", "1106", {"1;E;I;215;[1106];000000123"}},
        {"SP 1202 em 1205", "1205", "SP", "22", "1202", {}},
        {"SP 1202 em 1207", "1207", "SP", "22", "1202", {"1;E;I;215;[1202];000000123"}},
        {"SP 0891 so na comunicacao", "1205", "SP", "06", "0891", {"1;E;I;215;[0891];000000123"}},
        {"SP 0697 fora do modelo 01", "1205", "SP", "06", "0697", {}},
        {"0697 fora de SP", "1205", "MG", "06", "0697", {"1;E;I;215;[0697];000000123"}},
        // Membership is by substring: "1%01" spans "0101%0102" and is taken as listed before 1701.
        {"percentual atravessa entradas", "1205", "MG", "21", "1%01", {}},
    };
    // Each case runs in its own scenario, so no finding carries over from one case to the next.
    for (const Caso& caso : casos) {
        EXPECT_EQ(ItemClassificado(caso.referencia, caso.uf, caso.modelo, caso.classificacao), caso.esperadas)
            << caso.nome;
    }
}

TEST(ClassificacaoItem, TerminalExigidoPelaClassificacao)
{
    struct Caso
    {
        const char *referencia, *uf, *modelo, *classificacao;
        bool exigido;
    };
    const Caso casos[] = {
        {"1701", "MG", "21", "0101", true},  {"1701", "MG", "22", "0312", true},  {"1701", "MG", "21", "0199", false},
        {"1701", "MG", "06", "0101", false}, {"1612", "MG", "21", "0101", false},
    };
    for (const Caso& caso : casos) {
        CenarioItem c(caso.referencia, caso.uf, caso.modelo);
        // 0312 is given type of use 2, and the other classifications type 1.
        c.Valida(c.Item({{CampoItem::Classificacao, caso.classificacao},
                         {CampoItem::TipoUtilizacao, caso.classificacao == std::string("0312") ? "2" : "1"}}));
        // ExigeTerminal is read from the master's item sums after one item. It is true only at
        // 1701 on a communication model; 0199, model 06 or reference 1612 leave it false.
        EXPECT_EQ(c.ctx.Mestre.SomasItens.ExigeTerminal, caso.exigido) << caso.referencia << " " << caso.classificacao;
    }
}

TEST(ClassificacaoItem, TipoDeUtilizacaoDaClassificacao)
{
    CenarioItem c("1701", "MG", "22");
    c.Valida(c.Item({{CampoItem::TipoUtilizacao, "2"}, {CampoItem::Classificacao, "0305"}}));
    // The full report of one finding has three lines: the message with its code and text, a detail
    // line with the record, field, positions and content, and a blank line.
    EXPECT_EQ(c.portas.ListaUtf8(),
              (Linhas{"Erro: 260 - Tipo de Utilização do item é incompatível com o Código de classificação do item",
                      "         Arquivo: Item, registro:          1, campo: 04, posições:  18 a  18, "
                      "conteúdo:[Tipo = 2 , Cód.Classif. = 0305] ",
                      " "}));

    struct Caso
    {
        const char *referencia, *tipo, *classificacao;
        Linhas esperadas;
    };
    // Type 2 with 0305 is refused at 1701, as in the report above, but passes at 1612; types 1, 5
    // and 3 fit their classifications.
    const Caso casos[] = {
        {"1701", "1", "0305", {}},
        {"1701", "6", "0305", {"1;E;I;260;[Tipo = 6 , Cód.Classif. = 0305];000000123"}},
        {"1701", "5", "0315", {}},
        {"1701", "3", "0199", {}},
        {"1612", "2", "0305", {}},
        // Outside 1 to 6 the type is refused and its fit with the classification is not judged.
        {"1701", " ", "0305", {"1;E;I;261;[ ];000000123"}},
        {"1612", "7", "0305", {"1;E;I;261;[7];000000123"}},
    };
    for (const Caso& caso : casos) {
        CenarioItem d(caso.referencia, "MG", "22");
        // The master carries the same type of use as the item.
        d.Mestre({{CampoMestre::TipoUtilizacao, caso.tipo}});
        EXPECT_EQ(
            d.Valida(d.Item({{CampoItem::TipoUtilizacao, caso.tipo}, {CampoItem::Classificacao, caso.classificacao}})),
            caso.esperadas)
            << caso.referencia << " " << caso.tipo << " " << caso.classificacao;
    }
}

TEST(ClassificacaoItem, Cfop0000SoParaOsGrupos08e09)
{
    struct Caso
    {
        const char* nome;
        const char *referencia, *uf, *cfop, *classificacao;
        int mesDoRelogio;
        Linhas esperadas;
    };
    const Caso casos[] = {
        {"SP depois de junho de 2012",
         "1102",
         "SP",
         "5301",
         "0801",
         7,
         {"1;E;I;235;[CFOP:5301 - Cod.Cla.:0801];000000123"}},
        {"SP com o relogio em maio de 2012",
         "1102",
         "SP",
         "5301",
         "0801",
         5,
         {"1;A;I;233;[CFOP:5301 - Cod.Cla.:0801];000000123"}},
        {"fora de SP e sempre advertencia",
         "1102",
         "MG",
         "0000",
         "0101",
         7,
         {"1;A;I;233;[CFOP:0000 - Cod.Cla.:0101];000000123"}},
        {"SP com referencia depois de 1206",
         "1207",
         "SP",
         "0000",
         "0101",
         5,
         {"1;E;I;235;[CFOP:0000 - Cod.Cla.:0101];000000123"}},
        {"grupo 09 com 0000", "1102", "MG", "0000", "0902", 7, {}},
        {"grupo 01 com 5301", "1102", "SP", "5301", "0101", 7, {}},
    };
    for (const Caso& caso : casos) {
        CenarioItem c(caso.referencia, caso.uf, "21");
        // Hoje sets the scenario's clock. For SP at reference 1102, the month decides between
        // warning 233 in May 2012 and error 235 in July 2012.
        c.portas.Hoje = {2012, caso.mesDoRelogio, 15, 9, 0, 0};
        EXPECT_EQ(c.Valida(c.Item({{CampoItem::Cfop, caso.cfop}, {CampoItem::Classificacao, caso.classificacao}})),
                  caso.esperadas)
            << caso.nome;
        // A warning is counted only when the single expected line has 'A' as its third byte:
        // "1;A;I;233;..." gives 1, while an error line or no line gives 0.
        EXPECT_EQ(c.ctx.QuantidadeAdvertencias, caso.esperadas.size() == 1 && caso.esperadas[0][2] == 'A' ? 1 : 0)
            << caso.nome;
    }

    // From 1701 the mismatch is always an error (values that satisfy the 0000 value rules).
    CenarioItem c("1703");
    // Reference 1703 with the clock still in May shows that the reference, not the clock, makes
    // this an error.
    c.portas.Hoje = {2012, 5, 15, 9, 0, 0};
    EXPECT_EQ(c.Valida(c.Item({{CampoItem::Cfop, "0000"},
                               {CampoItem::BaseIcms, Valor(0)},
                               {CampoItem::ValorIcms, Valor(0)},
                               {CampoItem::Outros, Valor(1000)},
                               {CampoItem::Aliquota, "0000"}})),
              Linhas{"1;E;I;235;[CFOP:0000 - Cod.Cla.:0101];000000123"});
}

TEST(ClassificacaoItem, DirecaoDoCfopEIsencao)
{
    struct Caso
    {
        const char* nome;
        const char* modelo;
        bool saida;
        CenarioItem::Campos campos;
        Linhas esperadas;
    };
    // Exemption type 01 is refused on energy (247) but accepted on communication, as is 99; 08 and
    // blanks are refused there (246).
    const Caso casos[] = {
        {"entrada em volume de saida", "21", true, {{CampoItem::Cfop, "1102"}}, {"1;E;I;236;[1102];000000123"}},
        {"saida em volume de entrada", "21", false, {{CampoItem::Cfop, "5102"}}, {"1;E;I;237;[5102];000000123"}},
        {"saida em volume de saida", "21", true, {{CampoItem::Cfop, "5102"}}, {}},
        {"isencao 01 em energia",
         "06",
         true,
         {{CampoItem::Classificacao, "0601"}, {CampoItem::TipoIsencao, "01"}},
         {"1;E;I;247;[01];000000123"}},
        {"isencao 01 em comunicacao", "21", true, {{CampoItem::TipoIsencao, "01"}}, {}},
        {"isencao 99 em comunicacao", "21", true, {{CampoItem::TipoIsencao, "99"}}, {}},
        {"isencao 08 em comunicacao", "21", true, {{CampoItem::TipoIsencao, "08"}}, {"1;E;I;246;[08];000000123"}},
        {"isencao em branco em comunicacao",
         "22",
         true,
         {{CampoItem::TipoIsencao, "  "}},
         {"1;E;I;246;[  ];000000123"}},
    };
    for (const Caso& caso : casos) {
        // The fourth argument sets the volume's direction: 1102 is refused in an outgoing volume
        // (236), and 5102 in an incoming one (237).
        CenarioItem c("1703", "MG", caso.modelo, caso.saida);
        EXPECT_EQ(c.Valida(c.Item(caso.campos)), caso.esperadas) << caso.nome;
    }
    // CFOP "0000" names no direction.
    for (const bool saida : {true, false}) {
        // Only the direction varies here; with 0801 and values that meet the 0000 rules, neither
        // direction gives a finding.
        CenarioItem c("1703", "MG", "21", saida);
        EXPECT_EQ(c.Valida(c.Item({{CampoItem::Cfop, "0000"},
                                   {CampoItem::Classificacao, "0801"},
                                   {CampoItem::BaseIcms, Valor(0)},
                                   {CampoItem::ValorIcms, Valor(0)},
                                   {CampoItem::Outros, Valor(1000)},
                                   {CampoItem::Aliquota, "0000"}})),
                  Linhas{});
    }
}

} // namespace tessarin
