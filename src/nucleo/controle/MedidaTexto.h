#pragma once

#include "controle/PaginaRecibo.h"

#include <string_view>

namespace tessarin {

// Centring a text on the receipt needs its real width in its font. The core asks this port: the Qt side
// answers with the font's metrics, the tests with a fixed rule.
class MedidaTexto
{
public:
    virtual ~MedidaTexto() = default;
    // The width in canvas units of `texto` (Windows-1252) set in `fonte` at its `Tamanho` in points.
    virtual int Largura(const FonteRecibo& fonte, std::string_view texto) const = 0;
};

} // namespace tessarin
