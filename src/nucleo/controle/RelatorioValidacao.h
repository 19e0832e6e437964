#pragma once

#include "relato/ContextoValidacao.h"

#include <string>
#include <vector>

namespace tessarin {

// The run report written beside the control file: program and layout versions, the run's date, the Mestre
// file's name, the three files' lines and bytes, then the occurrence list of the run (or a line saying it
// found nothing). Windows-1252, every line ending in CR LF.
std::string RelatorioValidacao(const ContextoValidacao& ctx, const std::vector<std::string>& listaOcorrencias);

} // namespace tessarin
