#include "registros/Resultado.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace tessarin {
namespace {

Resultado<int> Metade(int n)
{
    if (n % 2 != 0) {
        return Falha("Não foi possível dividir [" + std::to_string(n) + "]: ímpar.", "ímpar");
    }
    return n / 2;
}

TEST(Resultado, ValorOuFalhaComMensagemEMotivo)
{
    const auto certo = Metade(8);
    ASSERT_TRUE(certo);
    EXPECT_EQ(*certo, 4);
    EXPECT_EQ(certo, 4);
    EXPECT_NE(certo, 5);
    EXPECT_EQ(certo.Mensagem(), "");

    const auto errado = Metade(7);
    ASSERT_FALSE(errado);
    EXPECT_NE(errado, 3); // a failure equals no value
    EXPECT_EQ(errado.Mensagem(), "Não foi possível dividir [7]: ímpar.");
    EXPECT_EQ(errado.Erro().Motivo(), "ímpar");
    EXPECT_THROW(static_cast<void>(errado.Valor()), std::bad_variant_access);
    EXPECT_EQ(errado, Metade(7));
    EXPECT_NE(errado, Metade(9));

    // Without a reason apart, the reason is the whole message.
    EXPECT_EQ(Falha("sem motivo").Motivo(), "sem motivo");
}

TEST(Resultado, VazioESucessoEOValorSaiPorMovimento)
{
    const Resultado<void> feito;
    EXPECT_TRUE(feito);
    EXPECT_EQ(feito.Mensagem(), "");
    Resultado<void> falhou = Falha("Não foi possível gravar o arquivo [x]: disco cheio.");
    EXPECT_FALSE(falhou);
    EXPECT_EQ(falhou.Mensagem(), "Não foi possível gravar o arquivo [x]: disco cheio.");
    falhou = {};
    EXPECT_TRUE(falhou);

    // A value that can only move (a buffer, an open resource) is given back whole.
    Resultado<std::unique_ptr<int>> r = std::make_unique<int>(42);
    const std::unique_ptr<int> tomado = std::move(r).Valor();
    ASSERT_NE(tomado, nullptr);
    EXPECT_EQ(*tomado, 42);
}

} // namespace
} // namespace tessarin
