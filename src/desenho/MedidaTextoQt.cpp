/*
 * Measures a text's width with the same QFont and the same Windows-1252 conversion the painter
 * uses, rounded to whole canvas units.
 */
#include "MedidaTextoQt.h"

#include "DesenhoRecibo.h"
#include "FontesRecibo.h"

#include <QFontMetricsF>

#include <cmath>

namespace tessarin::desenho {

int MedidaTextoQt::Largura(const FonteRecibo& fonte, std::string_view texto) const
{
    const QFontMetricsF metricas(FonteQt(fonte));
    return static_cast<int>(std::lround(metricas.horizontalAdvance(TextoQt(texto))));
}

} // namespace tessarin::desenho
