#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessarin {

// Substring membership in a "%"-separated code list ("6" and "%" are in "01%06"); the empty value is in
// no list. Files already accepted were judged with this very test, so every list keeps its meaning.
bool ConstaNaLista(std::string_view valor, std::string_view lista);

// A code list whose text is fixed at compile time, answering the same question as ConstaNaLista on its
// text. Fields of one to four digits, and of one or two capital letters or blanks (states, situations,
// indicators) — almost every value the record checks ask about — are answered from a table of every run of
// that kind and width in the text, which is the substring test itself worked out in advance; any other value
// ("%", small letters, longer) goes to the substring test. It is still its text for everyone who reads the
// list as one.
class ListaCodigos : public std::string_view
{
public:
    // Built only at compile time: the table is a few thousand steps of work no run should pay for.
    consteval ListaCodigos(const char* texto) : ListaCodigos(std::string_view(texto)) {}
    consteval ListaCodigos(std::string_view texto) : std::string_view(texto)
    {
        for (std::size_t largura = 1; largura <= LarguraMaxima; ++largura) {
            for (std::size_t i = 0; i + largura <= texto.size(); ++i) {
                const int indice = Indice(texto.substr(i, largura));
                if (indice >= 0) {
                    bits_[static_cast<std::size_t>(indice) / 64] |= std::uint64_t{1} << (indice % 64);
                }
            }
        }
    }

    // Found only for a ListaCodigos argument, so a plain text list still goes to the substring test.
    friend bool ConstaNaLista(std::string_view valor, const ListaCodigos& lista) { return lista.Contem(valor); }

    bool Contem(std::string_view valor) const { return Contem(Chave(valor)); }

    // A value read once for asking several lists about it (a classification against a dozen lists).
    struct Chave
    {
        constexpr explicit Chave(std::string_view v) : Valor(v), Indice(ListaCodigos::Indice(v)) {}
        std::string_view Valor;
        int Indice;
    };

    bool Contem(const Chave& chave) const
    {
        if (chave.Indice < 0) {
            // As a plain text, or the call would come back here.
            return ConstaNaLista(chave.Valor, static_cast<std::string_view>(*this));
        }
        return (bits_[static_cast<std::size_t>(chave.Indice) / 64] >> (chave.Indice % 64)) & 1U;
    }

private:
    static constexpr std::size_t LarguraMaxima = 4;
    // Each width has its own range of bits: width w starts after the 10 + 100 + ... values of the shorter
    // ones, so "1" and "01" never share a bit. The 27 + 27 * 27 runs of capital letters and blanks follow.
    static constexpr int BitsAlgarismos = 10 + 100 + 1000 + 10000;
    static constexpr std::size_t TotalBits = BitsAlgarismos + 27 + 27 * 27;

    // The bit of a digit-only value of width 1 to 4 or of a value of one or two capital letters and blanks,
    // or -1 for any other value.
    static constexpr int Indice(std::string_view valor)
    {
        if (valor.empty() || valor.size() > LarguraMaxima) {
            return -1;
        }
        int numero = 0;
        for (const char c : valor) {
            if (c < '0' || c > '9') {
                return IndiceLetras(valor);
            }
            numero = numero * 10 + (c - '0');
        }
        constexpr std::array<int, LarguraMaxima + 1> inicio = {0, 0, 10, 110, 1110};
        return inicio[valor.size()] + numero;
    }

    static constexpr int IndiceLetras(std::string_view valor)
    {
        if (valor.size() > 2) {
            return -1;
        }
        int numero = 0;
        for (const char c : valor) {
            const int simbolo = c == ' ' ? 0 : (c >= 'A' && c <= 'Z' ? c - 'A' + 1 : -1);
            if (simbolo < 0) {
                return -1;
            }
            numero = numero * 27 + simbolo;
        }
        return BitsAlgarismos + (valor.size() == 1 ? 0 : 27) + numero;
    }

    std::array<std::uint64_t, (TotalBits + 63) / 64> bits_{};
};

} // namespace tessarin
