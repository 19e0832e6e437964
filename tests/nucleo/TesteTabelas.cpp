/*
 * Checks the built-in state and municipality tables: their sizes, order and per-state counts, code
 * lookups, which row is valid on a given date, and names stored as Windows-1252 bytes, with the
 * official name cut to 30 characters. Both tables are reached through Instancia. NomeValidoEm
 * turns a missing row into "(nenhuma)", so date lookups compare as plain strings.
 */
#include "dados/TabelaMunicipios.h"
#include "dados/TabelaUF.h"
#include "dados/Texto1252.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tessarin {

namespace {

const TabelaMunicipios& Municipios()
{
    return TabelaMunicipios::Instancia();
}

std::string NomeValidoEm(std::string_view codigo, std::string_view data)
{
    const LinhaMunicipio* linha = Municipios().ValidaEm(codigo, data);
    return linha ? std::string(linha->NomeOficial()) : std::string("(nenhuma)");
}

} // namespace

TEST(TabelaUF, OrdemECodigos)
{
    const TabelaUF& ufs = TabelaUF::Instancia();
    // 28 rows: one more than the 27 abbreviations UfsIdentificacao offers, since the table ends
    // with EX.
    ASSERT_EQ(ufs.Linhas().size(), 28u);
    const LinhaUF& primeira = ufs.Linhas().front();
    EXPECT_EQ(std::string(primeira.Codigo) + "|" + std::string(primeira.Sigla) + "|" + std::string(primeira.Nome),
              "11|RO|Rond\xF4nia");
    EXPECT_EQ(ufs.Linhas().back().Sigla, "EX");
    EXPECT_EQ(ufs.Linhas()[19].Nome, "S\xE3o Paulo");

    struct Caso
    {
        const char* Codigo;
        const char* Sigla; // nullptr: not in the table
    } casos[] = {{"11", "RO"},    {"35", "SP"},   {"53", "DF"},     {"99", "EX"},    {"34", nullptr},
                 {"00", nullptr}, {"1", nullptr}, {"110", nullptr}, {"1|", nullptr}, {"", nullptr}};
    for (const Caso& caso : casos) {
        const LinhaUF* linha = ufs.ProcuraCodigo(caso.Codigo);
        if (caso.Sigla) {
            ASSERT_NE(linha, nullptr) << caso.Codigo;
            EXPECT_EQ(linha->Sigla, caso.Sigla) << caso.Codigo;
            EXPECT_EQ(linha->Codigo, caso.Codigo);
        } else {
            EXPECT_EQ(linha, nullptr) << caso.Codigo;
        }
    }
}

TEST(TabelaMunicipios, LinhasPorEstadoEPeriodos)
{
    const auto linhas = Municipios().Linhas();
    // 5574 rows but 5571 distinct codes, so three rows are extra periods of codes already present.
    // 5563 rows keep the default period, which leaves 11 rows with their own start or end.
    ASSERT_EQ(linhas.size(), 5574u);

    std::map<std::string, int> porEstado;
    std::set<std::string_view> codigos;
    int periodoPadrao = 0;
    for (const LinhaMunicipio& linha : linhas) {
        ++porEstado[std::string(linha.SiglaUF)];
        codigos.insert(linha.Codigo);
        if (linha.Inicio == TabelaMunicipios::InicioPadrao && linha.Fim == TabelaMunicipios::FimPadrao) {
            ++periodoPadrao;
        }
    }
    const std::map<std::string, int> esperado = {
        {"AC", 22},  {"AL", 102}, {"AM", 62},  {"AP", 16},  {"BA", 417}, {"CE", 184}, {"DF", 1},
        {"ES", 78},  {"EX", 1},   {"GO", 246}, {"MA", 217}, {"MG", 853}, {"MS", 79},  {"MT", 141},
        {"PA", 144}, {"PB", 223}, {"PE", 185}, {"PI", 224}, {"PR", 399}, {"RJ", 92},  {"RN", 168},
        {"RO", 52},  {"RR", 15},  {"RS", 497}, {"SC", 295}, {"SE", 75},  {"SP", 647}, {"TO", 139}};
    EXPECT_EQ(porEstado, esperado); // an empty abbreviation here would be a code whose state is unknown
    EXPECT_EQ(codigos.size(), 5571u);
    EXPECT_EQ(periodoPadrao, 5563);

    const LinhaMunicipio& primeira = linhas.front();
    EXPECT_EQ(primeira.Codigo, "1100015");
    EXPECT_EQ(primeira.CodigoUF, "11");
    EXPECT_EQ(primeira.Nome, "Alta Floresta D'Oeste");
    const LinhaMunicipio& ultima = linhas.back();
    EXPECT_EQ(ultima.Codigo, "9999999");
    EXPECT_EQ(ultima.CodigoUF, "99");
    EXPECT_EQ(ultima.SiglaUF, "EX");
    EXPECT_EQ(ultima.Nome, "Exterior");
}

