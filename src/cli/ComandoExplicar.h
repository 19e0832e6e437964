#pragma once

#include <CLI/CLI.hpp>

namespace tessarin {

// `tessarin explicar [CODIGO...] [--json]`: what each occurrence code means, where its field sits in each
// layout generation; without codes, the whole catalogue as a table.
void RegistraComandoExplicar(CLI::App& app);

} // namespace tessarin
