#pragma once

#include "registros/PalavrasCampo.h"

#include <cstddef>
#include <string_view>

namespace tessarin {

// The small tests on fixed-width field slices that every check shares. A blank is the space character;
// positions are 1-based, as the layouts write them. None allocates: they run on every field of every record.

// Empty, or nothing but blanks.
constexpr bool EmBranco(std::string_view campo)
{
    return SoCaractere(campo, ' ');
}

// Empty, or its first character a blank: a text field that does not start where it should.
constexpr bool ComecaComBranco(std::string_view campo)
{
    return campo.empty() || campo.front() == ' ';
}

// Filled in, but not from its first position: the left-aligned texts that carry a leading blank.
constexpr bool DesalinhadoAEsquerda(std::string_view campo)
{
    return !EmBranco(campo) && campo.front() == ' ';
}

// Without the blanks at both ends (or at one end only).
constexpr std::string_view Apara(std::string_view campo)
{
    const auto inicio = campo.find_first_not_of(' ');
    if (inicio == std::string_view::npos) {
        return {};
    }
    return campo.substr(inicio, campo.find_last_not_of(' ') - inicio + 1);
}

constexpr std::string_view AparaEsquerda(std::string_view campo)
{
    const auto inicio = campo.find_first_not_of(' ');
    return inicio == std::string_view::npos ? std::string_view{} : campo.substr(inicio);
}

constexpr std::string_view AparaDireita(std::string_view campo)
{
    const auto fim = campo.find_last_not_of(' ');
    return fim == std::string_view::npos ? std::string_view{} : campo.substr(0, fim + 1);
}

// `tamanho` characters from 1-based `posicao`, fewer where the text ends; empty when it ends before.
constexpr std::string_view Trecho(std::string_view texto, std::size_t posicao, std::size_t tamanho)
{
    return posicao >= 1 && posicao <= texto.size() ? texto.substr(posicao - 1, tamanho) : std::string_view{};
}

// The character at 1-based `posicao`, or NUL where the text ends before.
constexpr char Caractere(std::string_view texto, std::size_t posicao)
{
    return posicao >= 1 && posicao <= texto.size() ? texto[posicao - 1] : '\0';
}

// ASCII letters only: the fields' codes and words are unaccented.
constexpr char Maiuscula(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equality and substring search with the field's letters upper-cased (`maiusculas` is given in upper case).
constexpr bool IgualMaiusculas(std::string_view campo, std::string_view maiusculas)
{
    if (campo.size() != maiusculas.size()) {
        return false;
    }
    for (std::size_t i = 0; i < campo.size(); ++i) {
        if (Maiuscula(campo[i]) != maiusculas[i]) {
            return false;
        }
    }
    return true;
}

constexpr bool ContemMaiusculas(std::string_view campo, std::string_view maiusculas)
{
    for (std::size_t i = 0; i + maiusculas.size() <= campo.size(); ++i) {
        if (IgualMaiusculas(campo.substr(i, maiusculas.size()), maiusculas)) {
            return true;
        }
    }
    return false;
}

// What is left of a field once "/", ".", "-" and blanks are taken out, judged without building it: only
// zeros (nothing left counts as zeros), or only digits and at least one.
constexpr bool SeparadorOuBranco(char c)
{
    return c == '/' || c == '.' || c == '-' || c == ' ';
}

constexpr bool DespidoSoZeros(std::string_view campo)
{
    for (const char c : campo) {
        if (!SeparadorOuBranco(c) && c != '0') {
            return false;
        }
    }
    return true;
}

constexpr bool DespidoSoAlgarismos(std::string_view campo)
{
    bool algum = false;
    for (const char c : campo) {
        if (SeparadorOuBranco(c)) {
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
        algum = true;
    }
    return algum;
}

} // namespace tessarin
