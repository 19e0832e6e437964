/*
 * Converts layout millimetres and nominal font sizes into the units of a given page, and writes a
 * page back out as text. Positions scale with the canvas size and font sizes with the device's
 * pixel size, both in 64-bit integer arithmetic truncated toward zero. DescrevePagina prints the
 * dimensions, then one line per element in drawing order.
 */
#include "controle/PaginaRecibo.h"

#include <algorithm>
#include <cstdint>

namespace tessarin {

// On the default 29700-unit canvas, 5 mm gives 29700 × 5 / 297 = 500. The 64-bit product keeps a
// large canvas from overflowing int.
int Linhamm(const DimensoesPagina& pagina, int mm)
{
    // Whole-number arithmetic: the same truncation as the division in floating point, without its
    // rounding making 5 mm come out as 499.
    return static_cast<int>(static_cast<std::int64_t>(pagina.AlturaCanvas) * mm / 297);
}

int Colunamm(const DimensoesPagina& pagina, int mm)
{
    // On the default 21000-unit canvas, 25 mm gives 21000 × 25 / 210 = 2500.
    return static_cast<int>(static_cast<std::int64_t>(pagina.LarguraCanvas) * mm / 210);
}

int Fator(const DimensoesPagina& pagina, int tamanho)
{
    // A zero or negative pixel size would divide by zero or flip the sign, so the nominal size is
    // kept.
    if (pagina.AlturaPixels <= 0 || pagina.LarguraPixels <= 0) {
        return tamanho;
    }
    // trunc is monotonic, so the smaller ratio gives the smaller truncated product.
    const std::int64_t pelaAltura = static_cast<std::int64_t>(tamanho) * 7920 / pagina.AlturaPixels;
    // On the default page at size 12: by height 95040 / 7016 = 13, by width 138240 / 4960 = 27, so
    // 13 is set.
    const std::int64_t pelaLargura = static_cast<std::int64_t>(tamanho) * 11520 / pagina.LarguraPixels;
    return static_cast<int>(std::min(pelaAltura, pelaLargura));
}

namespace {

std::string Ponto(int x, int y)
{
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

} // namespace

std::string DescrevePagina(const PaginaRecibo& pagina)
{
    const DimensoesPagina& d = pagina.Dimensoes;
    std::string texto = "pagina " + std::to_string(d.LarguraCanvas) + "x" + std::to_string(d.AlturaCanvas) +
                        " dispositivo " + std::to_string(d.LarguraPixels) + "x" + std::to_string(d.AlturaPixels) + "\n";
    for (const ElementoPagina& e : pagina.Elementos) {
        switch (e.Tipo) {
        case TipoElemento::Texto:
            // A line reads like texto (2600,5500) arial 9>10 normal "...", with the nominal size
            // before the size actually set.
            texto += "texto " + Ponto(e.X1, e.Y1) + " " + e.Fonte.Familia + " " +
                     std::to_string(e.Fonte.TamanhoNominal) + ">" + std::to_string(e.Fonte.Tamanho) +
                     (e.Fonte.Negrito ? " negrito" : " normal") + " \"" + e.Texto + "\"";
            break;
        case TipoElemento::Linha:
            texto += "linha " + Ponto(e.X1, e.Y1) + "-" + Ponto(e.X2, e.Y2) + " caneta " + std::to_string(e.Caneta);
            break;
        case TipoElemento::Retangulo:
            texto += "retangulo " + Ponto(e.X1, e.Y1) + "-" + Ponto(e.X2, e.Y2) + " caneta " + std::to_string(e.Caneta);
            break;
        case TipoElemento::RetanguloArredondado:
            // Only rounded boxes report a corner, and no shape reports a font.
            texto += "caixa " + Ponto(e.X1, e.Y1) + "-" + Ponto(e.X2, e.Y2) + " canto " + std::to_string(e.Canto) +
                     " caneta " + std::to_string(e.Caneta);
            break;
        }
        texto += "\n";
    }
    return texto;
}

} // namespace tessarin
