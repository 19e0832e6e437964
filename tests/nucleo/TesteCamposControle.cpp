#include "controle/CamposControle.h"
#include "controle/RegistroControle.h"

#include <gtest/gtest.h>

namespace tessarin {

// The field table is what both the writer and the reader trust: in each format its fields must follow one
// another without gap or overlap, from position 1 to the record's last byte, at the widths of the layout.
TEST(CamposControle, CamposCobremORegistroSemFolgaNemSobreposicao)
{
    for (const FormatoControle f : {FormatoControle::Curto, FormatoControle::Longo}) {
        SCOPED_TRACE(f == FormatoControle::Curto ? "curto" : "longo");
        int proximo = 1;
        for (const CampoControle& c : CamposControle()) {
            EXPECT_EQ(&CampoDoControle(c.Numero), &c);
            if (!c.Existe(f)) {
                EXPECT_TRUE(c.Numero >= 50 && c.Numero <= 56) << "field " << c.Numero;
                continue;
            }
            EXPECT_EQ(c.Inicio(f), proximo) << "field " << c.Numero;
            proximo = c.Inicio(f) + c.Largura(f);
        }
        EXPECT_EQ(static_cast<std::size_t>(proximo - 1), TamanhoRegistroControle(f));
    }
    EXPECT_EQ(ExtensaoAssinada(FormatoControle::Curto), 741u);
    EXPECT_EQ(ExtensaoAssinada(FormatoControle::Longo), 1239u);
    EXPECT_EQ(ExtensaoAutenticada(FormatoControle::Curto), 765u);
    EXPECT_EQ(ExtensaoAutenticada(FormatoControle::Longo), 1303u);
    EXPECT_EQ(FormatoDaReferencia("1612"), FormatoControle::Curto);
    EXPECT_EQ(FormatoDaReferencia("1701"), FormatoControle::Longo);
}

TEST(CamposControle, NomeDoPacoteEIdentificacaoDoVolume)
{
    struct Caso
    {
        const char* nome;
        const char* mestre;
        const char* pacote;
        const char* identificacao;
    };
    const Caso casos[] = {
        {"normal", "SP11222333000181220011701N01M.001", "SP_11222333000181_1701_22_001_N01_001.ZIP", "170122001001N01"},
        // A one-letter series keeps its blanks in the volume's identification and shows them as "_".
        {"série de uma letra", "SP1122233300018122A  1703S02M.E01", "SP_11222333000181_1703_22_A___S02_E01.ZIP",
         "170322A  E01S02"},
        {"minúsculas", "sp1122233300018121abc1701n01m.001", "SP_11222333000181_1701_21_ABC_N01_001.ZIP",
         "170121abc001n01"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(NomePacote(c.mestre), c.pacote) << c.nome;
        EXPECT_EQ(IdentificacaoVolume(c.mestre), c.identificacao) << c.nome;
    }
}

} // namespace tessarin
