#!/usr/bin/env bash
# Makes docs/recibo.png, the README's picture of a delivery receipt, with the program itself: validates a
# copy of the bundled sample volume, writes its control file, prints its receipt as PDF and turns the page
# into a PNG. Builds first (extra arguments go to cmake's configure step).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/compilar.sh" "$@"
tessarin="${TESSARIN_BUILD:-$raiz/build}/src/cli/tessarin"
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
cp "$raiz"/exemplos/volume/* "$trabalho/"
"$tessarin" validar "$trabalho/SP11222333000181220011701N01M.001" \
  --identificacao "$raiz/exemplos/identificacao.ini" --controle >/dev/null
"$tessarin" recibo "$trabalho/SP11222333000181220011701N01C.001" --pdf "$trabalho/recibo.pdf" >/dev/null
mkdir -p "$raiz/docs"
pdftoppm -png -r 75 -singlefile "$trabalho/recibo.pdf" "$raiz/docs/recibo"
echo "$raiz/docs/recibo.png"
