#pragma once

#include "registros/Resultado.h"

#include <stdexcept>

namespace tessarin {

// A failure of the platform met deep inside a long loop (a record read failing halfway through a run, a log
// line that cannot be written), where passing a `Resultado` up through every check would cost each record a
// test for a fault that almost never happens. It is thrown there and caught once, at the boundary of the
// command that met it, which gives its `Falha` back as that command's `Resultado`. Nothing else throws it.
class ErroEntradaSaida : public std::runtime_error
{
public:
    explicit ErroEntradaSaida(Falha falha) : std::runtime_error(falha.Mensagem()), falha_(std::move(falha)) {}

    const Falha& Causa() const { return falha_; }

private:
    Falha falha_;
};

} // namespace tessarin
