#pragma once

#include "controle/ValoresRecibo.h"

class QPrinter;

namespace tessarin::gui {

// Prints the receipt on `impressora` as one A4 portrait page with the job title "Recibo de Entrega". The
// page is placed from the sheet's corner, not from the printable area's, so that every printer puts the
// boxes at the same place on paper (what falls in a printer's unprintable rim is only blank margin).
// False when the printer refuses the job; its own errors are the platform's to show.
bool ImprimeRecibo(QPrinter& impressora, const ValoresRecibo& valores);

} // namespace tessarin::gui
