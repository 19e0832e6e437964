#include "controle/AssinaturaControle.h"

#include "registros/Md5.h"
#include "registros/TextoCampo.h"

namespace tessarin {

namespace {

// The signature key (ChaveAssinatura): six pieces that only meet inside AssinaturaValidador. Changing any
// of them makes every control file written before the change fail its verification.
constexpr std::string_view P1 = "7t7XYj5d";
constexpr std::string_view P2 = "wI1SMfI7";
constexpr std::string_view P3 = "?$AMg~*r";
constexpr std::string_view P4 = "kZx%-kQo";
constexpr std::string_view P5 = "*8&m_qTQuN_eM#*3hW@ZbWeQp&V1J3&Fq0&50xTO";
constexpr std::string_view P6 = "hbkXSEg-@Zn^*1Szy0Dn^v=RoaTYftX3";
static_assert(P1.size() == 8 && P2.size() == 8 && P3.size() == 8 && P4.size() == 8);
static_assert(P5.size() == 40 && P6.size() == 32);

// Md5Hex is upper case already; the callers' inputs may not be. Hexadecimal digits are ASCII, so the
// fields' one upper case serves.
std::string Maiusculas(std::string_view texto)
{
    std::string r(texto);
    for (char& c : r) {
        c = Maiuscula(c);
    }
    return r;
}

} // namespace

std::string CodigoControle(std::string_view versao, std::string_view digestMestre, std::string_view digestItem,
                           std::string_view digestDestinatario)
{
    const auto caractere = [&](std::size_t i) { return i < versao.size() ? versao[i] : ' '; };
    std::string texto;
    texto.reserve(99);
    texto += caractere(2);
    texto += Maiusculas(digestMestre);
    texto += caractere(1);
    texto += Maiusculas(digestItem);
    texto += caractere(0);
    texto += Maiusculas(digestDestinatario);
    const std::string hex = Md5Hex(Md5Texto(texto));
    // Characters 7, 11, 13, 17, 19 and 23.
    return {hex[6], hex[10], hex[12], hex[16], hex[18], hex[22]};
}

std::string AssinaturaValidador(std::string_view parteAssinada)
{
    const std::string d = Md5Hex(Md5Texto(parteAssinada));
    std::string texto;
    texto.reserve(P1.size() * 4 + P5.size() + P6.size() + d.size());
    texto += P5;
    texto += P1;
    texto += d.substr(22, 10); // characters 23-32
    texto += P2;
    texto += d.substr(0, 6); // 1-6
    texto += P3;
    texto += d.substr(15, 7); // 16-22
    texto += P4;
    texto += d.substr(6, 9); // 7-15
    texto += P6;
    return Md5Hex(Md5Texto(texto)).substr(0, 24);
}

} // namespace tessarin
