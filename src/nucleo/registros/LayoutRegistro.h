#pragma once

#include "dados/GeracaoLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tessarin {

// The fields of the three record kinds, by name. The names, numbers and positions of each generation are
// declared once, in the .def tables beside this header; code names a field, never its number or offset.
enum class CampoMestre : std::uint8_t {
#define CAMPO(nome, ...) nome,
#include "registros/CamposMestre.def"
#undef CAMPO
};

enum class CampoItem : std::uint8_t {
#define CAMPO(nome, ...) nome,
#include "registros/CamposItem.def"
#undef CAMPO
};

enum class CampoDestinatario : std::uint8_t {
#define CAMPO(nome, ...) nome,
#include "registros/CamposDestinatario.def"
#undef CAMPO
};

// Where one field sits in one generation: its number as the catalogue shows it, its 1-based first
// position and its width. A generation without the field gives zeros.
struct PosicaoCampo
{
    std::uint8_t Numero = 0;
    std::uint16_t Inicio = 0;
    std::uint16_t Tamanho = 0;

    constexpr bool Existe() const { return Tamanho != 0; }
    constexpr int Fim() const { return Inicio + Tamanho - 1; }
    // The field's raw slice of a record, nothing trimmed; shorter or empty when the record does not reach
    // that far, empty when the generation has no such field.
    constexpr std::string_view De(std::string_view registro) const
    {
        // Cut by hand: substr would test again what the line below has just tested. A field taken a few
        // dozen times per record makes the difference show.
        const std::size_t inicio = static_cast<std::size_t>(Inicio) - 1;
        if (Tamanho == 0 || inicio >= registro.size()) {
            return {};
        }
        return {registro.data() + inicio, std::min<std::size_t>(Tamanho, registro.size() - inicio)};
    }
};

// The .def tables as written: one line per field name, its place in each of the three generations.
namespace tabelas {

struct LinhaCampo
{
    std::array<PosicaoCampo, 3> PorGeracao;
};

#define CAMPO(nome, n1, i1, t1, n2, i2, t2, n3, i3, t3) {{{{n1, i1, t1}, {n2, i2, t2}, {n3, i3, t3}}}},
inline constexpr LinhaCampo LinhasMestre[] = {
#include "registros/CamposMestre.def"
};
inline constexpr LinhaCampo LinhasItem[] = {
#include "registros/CamposItem.def"
};
inline constexpr LinhaCampo LinhasDestinatario[] = {
#include "registros/CamposDestinatario.def"
};
#undef CAMPO

} // namespace tabelas

template <typename Campo> inline constexpr std::size_t QuantidadeCampos = 0;
template <> inline constexpr std::size_t QuantidadeCampos<CampoMestre> = std::size(tabelas::LinhasMestre);
template <> inline constexpr std::size_t QuantidadeCampos<CampoItem> = std::size(tabelas::LinhasItem);
template <> inline constexpr std::size_t QuantidadeCampos<CampoDestinatario> = std::size(tabelas::LinhasDestinatario);

// One record kind in one generation: every field's place, looked up by name in constant time, and the
// record length (CR LF included).
template <typename Campo> struct LayoutRegistro
{
    std::array<PosicaoCampo, QuantidadeCampos<Campo>> Posicoes;
    int Tamanho;
    // Each field's 0-based offset, 0 for a field the generation lacks (its width is 0): a record known to
    // reach Tamanho is cut at these without a test per field.
    std::array<std::uint16_t, QuantidadeCampos<Campo>> Deslocamentos;

    constexpr const PosicaoCampo& operator[](Campo campo) const { return Posicoes[static_cast<std::size_t>(campo)]; }
    constexpr std::string_view De(std::string_view registro, Campo campo) const { return (*this)[campo].De(registro); }

    // The field that carries a number in this generation, for texts that name fields as the catalogue does;
    // nullptr when there is none.
    constexpr const PosicaoCampo* PorNumero(int numero) const
    {
        for (const PosicaoCampo& p : Posicoes) {
            if (p.Existe() && p.Numero == numero) {
                return &p;
            }
        }
        return nullptr;
    }
};

// One record's fields for the checks that read most of them, several more than once. A record that reaches
// its layout's length (nearly every one: the layouts tile the record) is cut at the precomputed offsets
// without testing each field against the record's end; a shorter one is cut as De cuts it.
template <typename Campo> class CamposRegistro
{
public:
    CamposRegistro(const LayoutRegistro<Campo>& layout, std::string_view registro)
        : layout_(layout), registro_(registro), inteiro_(registro.size() >= static_cast<std::size_t>(layout.Tamanho))
    {
    }

    std::string_view operator[](Campo campo) const
    {
        const auto i = static_cast<std::size_t>(campo);
        if (inteiro_) {
            return {registro_.data() + layout_.Deslocamentos[i], layout_.Posicoes[i].Tamanho};
        }
        return layout_.Posicoes[i].De(registro_);
    }

private:
    const LayoutRegistro<Campo>& layout_;
    std::string_view registro_;
    bool inteiro_;
};

namespace tabelas {

template <typename Campo, std::size_t N>
constexpr std::array<LayoutRegistro<Campo>, 3> Monta(const LinhaCampo (&linhas)[N],
                                                     int ComprimentosRegistro::*comprimento)
{
    std::array<LayoutRegistro<Campo>, 3> layouts{};
    for (const GeracaoLayout g : {GeracaoLayout::V01, GeracaoLayout::V02, GeracaoLayout::V03}) {
        const auto i = static_cast<std::size_t>(g);
        for (std::size_t c = 0; c < N; ++c) {
            const PosicaoCampo& p = linhas[c].PorGeracao[i];
            layouts[i].Posicoes[c] = p;
            layouts[i].Deslocamentos[c] = static_cast<std::uint16_t>(p.Existe() ? p.Inicio - 1 : 0);
        }
        layouts[i].Tamanho = ComprimentosDaGeracao(g).*comprimento;
    }
    return layouts;
}

inline constexpr auto Mestre = Monta<CampoMestre>(LinhasMestre, &ComprimentosRegistro::Mestre);
inline constexpr auto Item = Monta<CampoItem>(LinhasItem, &ComprimentosRegistro::Item);
inline constexpr auto Destinatario = Monta<CampoDestinatario>(LinhasDestinatario, &ComprimentosRegistro::Destinatario);

} // namespace tabelas

constexpr const LayoutRegistro<CampoMestre>& LayoutMestre(GeracaoLayout g)
{
    return tabelas::Mestre[static_cast<std::size_t>(g)];
}
constexpr const LayoutRegistro<CampoItem>& LayoutItem(GeracaoLayout g)
{
    return tabelas::Item[static_cast<std::size_t>(g)];
}
constexpr const LayoutRegistro<CampoDestinatario>& LayoutDestinatario(GeracaoLayout g)
{
    return tabelas::Destinatario[static_cast<std::size_t>(g)];
}

} // namespace tessarin
