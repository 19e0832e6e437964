#pragma once

#include "controle/ValoresRecibo.h"

#include <filesystem>
#include <string>

namespace tessarin::desenho {

// Writes the receipt as a one-page A4 PDF at 600 dpi (4960 × 7016 pixels, so `Fator`(10) is 11), all or
// nothing: a failure leaves no file, or the previous one whole. Needs a QGuiApplication (`AplicacaoDesenho`).
// False and a message naming the file and the reason (Windows-1252) on failure.
bool GravaReciboPdf(const ValoresRecibo& valores, const std::filesystem::path& arquivo, std::string& erro);

} // namespace tessarin::desenho
