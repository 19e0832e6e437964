#pragma once

#include "controle/MedidaTexto.h"
#include "controle/PaginaRecibo.h"
#include "controle/ValoresRecibo.h"

#include <string>
#include <string_view>

namespace tessarin {

// The two header lines of the receipt for the taxpayer's UF (Windows-1252). A value that is not one of the
// 27 UFs gives five blanks for both lines: the page keeps its shape, the header is just empty.
struct CabecalhoRecibo
{
    std::string Governo;
    std::string Secretaria;
};
CabecalhoRecibo CabecalhoDaUf(std::string_view uf);

// Lays out the receipt of a verified control file, element by element in drawing order, for a device whose
// page is `pagina`. Texts are centred with widths from `medida`. The values of a file block the control
// file left out are not drawn; its boxes and labels are.
PaginaRecibo MontaRecibo(const ValoresRecibo& valores, const DimensoesPagina& pagina, const MedidaTexto& medida);

} // namespace tessarin
