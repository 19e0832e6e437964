/*
 * Tests the catalogue of findings: the stored table of 225 rows, how each row's fixed columns are
 * sliced, lookup by code as text or as a number, and the rewrite of the 43 rows whose field and
 * positions depend on the layout generation. Static asserts tie the codes a check may report to
 * the table's row count when the program compiles. Each test either reads the shared stored
 * catalogue or builds its own CatalogoOcorrencias and rewrites it. A default-built catalogue holds
 * the stored rows, and the tests require that a rewrite changes only the instance it is called on.
 */
#include "dados/CatalogoOcorrencias.h"
#include "dados/CodigoOcorrencia.h"
#include "dados/Texto1252.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessarin {

// The codes a check may report are checked against the catalogue's own table when the program compiles.
static_assert(CodigosDoCatalogo.size() == CatalogoOcorrencias::QuantidadeLinhas);
// 101 and 427 are the first and last rows, so membership holds at both ends of the table.
static_assert(ConstaNoCatalogo(136) && ConstaNoCatalogo(101) && ConstaNoCatalogo(427));
// 1360 is refused although its first three digits are 136, and so are zero and the negative of a
// listed code.
static_assert(!ConstaNoCatalogo(1360) && !ConstaNoCatalogo(0) && !ConstaNoCatalogo(-136));
// A CodigoOcorrencia keeps the number it was built with, and a default-built one tests false.
static_assert(CodigoOcorrencia{136}.Numero() == 136 && !CodigoOcorrencia{});

namespace {

// The rows whose field and positions follow the layout generation.
std::set<std::string> CodigosPorGeracao()
{
    std::set<std::string> codigos;
    // Both ends of each range count, giving 1 + 5 + 17 + 2 + 5 + 10 + 3 = 43 codes, the number the
    // rewrite test asserts.
    const int faixas[][2] = {{136, 136}, {139, 143}, {216, 232}, {249, 250}, {252, 256}, {312, 321}, {327, 329}};
    for (const auto& faixa : faixas) {
        for (int c = faixa[0]; c <= faixa[1]; ++c) {
            // The codes are kept as text so that they compare directly with a row's Codigo().
            codigos.insert(std::to_string(c));
        }
    }
    return codigos;
}

std::string TextoDe(const CatalogoOcorrencias& catalogo, std::string_view codigo)
{
    const auto* linha = catalogo.Procura(codigo);
    // A code with no row gives a marker text instead of a null dereference, so a failed lookup
    // shows up in the assertion message.
    return linha ? linha->Texto() : "(ausente)";
}

} // namespace

TEST(CatalogoOcorrencias, Tem225CodigosUnicosEmOrdemComColunasSeparadasPorBrancos)
{
    const auto& catalogo = CatalogoOcorrencias::Armazenado();
    // ASSERT stops the test on a wrong count, so catalogo[224] below is only read when there are
    // 225 rows.
    ASSERT_EQ(catalogo.Quantidade(), 225);
    EXPECT_EQ(catalogo[0].Codigo(), "101");
    EXPECT_EQ(catalogo[224].Codigo(), "427");
    std::set<std::string_view> codigos;
    for (int i = 0; i < catalogo.Quantidade(); ++i) {
        const auto& linha = catalogo[i];
        SCOPED_TRACE(linha.Texto());
        codigos.insert(linha.Codigo());
        // Indice must give back the row's own position, so lookup and order agree for every code.
        EXPECT_EQ(catalogo.Indice(linha.Codigo()), i);
        // More than 21 bytes ensures that column 21 and at least one byte of description exist
        // before the loop below indexes them.
        ASSERT_GT(linha.Texto().size(), 21u);
        for (std::size_t coluna : {4, 6, 8, 11, 21}) {
            // Columns are 1-based: in "101 A M 01   1 a  14 ..." bytes 4, 6, 8, 11 and 21 are the
            // blanks after the code, type, file, field and positions.
            EXPECT_EQ(linha.Texto()[coluna - 1], ' ') << "coluna " << coluna;
        }
    }
    // 225 distinct codes over 225 rows means that no code repeats.
    EXPECT_EQ(codigos.size(), 225u);
}

