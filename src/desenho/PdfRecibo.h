#pragma once

#include "controle/ValoresRecibo.h"
#include "registros/Resultado.h"

#include <filesystem>
#include <string>

namespace tessarin::desenho {

// Writes the receipt as a one-page A4 PDF at 600 dpi (4960 × 7016 pixels, so `Fator`(10) is 11), all or
// nothing: a failure leaves no file, or the previous one whole. Needs a QGuiApplication (`AplicacaoDesenho`).
// A failure names the file and the reason.
Resultado<void> GravaReciboPdf(const ValoresRecibo& valores, const std::filesystem::path& arquivo);

} // namespace tessarin::desenho
