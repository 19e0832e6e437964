#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tessarin {

// The control and identification file holds one fixed-width record in one of two formats, chosen by the
// volume's reference: 799 bytes below "1701" (15-character volume names), 1337 bytes from "1701" on.
enum class FormatoControle { Curto, Longo };

inline constexpr std::size_t TamanhoCurto = 799;
inline constexpr std::size_t TamanhoLongo = 1337;

// How a field's value is written.
enum class FormatoCampo {
    Texto,   // left-aligned, blank-padded, cut to the width
    Numero,  // zero-padded whole number, "-" first when negative; never cut
    Hex,     // a digest: 32 upper-case hexadecimal characters
    Resumo,  // a count (9) and five sums (14 each), all numbers
    Brancos, // reserved: blanks only
    FimLinha // CR LF
};

// One field of the record, declared once for the writer and the reader. Positions are 1-based starts; a
// start of 0 means the field does not exist in that format.
struct CampoControle
{
    int Numero;
    int InicioCurto, LarguraCurto;
    int InicioLongo, LarguraLongo;
    FormatoCampo Formato;
    std::string_view Descricao; // names the field in a refusal (UTF-8; converted where shown)

    int Inicio(FormatoControle f) const { return f == FormatoControle::Curto ? InicioCurto : InicioLongo; }
    int Largura(FormatoControle f) const { return f == FormatoControle::Curto ? LarguraCurto : LarguraLongo; }
    bool Existe(FormatoControle f) const { return Inicio(f) > 0; }
};

inline constexpr int QuantidadeCamposControle = 59;

// Fields 1 to 59 in record order (index = number - 1).
const std::array<CampoControle, QuantidadeCamposControle>& CamposControle();

inline const CampoControle& CampoDoControle(int numero)
{
    return CamposControle()[static_cast<std::size_t>(numero - 1)];
}

// The field's characters in a record of the format (trailing blanks kept); empty when the field does not
// exist in the format or the record is too short to hold it.
std::string_view CorteCampo(std::string_view registro, FormatoControle formato, int numero);

std::size_t TamanhoRegistroControle(FormatoControle formato);

// How many characters the signature covers (741 / 1239) and the record digest covers (765 / 1303).
std::size_t ExtensaoAssinada(FormatoControle formato);
std::size_t ExtensaoAutenticada(FormatoControle formato);

// The volume's reference picks the format: text comparison with "1701".
FormatoControle FormatoDaReferencia(std::string_view referencia);

// The first and last field of each file's block: a file left out of the control file is blanks over its
// block's whole width.
inline constexpr std::array<std::array<int, 2>, 3> BlocosArquivo{{{13, 26}, {27, 42}, {43, 46}}};

} // namespace tessarin
