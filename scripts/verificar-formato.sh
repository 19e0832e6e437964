#!/usr/bin/env bash
# Checks that the sources under the style's care are as clang-format (.clang-format at the root) writes
# them. Run with --aplicar to rewrite them instead.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
arquivos=()
for pasta in src/nucleo/* src/desenho src/gui src/cli tests/nucleo tests/apoio tests/gui tests/gui/apoio \
             tests/gui/capturas tests/desenho tests/fuzz tests/compilacao bench; do
  arquivos+=("$pasta"/*.h "$pasta"/*.cpp)
done
existentes=()
for arquivo in "${arquivos[@]}"; do
  [ -e "$arquivo" ] && existentes+=("$arquivo")
done
if [ "${1:-}" = "--aplicar" ]; then
  clang-format -i "${existentes[@]}"
else
  clang-format --dry-run --Werror "${existentes[@]}"
fi
