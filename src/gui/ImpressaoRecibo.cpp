/*
 * Sets the printer to a full-page A4 portrait job titled "Recibo de Entrega" before handing it to
 * the receipt drawing, which sizes the layout to that page.
 */
#include "ImpressaoRecibo.h"

#include "DesenhoRecibo.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace tessarin::gui {

bool ImprimeRecibo(QPrinter& impressora, const ValoresRecibo& valores)
{
    impressora.setDocName(QStringLiteral("Recibo de Entrega"));
    impressora.setFullPage(true);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    return desenho::DesenhaRecibo(impressora, valores);
}

} // namespace tessarin::gui