TEST(TabelaMunicipios, OrdenadaENomesEmWin1252)
{
    const auto linhas = Municipios().Linhas();
    // Rows are sorted by code, and rows sharing a code are sorted by period with no overlap: each
    // one must end before the next begins.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaMunicipio& linha = linhas[i];
        // The first two digits of a municipality code are its state code.
        EXPECT_EQ(linha.Codigo.substr(0, 2), linha.CodigoUF) << linha.Codigo;
        EXPECT_LE(linha.Inicio, linha.Fim) << linha.Codigo;
        // Three to 32 characters, one byte each; a "?" would be a character the conversion lost.
        EXPECT_GE(linha.Nome.size(), 3u) << linha.Codigo;
        EXPECT_LE(linha.Nome.size(), 32u) << linha.Codigo;
        EXPECT_EQ(linha.Nome.find('?'), std::string_view::npos) << linha.Codigo;
        if (i > 0) {
            const LinhaMunicipio& anterior = linhas[i - 1];
            const bool emOrdem =
                anterior.Codigo < linha.Codigo || (anterior.Codigo == linha.Codigo && anterior.Fim < linha.Inicio);
            EXPECT_TRUE(emOrdem) << anterior.Codigo << " / " << linha.Codigo;
        }
    }
    // LinhasDoCodigo returns the rows of one code; these two codes have accented names, so the
    // bytes compared are the table's own Windows-1252 text.
    EXPECT_EQ(Municipios().LinhasDoCodigo("4220000").front().Nome, "Balne\xE1rio Rinc\xE3o");
    EXPECT_EQ(Municipios().LinhasDoCodigo("5006275").front().Nome, "Para\xEDso das \xC1guas");
}

