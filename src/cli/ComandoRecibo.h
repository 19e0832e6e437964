#pragma once

#include <CLI/CLI.hpp>

namespace tessarin {

// `tessarin recibo CONTROLE [--json FILE]`: the receipt window's checks of a control file. On success the
// values the receipt shows, one block per section, and exit status 0; a rejected file prints its message
// and exits 1; a file that cannot be read, 2.
void RegistraComandoRecibo(CLI::App& app);

} // namespace tessarin
