#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarin {

// Formatting of counts, amounts and fixed-width texts for the list, the log, the closing summary, the
// control file and the receipt. Grouping is Brazilian: "." for thousands, "," for decimals.
//
// The text forms take a decimal text (the program's own counts and amounts) and use its nearest whole
// value, half away from zero; a text that is no number is returned as it came, padded. The int64 and
// double forms are for hot paths and give the same results without going through a text.
std::string FormataQuantidade(std::string_view inteiro);
std::string FormataQuantidade(std::int64_t quantidade);
std::string FormataQuantidadeLargura(std::string_view inteiro, int largura);
std::string FormataQuantidadeLargura(std::int64_t quantidade, int largura);
std::string FormataValor(std::string_view centesimos);
std::string FormataValor(double centesimos);
// Nearest whole value, zero-padded to the width; a negative one is "-" and its digits padded to width - 1.
std::string ZerosAEsquerda(int largura, double numero);
std::string AlinhaDireita(std::string_view texto, int largura);
std::string AlinhaEsquerda(std::string_view texto, int largura);
// What follows the last "\" or "/"; a bare name is returned whole.
std::string NomeSemCaminho(std::string_view caminho);

} // namespace tessarin