TEST(TabelaMunicipios, MunicipioValidoNaDataDeEmissao)
{
    // For a code with several rows, the row whose period contains the date is returned. Before the
    // first period or after a period ends, none is. For example, 3515004 changes name between
    // 20110906 and 20110907, and 1504752 has no row valid before 20130101. Input that is not eight
    // date digits or seven code digits finds nothing.
    struct Caso
    {
        const char* Codigo;
        const char* Data;
        std::string Nome; // "(nenhuma)": no row valid on that day
    } casos[] = {
        {"3515004", "20110906", "Embu"},
        {"3515004", "20110907", "Embu das Artes"},
        {"3515004", "20081231", "(nenhuma)"},
        {"1504752", "20120101", "(nenhuma)"},
        {"1504752", "20121231", "(nenhuma)"},
        {"1504752", "20130101", ParaWin1252("Mojuí dos Campos")},
        {"2410306", "20130113", "Presidente Juscelino"},
        {"2410306", "20130114", "Serra Caiada"},
        {"3530805", "20101014", "Moji Mirim"},
        {"3530805", "20101015", "Mogi Mirim"},
        {"5006275", "20091202", "(nenhuma)"},
        {"5006275", "20091203", ParaWin1252("Paraíso das Águas")},
        {"4212650", "20121231", "(nenhuma)"},
        {"5300108", "20170101", "Bras\xEDlia"},
        {"5300108", "99991231", "Bras\xEDlia"},
        // The last row of the table: the walk must stop at the end, not read past it.
        {"9999999", "20081231", "(nenhuma)"},
        {"9999999", "20090101", "Exterior"},
        {"3400000", "20170101", "(nenhuma)"},  // state 34 does not exist
        {"3515004", "00000000", "(nenhuma)"},  // eight zeros: before every period
        {"3515004", "2011090A", "(nenhuma)"},  // not a date
        {"3515004", "2011090", "(nenhuma)"},   // too short to be a date
        {"351500", "20170101", "(nenhuma)"},   // too short to be a code
        {"35150040", "20170101", "(nenhuma)"}, // too long
        {" 351500", "20170101", "(nenhuma)"},  // not digits
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(NomeValidoEm(caso.Codigo, caso.Data), caso.Nome) << caso.Codigo << " em " << caso.Data;
    }
    // Contem is true for 1504752 even though no row is valid on its 2012 dates, so it asks only
    // whether the code exists.
    EXPECT_EQ(Municipios().LinhasDoCodigo("3515004").size(), 2u);
    EXPECT_EQ(Municipios().LinhasDoCodigo("9999999").size(), 1u);
    EXPECT_TRUE(Municipios().Contem("1504752"));
    EXPECT_FALSE(Municipios().Contem("3515005"));
}

TEST(TabelaMunicipios, EstadoPeloCodigoENenhumCodigo34)
{
    const LinhaMunicipio* brasilia = Municipios().ValidaEm("5300108", "20170101");
    ASSERT_NE(brasilia, nullptr);
    // The state row found from the code's first two digits agrees with the abbreviation stored in
    // the municipality row.
    const LinhaUF* uf = TabelaUF::Instancia().ProcuraCodigo(brasilia->Codigo.substr(0, 2));
    ASSERT_NE(uf, nullptr);
    EXPECT_EQ(uf->Sigla, "DF");
    EXPECT_EQ(brasilia->SiglaUF, "DF");

    for (const LinhaMunicipio& linha : Municipios().Linhas()) {
        // No row uses state code 34, which TabelaUF also lacks.
        EXPECT_NE(linha.CodigoUF, "34") << linha.Codigo;
    }
    EXPECT_TRUE(Municipios().LinhasDoCodigo("3499999").empty());
}

TEST(TabelaMunicipios, NomeOficialCortadoEmTrintaCaracteres)
{
    // A record's name field is 30 wide, so it can only hold the start of the two longer names.
    struct Caso
    {
        const char* Codigo;
        const char* NomeUtf8;
    } casos[] = {{"5105507", "Vila Bela da Santíssima Trindade"}, {"2209658", "São Francisco de Assis do Piauí"}};
    for (const Caso& caso : casos) {
        // Nome holds the full converted name and NomeOficial only its first 30 bytes. A name of 30
        // or fewer, such as Embu das Artes, comes back whole.
        const std::string inteiro = ParaWin1252(caso.NomeUtf8);
        const LinhaMunicipio* linha = Municipios().ValidaEm(caso.Codigo, "20170101");
        ASSERT_NE(linha, nullptr) << caso.Codigo;
        EXPECT_EQ(linha->Nome, inteiro);
        EXPECT_EQ(linha->NomeOficial(), inteiro.substr(0, 30));
    }
    EXPECT_EQ(Municipios().ValidaEm("5105507", "20170101")->NomeOficial(), "Vila Bela da Sant\xEDssima Trinda");
    EXPECT_EQ(Municipios().ValidaEm("3515004", "20170101")->NomeOficial(), "Embu das Artes");
}

} // namespace tessarin
