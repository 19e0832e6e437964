#pragma once

#include "OpcoesValidar.h"

namespace tessarin::cli {

// One volume's run, as the validation window does it: every output of `tessarin validar MESTRE`. Returns the
// exit status (0 without errors, 1 with errors or a run ended by the volume, 2 for bad usage or an
// input/output failure, 130 when interrupted).
int ValidaUmVolume(const OpcoesValidar& o);

// Whether the taxpayer (--identificacao or --cnpj) is valid, said on standard error when not: a batch asks
// once, before any volume.
bool ContribuinteValido(const OpcoesValidar& o);

} // namespace tessarin::cli
