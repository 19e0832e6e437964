/*
 * Trimming, blank tests, digit tests and ASCII-only case-insensitive comparison over field views.
 * Each result is either a flag or a view into the caller's text, so the caller's buffer must
 * outlive any view returned.
 */
#include "checagens/CamposMestre.h"


namespace tessarin {

namespace texto_campo {

namespace {

// These are the four characters the stripped tests skip, so "00.000-000" counts as only zeros.
bool Separador(char c)
{
    return c == '/' || c == '.' || c == '-' || c == ' ';
}

} // namespace

std::string_view Apara(std::string_view campo)
{
    const auto inicio = campo.find_first_not_of(' ');
    if (inicio == std::string_view::npos) {
        return {};
    }
    // Example: "  AB " gives a start of 2 and a last non-blank of 3, so substr(2, 2) is "AB". A
    // field of only blanks gives an empty view.
    return campo.substr(inicio, campo.find_last_not_of(' ') - inicio + 1);
}

std::string_view AparaDireita(std::string_view campo)
{
    const auto fim = campo.find_last_not_of(' ');
    return fim == std::string_view::npos ? std::string_view{} : campo.substr(0, fim + 1);
}

bool EmBranco(std::string_view campo)
{
    return campo.find_first_not_of(' ') == std::string_view::npos;
}

bool DespidoSoZeros(std::string_view campo)
{
    for (const char c : campo) {
        if (!Separador(c) && c != '0') {
            return false;
        }
    }
    return true;
}

bool DespidoSoAlgarismos(std::string_view campo)
{
    // This stays false when the field holds nothing but separators, so "--" and "" are refused
    // here. DespidoSoZeros accepts both.
    bool algum = false;
    for (const char c : campo) {
        if (Separador(c)) {
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
        algum = true;
    }
    return algum;
}

char Maiuscula(char c)
{
    // Only a to z change; bytes outside ASCII, accented Windows-1252 letters among them, are
    // returned as they are.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IgualMaiusculas(std::string_view campo, std::string_view maiusculas)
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

bool ContemMaiusculas(std::string_view campo, std::string_view maiusculas)
{
    if (maiusculas.size() > campo.size()) {
        return false;
    }
    // A window of the searched length slides across the field; an empty search text matches at
    // position 0.
    for (std::size_t i = 0; i + maiusculas.size() <= campo.size(); ++i) {
        if (IgualMaiusculas(campo.substr(i, maiusculas.size()), maiusculas)) {
            return true;
        }
    }
    return false;
}

} // namespace texto_campo

} // namespace tessarin
