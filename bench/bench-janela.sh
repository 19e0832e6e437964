#!/usr/bin/env bash
# The validation window against `tessarin validar` on the same volume, measured in one run: the window is
# driven offscreen by tessarin-bancada-janela (choice, run, ESC answered No after one second) and the command
# line runs the same volume; the two alternate so that both see the same load on the machine.
#
#   bench/bench-janela.sh [--documentos N] [--rodadas R]   (default 1000000 documents of 3 items, 3 rounds)
#   TESSARIN_BUILD=path/to/build bench/bench-janela.sh      (default: build)
set -euo pipefail

documentos=1000000
rodadas=3
while [ $# -gt 0 ]; do
  case $1 in
    --documentos) documentos=${2:?--documentos precisa de um número}; shift 2 ;;
    --rodadas) rodadas=${2:?--rodadas precisa de um número}; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSARIN_BUILD:-$raiz/build}
tessarin=$build/src/cli/tessarin
janela=$build/bench/tessarin-bancada-janela
for programa in "$tessarin" "$janela"; do
  if [ ! -x "$programa" ]; then
    echo "$programa não encontrado: compile antes (scripts/compilar.sh) ou defina TESSARIN_BUILD" >&2
    exit 2
  fi
done

cnpj=11222333000181
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
mestre=$("$tessarin" exemplo "$pasta/volume" --referencia 1701 --documentos "$documentos" --itens 3 --cnpj "$cnpj")
cat "$pasta"/volume/* >/dev/null # warm cache for every run

mediana() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "máquina: $(nproc) núcleo(s); volume: v_03, $documentos documentos x 3 itens, $(du -sh "$pasta/volume" | cut -f1)"
for r in $(seq 1 "$rodadas"); do
  inicio=$(date +%s.%N)
  set +e
  "$tessarin" validar "$mestre" --cnpj "$cnpj" >/dev/null 2>&1
  set -e
  fim=$(date +%s.%N)
  awk -v a="$inicio" -v b="$fim" 'BEGIN { printf "%.2f\n", b - a }' >>"$pasta/validar"
  if ! QT_QPA_PLATFORM=offscreen "$janela" "$mestre" "$cnpj" >"$pasta/janela-$r" 2>"$pasta/erros-janela"; then
    cat "$pasta/erros-janela" >&2
    exit 1
  fi
  sed -n 's/^janela: \([0-9.]*\) s$/\1/p' "$pasta/janela-$r" >>"$pasta/janela"
  echo "rodada $r: validar $(tail -n 1 "$pasta/validar") s, janela $(tail -n 1 "$pasta/janela") s;" \
    "$(sed -n '2,4p' "$pasta/janela-$r" | paste -sd ';' | sed 's/;/; /g')"
done
v=$(mediana <"$pasta/validar")
j=$(mediana <"$pasta/janela")
echo "mediana: tessarin validar ${v} s, janela ${j} s"
awk -v v="$v" -v j="$j" 'BEGIN { printf "razão janela / validar: %.3f\n", j / v }'
echo "última mensagem da janela: $(sed -n 's/^mensagem final: //p' "$pasta/janela-$rodadas")"
