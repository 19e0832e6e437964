#pragma once

#include "controle/MedidaTexto.h"

namespace tessarin::desenho {

// Widths from the real fonts' metrics, in canvas units, exactly as `DesenhaPagina` sets the text.
class MedidaTextoQt : public MedidaTexto
{
public:
    int Largura(const FonteRecibo& fonte, std::string_view texto) const override;
};

} // namespace tessarin::desenho
