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

// A4 in canvas units and the device's page (its `width()` and `height()`: for a printer the printable
// page, for a PDF the whole sheet), which decides `Fator`. The page is counted in pixels of 600 dpi whatever
// the device's own resolution: the painter sets every text at its size on paper, so counting a 1200 dpi
// printer's own pixels would print the receipt's texts at half their size, and a 300 dpi one's at double.
// At 600 dpi (the PDF) these are the device's pixels.
DimensoesPagina DimensoesDoDispositivo(const QPaintDevice& dispositivo);

// The receipt laid out for a device's page (by default A4 at 600 dpi, which also stands in when no printer
// is installed): font sizes corrected by `Fator`, texts centred by the real fonts' widths.
PaginaRecibo MontaReciboPara(const ValoresRecibo& valores, const DimensoesPagina& dimensoes = {});

// Lays out the receipt for `dispositivo` and draws it there as its one page (a printer, a PDF writer, an
// image). False when the device cannot be painted on (a printer that refuses the job).
bool DesenhaRecibo(QPaintDevice& dispositivo, const ValoresRecibo& valores);

// Draws `pagina` on a painter whose coordinates are already canvas units (the caller has scaled it: the
// preview by its zoom, `DesenhaNoDispositivo` by the device's resolution). Pens never fall below one device
// pixel, as a printer draws its thinnest line.
void DesenhaPagina(QPainter& pintor, const PaginaRecibo& pagina);

// Draws `pagina` at its size on paper on the painter's device (a PDF writer, a printer, an image with a
// resolution), the canvas origin at the device's top-left corner.
void DesenhaNoDispositivo(QPainter& pintor, const PaginaRecibo& pagina);

} // namespace tessarin::desenho
