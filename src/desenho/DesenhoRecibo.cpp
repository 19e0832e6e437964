/*
 * Turns receipt values into a laid-out page and paints it on any Qt paint device. DesenhaRecibo
 * measures the device and counts its page in 600 dpi pixels. MontaRecibo lays the page out with Qt
 * font widths. DesenhaNoDispositivo then scales the painter from hundredths of a millimetre to
 * device pixels, and DesenhaPagina draws each element. A preview can call DesenhaPagina directly
 * on a painter it has already scaled.
 */
#include "DesenhoRecibo.h"

#include "FontesRecibo.h"
#include "MedidaTextoQt.h"

#include "controle/MontaRecibo.h"
#include "dados/Texto1252.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessarin::desenho {

QString TextoQt(std::string_view win1252)
{
    const std::string utf8 = ParaUtf8(win1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

DimensoesPagina DimensoesDoDispositivo(const QPaintDevice& dispositivo)
{
    DimensoesPagina d;
    const auto a600dpi = [](int pixels, int dpi) {
        // Example: a 1200 dpi printer page 9920 pixels wide gives lround(9920 × 600 / 1200) =
        // 4960. A dpi of zero or less keeps the raw pixel count.
        return dpi > 0 ? static_cast<int>(std::lround(pixels * 600.0 / dpi)) : pixels;
    };
    d.LarguraPixels = a600dpi(dispositivo.width(), dispositivo.logicalDpiX());
    d.AlturaPixels = a600dpi(dispositivo.height(), dispositivo.logicalDpiY());
    return d;
}

PaginaRecibo MontaReciboPara(const ValoresRecibo& valores, const DimensoesPagina& dimensoes)
{
    return MontaRecibo(valores, dimensoes, MedidaTextoQt{});
}

bool DesenhaRecibo(QPaintDevice& dispositivo, const ValoresRecibo& valores)
{
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        return false;
    }
    // The painter must be begun before DesenhaNoDispositivo, which reads the device and its
    // resolution through it.
    DesenhaNoDispositivo(pintor, MontaReciboPara(valores, DimensoesDoDispositivo(dispositivo)));
    // The result of end() is returned, so a device that fails while finishing the page also
    // reports false.
    return pintor.end();
}

namespace {

QPen Caneta(int largura, double unidadesPorPixel)
{
    QPen caneta(Qt::black);
    // unidadesPorPixel is the width of one device pixel in canvas units, so a pen never draws
    // thinner than one device pixel.
    caneta.setWidthF(std::max<double>(largura, unidadesPorPixel));
    caneta.setCapStyle(Qt::RoundCap);
    caneta.setJoinStyle(Qt::RoundJoin);
    return caneta;
}

} // namespace

void DesenhaPagina(QPainter& pintor, const PaginaRecibo& pagina)
{
    // save and restore hand the caller's painter back unchanged after the hints, pens, brush and
    // fonts set here.
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setBrush(Qt::NoBrush);
    // The length of the transform's first column is the horizontal scale, even under rotation. For
    // example, a scale of 600/2540 gives about 4.23 canvas units per device pixel.
    const double escala = std::hypot(pintor.deviceTransform().m11(), pintor.deviceTransform().m12());
    const double unidadesPorPixel = escala > 0 ? 1.0 / escala : 1.0;
    for (const ElementoPagina& e : pagina.Elementos) {
        const QRectF retangulo(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2));
        switch (e.Tipo) {
        case TipoElemento::Texto: {
            const QFont fonte = FonteQt(e.Fonte);
            pintor.setFont(fonte);
            pintor.setPen(Qt::black);
            // The layout gives the top-left corner of the text; Qt draws from the baseline.
            pintor.drawText(QPointF(e.X1, e.Y1 + QFontMetricsF(fonte).ascent()), TextoQt(e.Texto));
            break;
        }
        case TipoElemento::Linha:
            pintor.setPen(Caneta(e.Caneta, unidadesPorPixel));
            pintor.drawLine(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2));
            break;
        case TipoElemento::Retangulo:
            pintor.setPen(Caneta(e.Caneta, unidadesPorPixel));
            pintor.drawRect(retangulo);
            break;
        case TipoElemento::RetanguloArredondado:
            // The corner is given as the ellipse's width and height; Qt wants its radii.
            pintor.setPen(Caneta(e.Caneta, unidadesPorPixel));
            pintor.drawRoundedRect(retangulo, e.Canto / 2.0, e.Canto / 2.0, Qt::AbsoluteSize);
            break;
        }
    }
    pintor.restore();
}

void DesenhaNoDispositivo(QPainter& pintor, const PaginaRecibo& pagina)
{
    const QPaintDevice* dispositivo = pintor.device();
    pintor.save();
    // Hundredths of a millimetre to device pixels: 2540 of them make an inch.
    pintor.scale(dispositivo->logicalDpiX() / 2540.0, dispositivo->logicalDpiY() / 2540.0);
    DesenhaPagina(pintor, pagina);
    pintor.restore();
}

} // namespace tessarin::desenho
