#include "Dourado.h"
#include "ValoresReciboExemplo.h"

#include "controle/MontaRecibo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessarin::teste {
namespace {

// Widths by a fixed rule (20 canvas units per byte and point, 22 in bold), so that centring is exact to
// check by hand and the golden pages do not depend on any font installed.
class MedidaFixa : public MedidaTexto
{
public:
    int Largura(const FonteRecibo& fonte, std::string_view texto) const override
    {
        return static_cast<int>(texto.size()) * fonte.Tamanho * (fonte.Negrito ? 22 : 20);
    }
};

PaginaRecibo Monta(const ValoresRecibo& v, const DimensoesPagina& d = {})
{
    return MontaRecibo(v, d, MedidaFixa{});
}

std::vector<const ElementoPagina*> TextosCom(const PaginaRecibo& p, std::string_view utf8)
{
    const std::string procurado = ParaWin1252(utf8);
    std::vector<const ElementoPagina*> achados;
    for (const ElementoPagina& e : p.Elementos) {
        if (e.Tipo == TipoElemento::Texto && e.Texto.find(procurado) != std::string::npos) {
            achados.push_back(&e);
        }
    }
    return achados;
}

TEST(Recibo, EscalaDaPaginaEFatorDoDispositivo)
{
    const DimensoesPagina a4;
    EXPECT_EQ(Linhamm(a4, 297), 29700);
    EXPECT_EQ(Colunamm(a4, 25), 2500);
    EXPECT_EQ(Fator(a4, 10), 11); // 7920 / 7016 is the smaller ratio
    EXPECT_EQ(Fator(a4, 6), 6);
    EXPECT_EQ(Fator(a4, 13), 14);

    // A page that is not 210 × 297 in canvas units scales every position; a device much wider than high
    // makes the width ratio the smaller one.
    const DimensoesPagina outra{10500, 14850, 8000, 4000};
    EXPECT_EQ(Linhamm(outra, 5), 250);
    EXPECT_EQ(Colunamm(outra, 195), 9750);
    EXPECT_EQ(Fator(outra, 10), 14); // trunc(10 × 11520 / 8000)
    EXPECT_EQ(Fator(DimensoesPagina{21000, 29700, 0, 0}, 9), 9);
}

TEST(Recibo, CabecalhoPorUf)
{
    EXPECT_EQ(CabecalhoDaUf("SP").Governo, "Corvalia");
    EXPECT_EQ(CabecalhoDaUf("SP").Secretaria, "Morandel");
    EXPECT_EQ(CabecalhoDaUf("RN").Secretaria, ParaWin1252("Secretaria de Estado da Tributação"));
    EXPECT_EQ(CabecalhoDaUf("MS").Governo, "ESTADO DE MATO GROSSO DO SUL");
    EXPECT_EQ(CabecalhoDaUf("TO").Governo, "Governo do Estado do Tocantins");
    for (const char* fora : {"XX", "", "C ", "AC AL", "sp"}) {
        EXPECT_EQ(CabecalhoDaUf(fora).Governo, "     ") << fora;
        EXPECT_EQ(CabecalhoDaUf(fora).Secretaria, "     ") << fora;
    }
}

TEST(Recibo, CentraOsTextosDoCabecalhoPelaLarguraMedida)
{
    const PaginaRecibo p = Monta(ValoresExemplo(true, "SP", 0));
    // "Corvalia" in 12 → 13 points: 8 × 13 × 20 = 2080 wide, so x = 2500 + (17500 − 2080) / 2.
    const auto governo = TextosCom(p, "Corvalia");
    ASSERT_EQ(governo.size(), 1u);
    EXPECT_EQ(governo[0]->X1, 10210);
    EXPECT_EQ(governo[0]->Y1, 2200);
    // The title in 13 → 14 points, centred the same way.
    const auto titulo = TextosCom(p, "Recibo de Entrega de Arquivo");
    ASSERT_EQ(titulo.size(), 1u);
    EXPECT_EQ(titulo[0]->Fonte.Tamanho, 14);
    EXPECT_EQ(titulo[0]->X1, 2500 + (17500 - 51 * 14 * 20) / 2);
}

TEST(Recibo, AdvertenciasMarcamOQuartoQuadrado)
{
    const PaginaRecibo sem = Monta(ValoresExemplo(true, "SP", 0));
    const PaginaRecibo com = Monta(ValoresExemplo(true, "SP", 3));
    auto linhas = [](const PaginaRecibo& p) {
        return std::count_if(p.Elementos.begin(), p.Elementos.end(),
                             [](const ElementoPagina& e) { return e.Tipo == TipoElemento::Linha; });
    };
    EXPECT_EQ(linhas(sem), 2); // the two header rules only
    EXPECT_EQ(linhas(com), 4);
    EXPECT_TRUE(TextosCom(sem, "advertência").empty());
    const auto numero = TextosCom(com, " advertência(s)");
    ASSERT_EQ(numero.size(), 1u);
    EXPECT_EQ(numero[0]->Texto, ParaWin1252("3 advertência(s)"));
    EXPECT_TRUE(numero[0]->Fonte.Negrito);
    EXPECT_EQ(numero[0]->Fonte.TamanhoNominal, 11);
    // A count that is not above zero (a damaged field read as negative) draws nothing either.
    EXPECT_TRUE(TextosCom(Monta(ValoresExemplo(true, "SP", -2)), "advertência").empty());
}

TEST(Recibo, BlocoOmitidoDesenhaCaixasERotulosSemValores)
{
    ValoresRecibo v = ValoresExemplo(true, "SP", 0);
    const std::size_t completo = Monta(v).Elementos.size();
    v.Item = {};
    const PaginaRecibo p = Monta(v);
    // Count, name, digest, status, cancelled, two dates, two numbers and seven sums: 16 values fewer.
    EXPECT_EQ(p.Elementos.size(), completo - 16);
    EXPECT_EQ(TextosCom(p, "Qtde de Itens cancelados").size(), 1u);
    EXPECT_TRUE(TextosCom(p, "I.001").empty());
    EXPECT_EQ(TextosCom(p, "M.001").size(), 1u);
}

// The whole page, element by element, against tests/golden/recibo-<case>.pagina.txt.
struct CasoPagina
{
    const char* Nome;
    bool Longo;
    const char* Uf;
    std::int64_t Advertencias;
    bool SemItem;
};

void PrintTo(const CasoPagina& caso, std::ostream* saida)
{
    *saida << caso.Nome;
}

class PaginaDourada : public testing::TestWithParam<CasoPagina>
{
};

TEST_P(PaginaDourada, ConfereElementoPorElemento)
{
    const CasoPagina& caso = GetParam();
    ValoresRecibo v = ValoresExemplo(caso.Longo, caso.Uf, caso.Advertencias);
    if (caso.SemItem) {
        v.Item = {};
    }
    ConfereDourado(std::string("recibo-") + caso.Nome + ".pagina.txt", DescrevePagina(Monta(v)));
}

INSTANTIATE_TEST_SUITE_P(Recibo, PaginaDourada,
                         testing::Values(CasoPagina{"longo-sp-3-advertencias", true, "SP", 3, false},
                                         CasoPagina{"curto-rs-sem-advertencias", false, "RS", 0, false},
                                         CasoPagina{"uf-fora-da-lista", true, "EX", 0, false},
                                         CasoPagina{"sem-item", true, "SP", 0, true}),
                         [](const testing::TestParamInfo<CasoPagina>& info) {
                             std::string nome = info.param.Nome;
                             std::replace(nome.begin(), nome.end(), '-', '_');
                             return nome;
                         });

} // namespace
} // namespace tessarin::teste
