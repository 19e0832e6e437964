#!/usr/bin/env bash
# Checks that the sources under the style's care are as clang-format (.clang-format at the root) writes
# them. Run with --aplicar to rewrite them instead. The list grows as more folders are brought in.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
arquivos=()
for pasta in src/nucleo/dados src/nucleo/registros src/nucleo/relato src/nucleo/checagens src/nucleo/validacao \
             tests/compilacao; do
  arquivos+=("$pasta"/*.h "$pasta"/*.cpp)
done
# The core tests of those folders and their support files; the identification's are not included yet.
for arquivo in tests/nucleo/*.cpp tests/apoio/*.h; do
  case $(basename "$arquivo") in
    TesteIdentificacao*|IdentificacaoCompleta.h) ;;
    *) arquivos+=("$arquivo") ;;
  esac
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
