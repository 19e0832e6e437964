#pragma once

#include "registros/Resultado.h"

#include "dados/ListaCodigos.h"
#include "registros/TextoCampo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarin {

// Pure tests over single-byte (Windows-1252) field slices, shared by every record check, the file-name
// check, the control file, the receipt and the identification (the formatting functions are in
// FormatacaoCampo.h). None of them fails: a bad text gives the negative answer or a message. Positions in comments are
// 1-based.

// --- Value tests ---
// True when the text is not a whole number (optional "+" or "-", digits, within int64). Sets `numero`
// only when it answers false. No allocation: it runs on every numeric field of every record.
bool NaoNumerico(std::string_view texto, std::int64_t& numero);
// True when the text is one to eighteen digits and nothing else, with `numero` set to its value. Nearly
// every numeric field is such a text, and it passes NaoNumerico (with the same number), SoAlgarismos and
// InteiroComSinal alike: a check that asks two of those tries this single pass first.
inline bool AlgarismosCurtos(std::string_view texto, std::int64_t& numero)
{
    if (oito::Disponivel && texto.size() >= 9 && texto.size() <= 16) {
        return NoveADezesseisAlgarismos(texto, numero);
    }
    if (texto.empty() || texto.size() > 18 || !TodosAlgarismos(texto)) {
        return false;
    }
    numero = ValorAlgarismos(texto);
    return true;
}
inline bool SoAlgarismos(std::string_view texto)
{
    return !texto.empty() && TodosAlgarismos(texto);
}
inline bool SoZeros(std::string_view texto)
{
    return SoCaractere(texto, '0');
}
bool NumeroSemZeroInicial(std::string_view texto);
bool TerminalValido(std::string_view texto);
// A "-" only in front, then at least one digit and nothing else.
inline bool InteiroComSinal(std::string_view texto)
{
    if (!texto.empty() && texto.front() == '-') {
        texto.remove_prefix(1);
    }
    return SoAlgarismos(texto);
}
// Eight digits AAAAMMDD, a real date between the years (texts, both included); 29 February only in the
// years 2004 to 2096 divisible by four.
bool DataValida(std::string_view data, std::string_view anoMinimo, std::string_view anoMaximo);
// A value or quantity field of the volume files read as a whole number: any text NaoNumerico accepts,
// and from reference 1701 only digits after an optional "-" (a "+" is refused there). Sets `valor` when
// it answers true. The Mestre and Item checks and the volume builder read their values this way.
inline bool InteiroDoCampo(std::string_view texto, bool de1701, std::int64_t& valor)
{
    return AlgarismosCurtos(texto, valor) || (!NaoNumerico(texto, valor) && (!de1701 || InteiroComSinal(texto)));
}
// CPF, CNPJ and IE-SP: exactly 11, 14 or 12 digits (CNPJ and IE may carry blanks around them and the
// separators "." "/" "-"), check digits right; fourteen or twelve zeros are refused.
bool CpfValido(std::string_view texto);
bool CnpjValido(std::string_view texto);
bool IeSpValida(std::string_view texto);
bool TelefoneIdentificacaoValido(std::string_view texto);
// Passes, or fails with one message about the characters of a short identifier (the message joins a
// finding's text).
Resultado<void> TextoValido(std::string_view texto);
// Passes, or fails with the first failing rule's message for the 30-character reference to a substituted
// document.
Resultado<void> ReferenciaSubstituido(std::string_view referencia, std::string_view dataEmissaoSubstituto,
                                      std::string_view chaveSubstituto, std::string_view anoMinimo,
                                      std::string_view ufVolume);

// --- Auxiliary ---
std::string RemoveSeparadores(std::string_view texto);
char DigitoModulo11(std::string_view algarismos);
std::string FormataTelefone(std::string_view texto);

} // namespace tessarin
