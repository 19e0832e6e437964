/*
 * Checks the fixed texts of the main screen: the status line with version and date, with and
 * without the maximum reference bracket; the About version label with and without its date; and
 * the states offered for identification, 27 sorted abbreviations without EX. The functions return
 * Windows-1252 text, so results are converted with ParaUtf8 before comparing.
 */
#include "dados/Texto1252.h"
#include "principal/TextosPrincipal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessarin {

TEST(TextosPrincipal, LinhaStatusComESemReferenciaMaxima)
{
    // The status line takes today's date from the given instant, so the expected text does not
    // depend on the clock.
    const Instante hoje{2026, 3, 7, 9, 30, 0};
    EXPECT_EQ(ParaUtf8(LinhaStatus(hoje)),
              "  Versão 3.00b - 02/03/2017     [Referência máxima = 1702]  [ hoje é 07/03/2026]");
    // A build without a maximum reference leaves out the whole bracket, blanks before it included.
    EXPECT_EQ(ParaUtf8(LinhaStatus(hoje, "9912")), "  Versão 3.00b - 02/03/2017  [ hoje é 07/03/2026]");
}

TEST(TextosPrincipal, RotuloVersaoDoSobre)
{
    EXPECT_EQ(ParaUtf8(RotuloVersao(true)), "Versão 3.00b - 02/03/2017");
    EXPECT_EQ(ParaUtf8(RotuloVersao(false)), "Versão 3.00b");
}

TEST(TextosPrincipal, UfsDaIdentificacao)
{
    const auto ufs = UfsIdentificacao();
    ASSERT_EQ(ufs.size(), 27u);
    EXPECT_EQ(ufs.front(), "AC");
    EXPECT_EQ(ufs.back(), "TO");
    EXPECT_TRUE(std::is_sorted(ufs.begin(), ufs.end()));
    EXPECT_EQ(std::count(ufs.begin(), ufs.end(), "EX"), 0);
    EXPECT_EQ(std::count(ufs.begin(), ufs.end(), "SP"), 1);
}

} // namespace tessarin
