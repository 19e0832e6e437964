#pragma once

#include "controle/PaginaRecibo.h"
#include "controle/ValoresRecibo.h"

#include <QString>

#include <string_view>

class QPaintDevice;
class QPainter;

namespace tessarin::desenho {

// The page's texts are Windows-1252 like every text of the core.
QString TextoQt(std::string_view win1252);

// A4 in canvas units and the device's page in its pixels (its `width()` and `height()`), which decides
// `Fator`. For a printer that is the printable page; for a PDF the whole sheet at the writer's resolution.
DimensoesPagina DimensoesDoDispositivo(const QPaintDevice& dispositivo);

// The receipt laid out for `dispositivo`: font sizes corrected for its page, texts centred by the real
// fonts' widths.
PaginaRecibo MontaReciboPara(const ValoresRecibo& valores, const QPaintDevice& dispositivo);

// Draws `pagina` on a painter whose coordinates are already canvas units (the caller has scaled it: the
// preview by its zoom, `DesenhaNoDispositivo` by the device's resolution). Pens never fall below one device
// pixel, as a printer draws its thinnest line.
void DesenhaPagina(QPainter& pintor, const PaginaRecibo& pagina);

// Draws `pagina` at its size on paper on the painter's device (a PDF writer, a printer, an image with a
// resolution), the canvas origin at the device's top-left corner.
void DesenhaNoDispositivo(QPainter& pintor, const PaginaRecibo& pagina);

} // namespace tessarin::desenho
