#pragma once

#include <string_view>

namespace tessarin {

// Small tests over raw field slices shared by the Mestre checks; none allocates.
namespace texto_campo {

// Empty after trimming blanks at both ends.
bool EmBranco(std::string_view campo);
std::string_view Apara(std::string_view campo);
std::string_view AparaDireita(std::string_view campo);
// The field without "/", ".", "-" and blanks: nothing left, or only zeros.
bool DespidoSoZeros(std::string_view campo);
// The same stripped text: not empty and only digits.
bool DespidoSoAlgarismos(std::string_view campo);
// Equality and substring search with ASCII letters upper-cased on the field's side only (the other side
// is given in upper case).
bool IgualMaiusculas(std::string_view campo, std::string_view maiusculas);
bool ContemMaiusculas(std::string_view campo, std::string_view maiusculas);
char Maiuscula(char c);

} // namespace texto_campo

} // namespace tessarin