TEST(CatalogoOcorrencias, LinhasArmazenadasByteAByte)
{
    const auto& catalogo = CatalogoOcorrencias::Armazenado();
    // One row spelled in Windows-1252 bytes, so the table is not checked only against the same conversion.
    EXPECT_EQ(TextoDe(catalogo, "101"), "101 A M 01   1 a  14 CNPJ/CPF n\xE3o num\xE9rico");

    // Rows 401 to 423 pad the field and position columns, and for some rows the file column, with
    // blanks, so their descriptions still start at byte 22.
    const struct
    {
        const char* codigo;
        const char* texto; // UTF-8
    } casos[] = {
        {"136", "136 E M 22 223 a 254 Código Autenticação Digital do registro do arquivo mestre inválido"},
        {"231", "231 E I 29 223 a 254 Código de Autenticação Digital do registro do arquivo Item inválido"},
        {"234", "234 E I 00   1 a 256 Registro de item órfão não pertence a nenhum mestre"},
        {"249", "249 E I 19 145 a 155 Campo Desconto/Redutores deve conter zeros a partir da referência 1701"},
        {"341", "341 E D 06 114 a 128 Complemento do endereço: não pode iniciar com espaço em branco"},
        {"401", "401 E                Quantidade de Registros do arquivo item menor que quantidade de registro do "
                "arquivo mestre"},
        {"417", "417 E                Número da 1ª Nota Fiscal do arquivo mestre inválido"},
        {"420", "420 E M              Registro Mestre com caracteres inválidos ( posições 0 a 31 da tabela ASCII)"},
        {"423", "423 E I              Total, BC, Isentas, Outros e ICMS devem ter todos o mesmo sinal: positivo ou "
                "negativo"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(TextoDe(catalogo, caso.codigo), ParaWin1252(caso.texto)) << caso.codigo;
    }
}

TEST(CatalogoOcorrencias, ColunasComoORelatorAsFatia)
{
    const auto& catalogo = CatalogoOcorrencias::Armazenado();
    const auto* l101 = catalogo.Procura("101");
    ASSERT_NE(l101, nullptr);
    EXPECT_EQ(l101->Tipo(), "A");
    // Erro follows the type column: "A" gives false here, and "E" gives true for 423 below.
    EXPECT_FALSE(l101->Erro());
    EXPECT_EQ(l101->Arquivo(), "M");
    EXPECT_EQ(l101->Campo(), "01");
    // Posicoes keeps its padding, nine bytes from column 12 to 20, so the slice has a fixed width
    // and is not trimmed.
    EXPECT_EQ(l101->Posicoes(), "  1 a  14");
    EXPECT_EQ(l101->Descricao(), "CNPJ/CPF n\xE3o num\xE9rico");

    // A finding without field or positions still shows their blanks.
    const auto* l423 = catalogo.Procura("423");
    ASSERT_NE(l423, nullptr);
    EXPECT_TRUE(l423->Erro());
    EXPECT_EQ(l423->Arquivo(), "I");
    EXPECT_EQ(l423->Campo(), "  ");
    EXPECT_EQ(l423->Posicoes(), "         ");
    EXPECT_EQ(l423->Descricao(),
              "Total, BC, Isentas, Outros e ICMS devem ter todos o mesmo sinal: positivo ou negativo");

    const auto* l412 = catalogo.Procura("412");
    ASSERT_NE(l412, nullptr);
    // Row 412 has no file letter, so Arquivo returns the single blank of that column.
    EXPECT_EQ(l412->Arquivo(), " ");
}

TEST(CatalogoOcorrencias, CodigoAusenteOuMalFormadoNaoTemLinha)
{
    const auto& catalogo = CatalogoOcorrencias::Armazenado();
    // The list covers a gap inside the range (196), codes just below and just above it (100, 428),
    // all zeros and all nines, wrong lengths, a letter, a leading blank and the empty string.
    for (const char* codigo : {"196", "100", "000", "999", "428", "12", "1010", "a01", " 01", ""}) {
        EXPECT_EQ(catalogo.Indice(codigo), -1) << '"' << codigo << '"';
        EXPECT_EQ(catalogo.Procura(codigo), nullptr) << '"' << codigo << '"';
    }
    // The numeric overload refuses negatives and four-digit numbers, just as it refuses codes
    // missing from the table.
    EXPECT_EQ(catalogo.Indice(-1), -1);
    EXPECT_EQ(catalogo.Indice(1000), -1);
    EXPECT_EQ(catalogo.Indice(196), -1);
    // The ends of the table map to the first and last index.
    EXPECT_EQ(catalogo.Indice(101), 0);
    EXPECT_EQ(catalogo.Indice(427), 224);
}

TEST(CatalogoOcorrencias, ReescreveAsLinhasDeCadaGeracao)
{
    // 136 moves in every generation. 231 keeps V01's field and positions in V02, and in V03 both
    // change and its description loses "de".
    const struct
    {
        GeracaoLayout geracao;
        const char* codigo;
        const char* texto; // UTF-8
    } casos[] = {
        {GeracaoLayout::V01, "136",
         "136 E M 22 223 a 254 Código Autenticação Digital do registro do arquivo mestre inválido"},
        {GeracaoLayout::V02, "136",
         "136 E M 22 227 a 258 Código Autenticação Digital do registro do arquivo mestre inválido"},
        {GeracaoLayout::V03, "136",
         "136 E M 36 394 a 425 Código Autenticação Digital do registro do arquivo mestre inválido"},
        {GeracaoLayout::V01, "231",
         "231 E I 29 223 a 254 Código de Autenticação Digital do registro do arquivo Item inválido"},
        {GeracaoLayout::V02, "231",
         "231 E I 29 223 a 254 Código de Autenticação Digital do registro do arquivo Item inválido"},
        {GeracaoLayout::V03, "231",
         "231 E I 38 300 a 331 Código Autenticação Digital do registro do arquivo Item inválido"},
        {GeracaoLayout::V01, "249",
         "249 E I 19 143 a 153 Campo Desconto/Redutores deve conter zeros a partir da referência 1701"},
        {GeracaoLayout::V02, "142",
         "142 E M 23 222 a 226 Brancos com valor inválido diferente de brancos, ES, NI ou BC para NFCEE modelo 06"},
        {GeracaoLayout::V03, "227", "227 E I 26 215 a 215 Situação do item inválido (deve ser S ou N)"},
        {GeracaoLayout::V03, "315",
         "315 E D 22 288 a 289 Final do registro com seqüência inválida (diferente de CR + LF)"},
    };
    for (const auto& caso : casos) {
        // Each case gets a fresh catalogue, so each expectation shows a single rewrite.
        CatalogoOcorrencias catalogo;
        catalogo.ReescreveParaGeracao(caso.geracao);
        EXPECT_EQ(TextoDe(catalogo, caso.codigo), ParaWin1252(caso.texto))
            << caso.codigo << " em " << TextoGeracao(caso.geracao);
    }
}

TEST(CatalogoOcorrencias, ReescritaMudaSoAsColunasDoLocalDas43Linhas)
{
    const auto& armazenado = CatalogoOcorrencias::Armazenado();
    const auto porGeracao = CodigosPorGeracao();
    // This checks the helper itself, so that a mistyped range fails here instead of loosening the
    // checks below.
    ASSERT_EQ(porGeracao.size(), 43u);

    CatalogoOcorrencias v01;
    v01.ReescreveParaGeracao(GeracaoLayout::V01);
    for (auto geracao : {GeracaoLayout::V02, GeracaoLayout::V03}) {
        CatalogoOcorrencias catalogo;
        catalogo.ReescreveParaGeracao(geracao);
        // Rows are compared by index across catalogues, which only works while a rewrite keeps
        // every row in its place.
        for (int i = 0; i < catalogo.Quantidade(); ++i) {
            const std::string& texto = catalogo[i].Texto();
            const std::string& original = armazenado[i].Texto();
            const std::string codigo(catalogo[i].Codigo());
            SCOPED_TRACE(codigo + " em " + std::string(TextoGeracao(geracao)));
            // Outside the 43 rows, neither generation nor V01 may touch the stored text.
            if (!porGeracao.count(codigo)) {
                EXPECT_EQ(texto, original);
                EXPECT_EQ(v01[i].Texto(), original);
                continue;
            }
            // Bytes 0 to 7 hold the code, type and file and their blanks; no rewrite may change
            // them.
            EXPECT_EQ(texto.substr(0, 8), original.substr(0, 8));
            // 231 in V03 is the one row whose description also changes, as the previous test's
            // cases show.
            if (!(codigo == "231" && geracao == GeracaoLayout::V03)) {
                // From byte 20, the blank before the description, the text must equal the stored
                // one.
                EXPECT_EQ(texto.substr(20), original.substr(20));
            }
            // Every one of the 43 rows sits elsewhere in "v_03" than in "v_01".
            if (geracao == GeracaoLayout::V03) {
                // Bytes 8 to 19 are the field, a blank and the positions. V02 is not held to
                // differ here, since 231 keeps V01's values in V02.
                EXPECT_NE(texto.substr(8, 12), v01[i].Texto().substr(8, 12));
            }
        }
    }
}

TEST(CatalogoOcorrencias, CadaExecucaoTemSuaCopiaEReescreverDeNovoEExato)
{
    CatalogoOcorrencias execucao;
    execucao.ReescreveParaGeracao(GeracaoLayout::V03);
    CatalogoOcorrencias outra;
    // A catalogue built after another one was rewritten still holds the stored text.
    EXPECT_EQ(TextoDe(outra, "231"), TextoDe(CatalogoOcorrencias::Armazenado(), "231"));
    EXPECT_NE(TextoDe(execucao, "231"), TextoDe(outra, "231"));

    // A later run of another generation leaves nothing of the earlier one behind.
    CatalogoOcorrencias direto;
    direto.ReescreveParaGeracao(GeracaoLayout::V01);
    // Rewriting to V03 and then to V01 must give, row by row, the same text as rewriting to V01
    // once.
    execucao.ReescreveParaGeracao(GeracaoLayout::V01);
    for (int i = 0; i < direto.Quantidade(); ++i) {
        EXPECT_EQ(execucao[i].Texto(), direto[i].Texto());
    }
}

} // namespace tessarin
