/*
 * Builds the version and status texts from the version constants and splits the UF list for the
 * drop-down.
 */
#include "principal/TextosPrincipal.h"

#include "dados/ListasCodigos.h"
#include "dados/Texto1252.h"

namespace tessarin {

std::string LinhaStatus(const Instante& hoje, std::string_view referenciaMaxima)
{
    std::string linha = ParaWin1252("  Versão ") + VersaoComPonto() + " - " + std::string(DataVersao);
    if (referenciaMaxima != "9912") {
        linha += ParaWin1252("     [Referência máxima = ") + std::string(referenciaMaxima) + "]";
    }
    linha += ParaWin1252("  [ hoje é ") + DataDDMMAAAA(hoje) + "]";
    return linha;
}

std::string RotuloVersao(bool comData)
{
    std::string rotulo = ParaWin1252("Versão ") + VersaoComPonto();
    if (comData) {
        rotulo += " - " + std::string(DataVersao);
    }
    return rotulo;
}

std::vector<std::string> UfsIdentificacao()
{
    std::vector<std::string> ufs;
    const std::string_view lista = ListaUfs;
    // Splits ListaUfs on "%"; a trailing "%" adds no empty entry, since the loop ends once inicio
    // reaches the size. Example: "AC%AL%EX" gives AC and AL.
    for (std::size_t inicio = 0; inicio < lista.size();) {
        auto fim = lista.find('%', inicio);
        if (fim == std::string_view::npos) {
            fim = lista.size();
        }
        const auto uf = lista.substr(inicio, fim - inicio);
        if (uf != "EX") {
            ufs.emplace_back(uf);
        }
        inicio = fim + 1;
    }
    return ufs;
}

} // namespace tessarin
