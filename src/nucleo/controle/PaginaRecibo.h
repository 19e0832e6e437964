#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// The delivery receipt as data: an ordered list of what is drawn on the page, in canvas units (hundredths of
// a millimetre from the top-left corner of an A4 portrait page). The Qt painter draws it on a PDF, a printer
// or the receipt window's preview; the golden tests compare it element by element.

enum class TipoElemento { Texto, Linha, Retangulo, RetanguloArredondado };

struct FonteRecibo
{
    std::string Familia;    // "arial" or "courier new", as the layout names them
    int TamanhoNominal = 0; // the size the layout asks for
    int Tamanho = 0;        // after `Fator`: the point size actually set
    bool Negrito = false;

    bool operator==(const FonteRecibo&) const = default;
};

struct ElementoPagina
{
    TipoElemento Tipo = TipoElemento::Texto;
    int X1 = 0, Y1 = 0; // texts: the top-left corner of the text; shapes: the first corner or end
    int X2 = 0, Y2 = 0; // shapes: the opposite corner or end
    int Caneta = 1;     // pen width in canvas units, as set when the element was drawn
    int Canto = 0;      // rounded rectangles: width and height of the corner ellipse
    FonteRecibo Fonte;  // texts only
    std::string Texto;  // texts only, Windows-1252; always black

    bool operator==(const ElementoPagina&) const = default;
};

// The page in canvas units and the device's page in its own pixels. The layout's coordinates scale with the
// former; font sizes are corrected by the latter (`Fator`). The defaults are A4 at 600 dpi, the page a PDF is
// written on and the one that stands in when no printer is installed.
struct DimensoesPagina
{
    int LarguraCanvas = 21000;
    int AlturaCanvas = 29700;
    int LarguraPixels = 4960;
    int AlturaPixels = 7016;
};

// A vertical position of `mm` millimetres: trunc(canvas height / 297 × mm).
int Linhamm(const DimensoesPagina& pagina, int mm);
// A horizontal position of `mm` millimetres: trunc(canvas width / 210 × mm).
int Colunamm(const DimensoesPagina& pagina, int mm);
// The point size set for a nominal size: trunc(size × min(7920 / page height, 11520 / page width)), the page
// in device pixels. A device without a page size gives the nominal size unchanged.
int Fator(const DimensoesPagina& pagina, int tamanho);

struct PaginaRecibo
{
    DimensoesPagina Dimensoes;
    std::vector<ElementoPagina> Elementos;
};

// One element per line in a stable text form (Windows-1252), for golden comparisons and diagnostics.
std::string DescrevePagina(const PaginaRecibo& pagina);

} // namespace tessarin
