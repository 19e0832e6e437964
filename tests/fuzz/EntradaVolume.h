#pragma once

#include "validacao/GeradorVolume.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessarin::fuzz {

// The volumes the whole-run target starts from: the generations and kinds the golden runs use.
inline ParametrosVolume ParametrosDaEscolha(std::uint8_t escolha)
{
    static const struct
    {
        const char *Referencia, *Uf, *Modelo;
    } opcoes[] = {{"1103", "RJ", "06"}, {"1505", "RS", "22"}, {"1701", "SP", "21"}, {"1612", "DF", "06"}};
    const auto& o = opcoes[escolha % 4];
    ParametrosVolume p;
    p.Referencia = o.Referencia;
    p.Uf = o.Uf;
    p.Modelo = o.Modelo;
    return p;
}

// One input of the whole-run target: a choice byte, the Mestre and Item files' lengths (16 bits each, little
// endian), then the three files' bytes one after the other (the Destinatario file takes the rest).
struct EntradaVolume
{
    std::uint8_t Escolha = 0;
    std::string_view Mestre, Item, Destinatario;
};

inline EntradaVolume LeEntradaVolume(const std::uint8_t* dados, std::size_t tamanho)
{
    EntradaVolume e;
    if (tamanho < 5) {
        return e;
    }
    e.Escolha = dados[0];
    const std::size_t m = dados[1] | (std::size_t{dados[2]} << 8);
    const std::size_t i = dados[3] | (std::size_t{dados[4]} << 8);
    std::string_view resto(reinterpret_cast<const char*>(dados) + 5, tamanho - 5);
    e.Mestre = resto.substr(0, m);
    resto.remove_prefix(e.Mestre.size());
    e.Item = resto.substr(0, i);
    resto.remove_prefix(e.Item.size());
    e.Destinatario = resto;
    return e;
}

inline std::string EscreveEntradaVolume(std::uint8_t escolha, const std::string& mestre, const std::string& item,
                                        const std::string& destinatario)
{
    std::string s(1, static_cast<char>(escolha));
    for (const std::size_t n : {mestre.size(), item.size()}) {
        s += static_cast<char>(n & 0xff);
        s += static_cast<char>((n >> 8) & 0xff);
    }
    return s + mestre + item + destinatario;
}

} // namespace tessarin::fuzz
