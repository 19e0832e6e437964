#pragma once

#include <CLI/CLI.hpp>

namespace tessarin {

// `tessarin recibo CONTROLE [--json FILE] [--pdf FILE]`: the receipt window's checks of a control file. On
// success the values the receipt shows, one block per section, the receipt as a one-page A4 PDF when asked,
// and exit status 0; a rejected file prints its message, writes no PDF and exits 1; a file that cannot be
// read or a PDF that cannot be written, 2. Needs no display: the PDF is drawn on Qt's offscreen platform.
void RegistraComandoRecibo(CLI::App& app);

} // namespace tessarin
