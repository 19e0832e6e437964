#!/usr/bin/env bash
# Makes the README's pictures of the windows again, from the real windows on the offscreen platform: builds,
# then writes the PNG files into docs/.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSARIN_BUILD:-$raiz/build}
bash "$raiz/scripts/compilar.sh" "$@"
mkdir -p "$raiz/docs"
QT_QPA_PLATFORM=offscreen "$build/tests/gui/tessarin-capturas" "$raiz/docs"
