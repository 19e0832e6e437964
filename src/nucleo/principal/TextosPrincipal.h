#pragma once

#include "dados/Versao.h"
#include "relato/Portas.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// The texts the main window and the about box compose from the version constants and the clock, built here
// so that every window shows them the same way and the tests can read them on any date. Windows-1252.

// The status line of the main window. The maximum reference is left out when it is "9912", the largest
// reference there can be: a build without a limit has nothing to announce.
std::string LinhaStatus(const Instante& hoje, std::string_view referenciaMaxima = ReferenciaMaxima);

// The about box's version label: with the version's date when the box is first created, without it once the
// box has been shown.
std::string RotuloVersao(bool comData);

// The UF drop-down of the identification: the 27 states in alphabetical order ("EX", abroad, is a customer's
// state, never the taxpayer's).
std::vector<std::string> UfsIdentificacao();

} // namespace tessarin
