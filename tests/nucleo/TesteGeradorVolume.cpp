/*
 * Builds synthetic volumes with GeradorVolume and checks them by reading the output back through
 * the record layouts of each layout generation. It never relies on how the builder assembles its
 * fields. Helper functions cut a file into fixed-size records, read a field by its number, parse
 * numeric fields and recompute the document code. The tests cover five generation/state/model
 * cases, file names, refused parameters, edits applied before or after the codes are computed, and
 * writing the three files to disk.
 */
#include "validacao/GeradorVolume.h"

#include "ResultadoImpresso.h"

#include "dados/Texto1252.h"
#include "registros/FormatacaoCampo.h"
#include "registros/LayoutRegistro.h"
#include "registros/Md5.h"
#include "registros/ValidadoresCampo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace tessarin {
namespace {

// Cuts a file into consecutive records of the given size. A trailing piece shorter than a record
// is kept as a last, short record. The views point into the caller's string, which must outlive
// them. The size must be positive or the loop never advances.
std::vector<std::string_view> Registros(std::string_view arquivo, int tamanho)
{
    std::vector<std::string_view> registros;
    for (std::size_t i = 0; i < arquivo.size(); i += static_cast<std::size_t>(tamanho)) {
        registros.push_back(arquivo.substr(i, static_cast<std::size_t>(tamanho)));
    }
    return registros;
}

template <typename Tipo>
std::string_view Campo(const LayoutRegistro<Tipo>& layout, std::string_view registro, int numero)
{
    // PorNumero's result is dereferenced without a check, so the number must exist in the layout.
    return layout.PorNumero(numero)->De(registro);
}

// Parses a numeric field, recording a test failure (showing the text) when it is not numeric.
std::int64_t Valor(std::string_view texto)
{
    std::int64_t v = 0;
    EXPECT_FALSE(NaoNumerico(texto, v)) << texto;
    return v;
}

// The document code rebuilt from the layout, independently of how the builder assembles it.
bool DocumentoConfere(const LayoutRegistro<CampoMestre>& m, std::string_view registro, GeracaoLayout g)
{
    // Concatenates fields 1, 12, 14, 15 and 16, plus 9 and 27 from V03 on: 59 characters, or 81
    // with the two extra fields. The result's MD5 must match field 13.
    std::string texto;
    for (int n : {1, 12, 14, 15, 16}) {
        texto += Campo(m, registro, n);
    }
    if (g == GeracaoLayout::V03) {
        texto += Campo(m, registro, 9);
        texto += Campo(m, registro, 27);
    }
    EXPECT_EQ(texto.size(), g == GeracaoLayout::V03 ? 81U : 59U);
    return Md5Confere(texto, Campo(m, registro, 13));
}

// One parameterised case. tamanhoNome is the expected length of the Mestre file name: 15 for
// V01/V02 and 33 for V03.
struct CasoVolume
{
    const char* nome;
    const char* referencia;
    const char* uf;
    const char* modelo;
    GeracaoLayout geracao;
    std::size_t tamanhoNome;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoVolume& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class GeradorVolumeGeracoes : public testing::TestWithParam<CasoVolume>
{
};

// Every record has its length, its CR LF and a code that verifies; the document code verifies; each Mestre
// points to its first item; the document values are the sums of its items; the copies agree.
TEST_P(GeradorVolumeGeracoes, VolumeValidoEConsistente)
{
    const CasoVolume& caso = GetParam();
    ParametrosVolume p;
    p.Referencia = caso.referencia;
    p.Uf = caso.uf;
    p.Modelo = caso.modelo;
    // Four documents of three items, numbered from 41.
    p.Documentos = 4;
    p.ItensPorDocumento = 3;
    p.PrimeiroNumero = 41;
    GeradorVolume gerador(p);
    // Document 2 gets a single item, so the Item file holds 3 + 3 + 1 + 3 = 10 records.
    gerador.DefineItensDocumento(2, 1);
    ASSERT_EQ(gerador.Geracao(), caso.geracao);
    const Resultado<ConteudoVolume> cGerado = gerador.Conteudo();
    ASSERT_TRUE(teste::Sucesso(cGerado));
    const ConteudoVolume& c = *cGerado;

    const LayoutRegistro m = LayoutMestre(caso.geracao);
    const LayoutRegistro it = LayoutItem(caso.geracao);
    const LayoutRegistro d = LayoutDestinatario(caso.geracao);
    ASSERT_EQ(c.Mestre.size(), 4U * static_cast<std::size_t>(m.Tamanho));
    ASSERT_EQ(c.Item.size(), 10U * static_cast<std::size_t>(it.Tamanho));
    ASSERT_EQ(c.Destinatario.size(), 4U * static_cast<std::size_t>(d.Tamanho));
    for (auto [arquivo, tamanho] :
         {std::pair{std::string_view(c.Mestre), m.Tamanho}, std::pair{std::string_view(c.Item), it.Tamanho},
          std::pair{std::string_view(c.Destinatario), d.Tamanho}}) {
        for (std::string_view r : Registros(arquivo, tamanho)) {
            // Every record ends in CR LF, with no CR or LF anywhere before it.
            EXPECT_EQ(r.substr(r.size() - 2), "\r\n");
            EXPECT_EQ(r.substr(0, r.size() - 2).find_first_of("\r\n"), std::string_view::npos);
            EXPECT_TRUE(CodigoRegistroConfere(r));
        }
    }

    const auto mestres = Registros(c.Mestre, m.Tamanho);
    const auto itens = Registros(c.Item, it.Tamanho);
    const auto destinatarios = Registros(c.Destinatario, d.Tamanho);
    // Field 21 is the 1-based index of the document's first item: documents 0 to 3 start at items
    // 1, 4, 7 and 8.
    std::int64_t esperadoItem = 1;
    for (std::size_t i = 0; i < mestres.size(); ++i) {
        const std::string_view r = mestres[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(DocumentoConfere(m, r, caso.geracao));
        EXPECT_EQ(Valor(Campo(m, r, 12)), 41 + static_cast<std::int64_t>(i));
        EXPECT_EQ(Campo(m, r, 20), caso.referencia);
        EXPECT_EQ(Campo(m, r, 9).substr(2, 4), caso.referencia);
        const std::int64_t primeiro = Valor(Campo(m, r, 21));
        EXPECT_EQ(primeiro, esperadoItem);
        // Matches the DefineItensDocumento call: document 2 has one item.
        const int quantos = i == 2 ? 1 : 3;
        std::int64_t total = 0, outros = 0;
        for (int k = 0; k < quantos; ++k) {
            const std::string_view item = itens[static_cast<std::size_t>(primeiro - 1 + k)];
            // Each item carries its document's number (Mestre field 12) and its own 1-based
            // position in the document.
            EXPECT_EQ(Campo(it, item, 9), Campo(m, r, 12));
            EXPECT_EQ(Valor(Campo(it, item, 11)), k + 1);
            // Item/Mestre field pairs that must hold the same text.
            for (auto [ci, cm] :
                 {std::pair{1, 1}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 9}, {7, 10}, {8, 11}, {27, 20}}) {
                EXPECT_EQ(Campo(it, item, ci), Campo(m, r, cm)) << "item " << ci;
            }
            EXPECT_EQ(Campo(it, item, 10), "0000");
            EXPECT_EQ(Campo(it, item, 14), "0801");
            // The document's totals must equal the sums of its items' field 18 and field 24.
            total += Valor(Campo(it, item, 18));
            outros += Valor(Campo(it, item, 24));
        }
        esperadoItem += quantos;
        EXPECT_EQ(Valor(Campo(m, r, 14)), total);
        EXPECT_EQ(Valor(Campo(m, r, 18)), outros);
        EXPECT_EQ(Valor(Campo(m, r, 16)), 0);
        // Field 1 holds a CPF from offset 3 on.
        EXPECT_TRUE(CpfValido(Campo(m, r, 1).substr(3)));

        const std::string_view dest = destinatarios[i];
        // Destinatario/Mestre field pairs that must hold the same text, including the shared first
        // 10 characters of Destinatario 13 and Mestre 22.
        for (auto [cd, cm] : {std::pair{1, 1}, {2, 2}, {3, 3}, {10, 4}, {12, 8}}) {
            EXPECT_EQ(Campo(d, dest, cd), Campo(m, r, cm)) << "destinatario " << cd;
        }
        EXPECT_EQ(Campo(d, dest, 13).substr(0, 10), Campo(m, r, 22).substr(0, 10));
        EXPECT_TRUE(TerminalValido(Campo(m, r, 22).substr(0, 10)));
        // Fields that exist only in the V03 layouts.
        if (caso.geracao == GeracaoLayout::V03) {
            EXPECT_EQ(Campo(m, r, 23), "2");
            EXPECT_EQ(Campo(m, r, 27), p.Cnpj);
            EXPECT_EQ(Campo(d, dest, 15), Campo(m, r, 9));
            EXPECT_EQ(Campo(d, dest, 18), Campo(m, r, 12));
        }
    }

    const NomesVolume nomes = gerador.Nomes();
    // Item and Destinatario names differ from Mestre only at the fifth character from the end. For
    // "SPU  1612NM.001" that is index 10, the 'M', giving "...NI.001" and "...ND.001".
    EXPECT_EQ(nomes.Mestre.size(), caso.tamanhoNome);
    EXPECT_EQ(nomes.Item, std::string(nomes.Mestre).replace(caso.tamanhoNome - 5, 1, "I"));
    EXPECT_EQ(nomes.Destinatario, std::string(nomes.Mestre).replace(caso.tamanhoNome - 5, 1, "D"));
}

// Test names come from each case's nome rather than an index.
INSTANTIATE_TEST_SUITE_P(Casos, GeradorVolumeGeracoes,
                         testing::Values(CasoVolume{"v01_SP_energia", "1106", "SP", "06", GeracaoLayout::V01, 15},
                                         CasoVolume{"v02_MG_comunicacao", "1207", "MG", "22", GeracaoLayout::V02, 15},
                                         CasoVolume{"v03_RJ_comunicacao", "1701", "RJ", "21", GeracaoLayout::V03, 33},
                                         CasoVolume{"v03_SP_gas", "1702", "SP", "01", GeracaoLayout::V03, 33},
                                         CasoVolume{"v03_SP_energia", "1701", "SP", "06", GeracaoLayout::V03, 33}),
                         [](const testing::TestParamInfo<CasoVolume>& info) { return info.param.nome; });

TEST(GeradorVolume, NomesEMunicipioPelaReferenciaEUf)
{
    ParametrosVolume p;
    p.Referencia = "1612";
    p.Serie = "U";
    // Default parameters with referência 1612 give the 15-character name; from 1701, with volume
    // E01, the 33-character one.
    EXPECT_EQ(GeradorVolume(p).Nomes().Mestre, "SPU  1612NM.001");
    p.Referencia = "1701";
    p.Volume = "E01";
    EXPECT_EQ(GeradorVolume(p).Nomes().Destinatario, "SP1122233300018122U  1701N01D.E01");

    // From 1701 the Destinatario carries the IBGE code of the municipality it names.
    for (auto [uf, codigo, nome] : {std::tuple{"SP", "3550308", "São Paulo"}, {"RJ", "3304557", "Rio de Janeiro"}}) {
        // p still carries referência 1701 from above, so the V03 Destinatario layout applies.
        p.Uf = uf;
        p.Documentos = 1;
        const Resultado<ConteudoVolume> cGerado = GeradorVolume(p).Conteudo();
        ASSERT_TRUE(teste::Sucesso(cGerado));
        const ConteudoVolume& c = *cGerado;
        const LayoutRegistro d = LayoutDestinatario(GeracaoLayout::V03);
        EXPECT_EQ(Campo(d, c.Destinatario, 19), codigo);
        // The municipality name is encoded in Windows-1252 and left-aligned in 30 characters.
        EXPECT_EQ(Campo(d, c.Destinatario, 9), AlinhaEsquerda(ParaWin1252(nome), 30));
    }
}

TEST(GeradorVolume, ParametrosInvalidosSaoRecusados)
{
    // Each entry spoils one parameter of an otherwise default set.
    const std::vector<void (*)(ParametrosVolume&)> estragos = {
        [](ParametrosVolume& p) { p.Referencia = "1713"; },
        [](ParametrosVolume& p) { p.Uf = "EX"; },
        [](ParametrosVolume& p) { p.Modelo = "07"; },
        [](ParametrosVolume& p) { p.Cnpj = "123"; },
        [](ParametrosVolume& p) { p.Serie = "ABCD"; },
        [](ParametrosVolume& p) { p.ItensPorDocumento = 991; },
        [](ParametrosVolume& p) { p.PrimeiroNumero = 999999999; },
    };
    for (std::size_t i = 0; i < estragos.size(); ++i) {
        ParametrosVolume p;
        estragos[i](p);
        const GeradorVolume g(p);
        EXPECT_FALSE(g.ParametrosValidos()) << i;
        EXPECT_FALSE(g.Conteudo()) << i;
        // Even writing to an existing temporary folder must fail: nothing is built from refused
        // parameters.
        EXPECT_FALSE(g.Grava(std::filesystem::temp_directory_path()).Ok()) << i;
    }
}

// A field changed before the codes keeps every code right, and an item value moves the document's sums;
// a given code or raw bytes after the codes break exactly what they touch.
TEST(GeradorVolume, AlteracoesCaemOndePedidas)
{
    ParametrosVolume p;
    p.Documentos = 3;
    p.ItensPorDocumento = 2;
    GeradorVolume g(p);
    const LayoutRegistro m = LayoutMestre(GeracaoLayout::V03);
    const LayoutRegistro it = LayoutItem(GeracaoLayout::V03);
    const LayoutRegistro d = LayoutDestinatario(GeracaoLayout::V03);
    const std::string codigo(32, 'A');
    // The Mestre layout has no field 38.
    EXPECT_FALSE(g.DefineCampoNumero(ArquivoVolume::Mestre, 0, 38, "X")); // no such field
    EXPECT_FALSE(g.DefineCampo(CampoMestre::Situacao, 0, "NN"));          // longer than the field
    // With two items per document, item indices 2 and 3 belong to document 1, so index 3 is its
    // second item.
    ASSERT_TRUE(g.DefineCampo(CampoItem::ValorTotal, 3, "00000099999"));  // document 1, second item
    // Item 2 is document 1's first item. A "+"-prefixed value is not a number from 1701, so it is
    // left out of document 1's Outros sum.
    ASSERT_TRUE(g.DefineCampo(CampoItem::Outros, 2, "+0000000001"));      // not a number from 1701
    ASSERT_TRUE(g.DefineCampo(CampoMestre::InscricaoEstadual, 0, "ISENTA"));
    // A code given for document 2 replaces the computed one; its document check fails while its
    // record code still verifies.
    ASSERT_TRUE(g.DefineCampo(CampoMestre::AutenticacaoDocumento, 2, codigo));
    ASSERT_TRUE(g.DefineCampo(CampoDestinatario::CodigoMunicipio, 1, "3304557"));
    // Byte offsets are 1-based (the "\r" at 50 lands at index 49). At Tamanho - 1, the two blanks
    // overwrite item 5's closing CR LF after its code was computed.
    g.CorrompeBytes(ArquivoVolume::Item, 5, it.Tamanho - 1, "  ");
    g.CorrompeBytes(ArquivoVolume::Destinatario, 2, 50, "\r");
    // Mestre record 1 becomes the 7 bytes "CURTO\r\n", so record 2 starts at Tamanho + 7.
    g.SubstituiRegistro(ArquivoVolume::Mestre, 1, "CURTO\r\n");
    g.AcrescentaLinha(ArquivoVolume::Item, "EXTRA\r\n");
    const Resultado<ConteudoVolume> cGerado = g.Conteudo();
    ASSERT_TRUE(teste::Sucesso(cGerado));
    const ConteudoVolume& c = *cGerado;

    const std::string_view m0 = std::string_view(c.Mestre).substr(0, static_cast<std::size_t>(m.Tamanho));
    // The value is left-aligned and padded to the field's 14 characters.
    EXPECT_EQ(Campo(m, m0, 2), "ISENTA        ");
    // A field changed before the codes leaves both codes verifying, since they are computed over
    // the new value.
    EXPECT_TRUE(CodigoRegistroConfere(m0));
    EXPECT_TRUE(DocumentoConfere(m, m0, GeracaoLayout::V03));

    EXPECT_EQ(c.Mestre.substr(static_cast<std::size_t>(m.Tamanho), 7), "CURTO\r\n");
    const std::string_view m2 = std::string_view(c.Mestre).substr(static_cast<std::size_t>(m.Tamanho) + 7);
    ASSERT_EQ(m2.size(), static_cast<std::size_t>(m.Tamanho));
    EXPECT_EQ(Campo(m, m2, 13), codigo);
    EXPECT_FALSE(DocumentoConfere(m, m2, GeracaoLayout::V03));
    EXPECT_TRUE(CodigoRegistroConfere(m2));

    // Only the six generated item records; the appended EXTRA line is excluded.
    const auto itens =
        Registros(std::string_view(c.Item).substr(0, 6U * static_cast<std::size_t>(it.Tamanho)), it.Tamanho);
    EXPECT_EQ(Campo(it, itens[3], 18), "00000099999");
    EXPECT_TRUE(CodigoRegistroConfere(itens[3]));
    EXPECT_EQ(Campo(it, itens[5], 39), "  ");
    // With its CR LF restored the record verifies, showing the blanks were written after the code.
    EXPECT_TRUE(CodigoRegistroConfere(std::string(itens[5].substr(0, itens[5].size() - 2)) + "\r\n"));
    EXPECT_EQ(c.Item.substr(c.Item.size() - 7), "EXTRA\r\n");

    // The document of record 1 was replaced, so its sums show in the hidden record's total: check through a
    // volume built the same way without the replacement.
    GeradorVolume semCurto(p);
    ASSERT_TRUE(semCurto.DefineCampo(CampoItem::ValorTotal, 3, "00000099999"));
    ASSERT_TRUE(semCurto.DefineCampo(CampoItem::Outros, 2, "+0000000001"));
    const Resultado<ConteudoVolume> c2Gerado = semCurto.Conteudo();
    ASSERT_TRUE(teste::Sucesso(c2Gerado));
    const ConteudoVolume& c2 = *c2Gerado;
    const auto mestres2 = Registros(c2.Mestre, m.Tamanho);
    const auto itens2 = Registros(c2.Item, it.Tamanho);
    // Document 1's total is its first item's value plus the 99999 set on its second item.
    EXPECT_EQ(Valor(Campo(m, mestres2[1], 14)), Valor(Campo(it, itens2[2], 18)) + 99999);
    // Outros equals the second item's value alone, as the "+" value of the first item is not
    // summed.
    EXPECT_EQ(Valor(Campo(m, mestres2[1], 18)), Valor(Campo(it, itens2[3], 24))); // "+..." left out
    EXPECT_TRUE(DocumentoConfere(m, mestres2[1], GeracaoLayout::V03));

    const auto dests = Registros(c.Destinatario, d.Tamanho);
    EXPECT_EQ(Campo(d, dests[1], 19), "3304557");
    EXPECT_TRUE(CodigoRegistroConfere(dests[1]));
    // The raw "\r" sits at index 49 and breaks that record's code.
    EXPECT_EQ(dests[2][49], '\r');
    EXPECT_FALSE(CodigoRegistroConfere(dests[2]));
}

TEST(GeradorVolume, GravaOsTresArquivosComoEmMemoria)
{
    ParametrosVolume p;
    p.Referencia = "1301";
    p.Documentos = 5;
    const GeradorVolume g(p);
    // The process id keeps folders of concurrent runs apart; leftovers from an earlier run are
    // removed first.
    const auto pasta = std::filesystem::temp_directory_path() / ("tessarin_gerador_" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    // Grava creates the missing "sub" folder itself.
    const Resultado<NomesVolume> gravado = g.Grava(pasta / "sub");
    ASSERT_TRUE(teste::Sucesso(gravado));
    const Resultado<ConteudoVolume> cGerado = g.Conteudo();
    ASSERT_TRUE(teste::Sucesso(cGerado));
    const ConteudoVolume& c = *cGerado;
    auto le = [&](const std::string& nome) {
        std::ifstream f(pasta / "sub" / nome, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    };
    EXPECT_EQ(le(gravado->Mestre), c.Mestre);
    EXPECT_EQ(le(gravado->Item), c.Item);
    EXPECT_EQ(le(gravado->Destinatario), c.Destinatario);

    // A folder that cannot be made is an error value, not an exception.
    std::ofstream(pasta / "arquivo") << "x";
    EXPECT_FALSE(g.Grava(pasta / "arquivo" / "dentro").Ok());
    // Removes everything the test wrote.
    std::filesystem::remove_all(pasta);
}

} // namespace
} // namespace tessarin
