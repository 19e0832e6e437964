#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace tessarin {

// Whole-field tests eight characters at a time. A record has a few dozen fields of eight to fourteen digits
// or blanks, tested several times each, and a test of one character at a time was a large part of a record's
// checks. Fields are read only inside their own bounds (the last eight overlap the ones before when the width
// is not a multiple of eight), so a field at the very start or end of a buffer is safe.
namespace oito {

inline constexpr bool Disponivel = std::endian::native == std::endian::little;

inline std::uint64_t Carrega(const char* p)
{
    std::uint64_t palavra;
    std::memcpy(&palavra, p, sizeof palavra);
    return palavra;
}

constexpr std::uint64_t Repete(char c)
{
    return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}

// Each of the eight bytes is '0' to '9': its high half is 3, and adding 6 leaves it 3 (a carry out of a byte
// only comes from a byte that already fails).
inline bool SoAlgarismos(std::uint64_t palavra)
{
    constexpr std::uint64_t Alta = 0xF0F0F0F0F0F0F0F0ULL;
    return ((palavra & Alta) | (((palavra + Repete(6)) & Alta) >> 4)) == Repete(0x33);
}

// The same test on four bytes, for the codes of four to seven characters (CFOP, classification, rates).
inline bool QuatroAlgarismos(const char* p)
{
    std::uint32_t palavra;
    std::memcpy(&palavra, p, sizeof palavra);
    constexpr std::uint32_t Alta = 0xF0F0F0F0U;
    return ((palavra & Alta) | (((palavra + 0x06060606U) & Alta) >> 4)) == 0x33333333U;
}

// The value of eight digit values (0 to 9 each, '0' already taken off), the first one in the lowest byte
// (the text's order on a little-endian machine).
inline std::uint64_t ValorDeDigitos(std::uint64_t palavra)
{
    palavra = palavra * 10 + (palavra >> 8);
    constexpr std::uint64_t Mascara = 0x000000FF000000FFULL;
    constexpr std::uint64_t Pesos1 = 100 + (1000000ULL << 32);
    constexpr std::uint64_t Pesos2 = 1 + (10000ULL << 32);
    return (((palavra & Mascara) * Pesos1) + (((palavra >> 16) & Mascara) * Pesos2)) >> 32;
}

// The value of eight digits as written.
inline std::uint64_t Valor(std::uint64_t palavra)
{
    return ValorDeDigitos(palavra - Repete('0'));
}

inline constexpr std::uint64_t Potencias[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

} // namespace oito

// Every character of the text is `c` (true for the empty text).
constexpr bool SoCaractere(std::string_view texto, char c)
{
    if (!std::is_constant_evaluated() && oito::Disponivel && texto.size() >= 8) {
        const std::uint64_t esperado = oito::Repete(c);
        const char* p = texto.data();
        const std::size_t n = texto.size();
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (oito::Carrega(p + i) != esperado) {
                return false;
            }
        }
        return oito::Carrega(p + n - 8) == esperado;
    }
    for (const char x : texto) {
        if (x != c) {
            return false;
        }
    }
    return true;
}

// Every character of the text is a digit (true for the empty text).
constexpr bool TodosAlgarismos(std::string_view texto)
{
    if (!std::is_constant_evaluated() && oito::Disponivel && texto.size() >= 8) {
        const char* p = texto.data();
        const std::size_t n = texto.size();
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (!oito::SoAlgarismos(oito::Carrega(p + i))) {
                return false;
            }
        }
        return oito::SoAlgarismos(oito::Carrega(p + n - 8));
    }
    if (!std::is_constant_evaluated() && texto.size() >= 4) {
        return oito::QuatroAlgarismos(texto.data()) && oito::QuatroAlgarismos(texto.data() + texto.size() - 4);
    }
    for (const char c : texto) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The value of a text of digits only, at most eighteen of them (TodosAlgarismos already holds).
constexpr std::int64_t ValorAlgarismos(std::string_view algarismos)
{
    std::uint64_t valor = 0;
    std::size_t i = 0;
    const std::size_t n = algarismos.size();
    if (!std::is_constant_evaluated() && oito::Disponivel && n >= 8) {
        const char* p = algarismos.data();
        for (; i + 8 <= n; i += 8) {
            valor = valor * 100000000ULL + oito::Valor(oito::Carrega(p + i));
        }
        const std::size_t resto = n - i;
        if (resto > 0) {
            // The last eight characters, those already counted turned into leading zeros.
            const std::uint64_t jaContados = (std::uint64_t{1} << (8 * (8 - resto))) - 1;
            const std::uint64_t palavra = (oito::Carrega(p + n - 8) & ~jaContados) | (oito::Repete('0') & jaContados);
            valor = valor * oito::Potencias[resto] + oito::Valor(palavra);
        }
        return static_cast<std::int64_t>(valor);
    }
    for (; i < n; ++i) {
        valor = valor * 10 + static_cast<std::uint64_t>(algarismos[i] - '0');
    }
    return static_cast<std::int64_t>(valor);
}

// Nine to sixteen digits (the width of nearly every value and quantity field): true with their value, false
// when any character is not a digit. The last eight characters overlap the first eight; the overlap is made
// zeros before the second word is valued.
inline bool NoveADezesseisAlgarismos(std::string_view texto, std::int64_t& valor)
{
    if constexpr (!oito::Disponivel) {
        // The word order below is a little-endian machine's.
        if (!TodosAlgarismos(texto)) {
            return false;
        }
        valor = ValorAlgarismos(texto);
        return true;
    }
    const std::size_t n = texto.size();
    const std::uint64_t primeiros = oito::Carrega(texto.data());
    const std::uint64_t ultimos = oito::Carrega(texto.data() + n - 8);
    if (!oito::SoAlgarismos(primeiros) || !oito::SoAlgarismos(ultimos)) {
        return false;
    }
    const unsigned repetidos = static_cast<unsigned>(8 * (16 - n));
    const std::uint64_t resto = ((ultimos - oito::Repete('0')) >> repetidos) << repetidos;
    valor = static_cast<std::int64_t>(oito::Valor(primeiros) * oito::Potencias[n - 8] + oito::ValorDeDigitos(resto));
    return true;
}

// Two fields hold the same characters. The Item and Destinatario records repeat a dozen of their Mestre's
// fields, two to fifteen characters wide, compared on every record: up to sixteen characters are compared
// as two overlapping words of each instead of through a call.
inline bool MesmoTexto(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    const char* x = a.data();
    const char* y = b.data();
    const auto iguais = [x, y, n]<typename Palavra>(Palavra) {
        Palavra x0, y0, x1, y1;
        std::memcpy(&x0, x, sizeof(Palavra));
        std::memcpy(&y0, y, sizeof(Palavra));
        std::memcpy(&x1, x + n - sizeof(Palavra), sizeof(Palavra));
        std::memcpy(&y1, y + n - sizeof(Palavra), sizeof(Palavra));
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    };
    if (n >= 8) {
        return n <= 16 ? iguais(std::uint64_t{}) : std::memcmp(x, y, n) == 0;
    }
    if (n >= 4) {
        return iguais(std::uint32_t{});
    }
    if (n >= 2) {
        return iguais(std::uint16_t{});
    }
    return n == 0 || *x == *y;
}

} // namespace tessarin
