#pragma once

#include "controle/PaginaRecibo.h"
#include "registros/Resultado.h"

#include <QFont>

#include <string>

namespace tessarin::desenho {

// The layout names "arial" and "courier new"; the page is set in their metric-compatible twins Liberation
// Sans and Liberation Mono (package fonts-liberation2), chosen by name rather than left to the system's
// fallback, so that widths and line breaks are those the layout was made for on every machine.
QString FamiliaQt(const std::string& familia);

// The Qt font of a page text, its size in canvas units (hundredths of a millimetre): the point size after
// `Fator` × 2540 / 72. Drawn through a painter that maps canvas units to the device, it has that size on
// paper whatever the device's resolution.
QFont FonteQt(const FonteRecibo& fonte);

// A success when both families are installed; otherwise a failure naming the missing one.
Resultado<void> FontesInstaladas();

} // namespace tessarin::desenho
