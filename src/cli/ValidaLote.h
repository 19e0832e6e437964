#pragma once

#include "OpcoesValidar.h"

namespace tessarin::cli {

// Several volumes, or folders that hold them, validated one after another or `Jobs` at a time, each in a
// child process of this program running ValidaUmVolume. Returns the worst exit status of all: 130 when
// interrupted, else 2, else 1, else 0.
int ValidaLote(const OpcoesValidar& o);

} // namespace tessarin::cli
