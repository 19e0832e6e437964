#!/usr/bin/env bash
# Picture of the validation window after a run with findings, for the README: a sample volume from
# `tessarin exemplo` with a few bytes changed (a field out of range, a record whose authentication code no
# longer matches), validated by the real window on the offscreen platform.
#
#   scripts/captura-valida.sh [IMAGEM.png]    (default docs/janela-validacao.png)
#   TESSARIN_BUILD=path/to/build scripts/captura-valida.sh
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSARIN_BUILD:-$raiz/build}
imagem=${1:-$raiz/docs/janela-validacao.png}
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

cnpj=11222333000181
mestre=$("$build/src/cli/tessarin" exemplo "$pasta" --referencia 1701 --documentos 40 --itens 3 --cnpj "$cnpj")
nome=$(basename "$mestre")
item="$pasta/${nome:0:28}I${nome:29}"
# Overwrites bytes of record `indice` (0-based) of a file at a 1-based position.
altera() { printf '%s' "$4" | dd of="$1" bs=1 seek=$(( $2 * $3 + $5 - 1 )) conv=notrunc status=none; }
altera "$mestre" 4 427 9 66    # Mestre v_03 (427 bytes): classe de consumo out of range, record code broken
altera "$mestre" 17 427 X 103  # a document number that no longer matches its items
altera "$item" 25 333 Z 310    # an Item record whose authentication code no longer matches

QT_QPA_PLATFORM=offscreen "$build/bench/tessarin-bancada-janela" "$mestre" "$cnpj" --captura "$imagem"
echo "$imagem"
