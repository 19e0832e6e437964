#pragma once

#include <array>
#include <cstddef>

namespace tessarin {

// Every code of the occurrence catalogue, read from the same table the catalogue is built from.
inline constexpr std::array CodigosDoCatalogo = {
#define OCORRENCIA(codigo, tipo, arquivo, campo, primeira, ultima, descricao) codigo,
#include "dados/CatalogoOcorrencias.def"
};

constexpr bool ConstaNoCatalogo(int codigo)
{
    for (const int c : CodigosDoCatalogo) {
        if (c == codigo) {
            return true;
        }
    }
    return false;
}

// Called only when a code is not in the catalogue, at compile time, where it cannot be called: the build
// stops with this name in its message.
void CodigoForaDoCatalogo();

// An occurrence code that a check may report. It is made only from a literal the compiler finds in the
// catalogue, so a typo such as 1360 stops the build, and every code stays findable by a search for its
// three digits. Choosing between codes at run time means choosing between two such values, never
// computing a number. The default value is "no code", for the rules that may find nothing.
class CodigoOcorrencia
{
public:
    constexpr CodigoOcorrencia() = default;
    consteval CodigoOcorrencia(int codigo) : numero_(codigo)
    {
        if (!ConstaNoCatalogo(codigo)) {
            CodigoForaDoCatalogo();
        }
    }

    constexpr int Numero() const { return numero_; }
    constexpr explicit operator bool() const { return numero_ != 0; }
    friend constexpr bool operator==(CodigoOcorrencia, CodigoOcorrencia) = default;

private:
    int numero_ = 0;
};

// One of two codes by a condition known only at run time. (A plain `?:` between two codes would do the
// same, but clang 14 crashes generating code for it.)
constexpr CodigoOcorrencia CodigoConforme(bool condicao, CodigoOcorrencia seSim, CodigoOcorrencia seNao)
{
    return condicao ? seSim : seNao;
}

} // namespace tessarin
