#!/usr/bin/env bash
# Speed and memory of a validation run, and of "&Gerar Controle" (the three whole-file digests of the control
# file), against the floor set by md5sum over the same bytes, measured in one run on one machine so the
# ratios mean something. Writes a v_03 sample volume with `tessarin exemplo` into a temporary folder
# (removed at the end).
#
#   bench/bench.sh [--documentos N]      (default 100000 documents of 3 items)
#   TESSARIN=path/to/tessarin bench/bench.sh   (default: build/src/cli/tessarin)
set -euo pipefail

documentos=100000
itens=3
while [ $# -gt 0 ]; do
  case $1 in
    --documentos) documentos=${2:?--documentos precisa de um número}; shift 2 ;;
    --documentos=*) documentos=${1#*=}; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done

raiz=$(cd "$(dirname "$0")/.." && pwd)
tessarin=${TESSARIN:-$raiz/build/src/cli/tessarin}
bench_controle=${TESSARIN_BENCH_CONTROLE:-$(dirname "$(dirname "$(dirname "$tessarin")")")/bench/tessarin-bench-controle}
if [ ! -x "$tessarin" ]; then
  echo "tessarin não encontrado em $tessarin: compile antes (scripts/compilar.sh) ou defina TESSARIN" >&2
  exit 2
fi

# GNU time gives wall time and peak memory of one process; bash's own `time` has no memory figure.
if [ ! -x /usr/bin/time ]; then
  echo "instalando o pacote time (para /usr/bin/time)..." >&2
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq time >/dev/null; else sudo apt-get install -y -qq time >/dev/null; fi
fi

cnpj=11222333000181
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

/usr/bin/time -f '%e' -o "$pasta/tempo_exemplo" \
  "$tessarin" exemplo "$pasta/volume" --referencia 1701 --documentos "$documentos" --itens "$itens" \
  --cnpj "$cnpj" >"$pasta/mestre"
mestre=$(cat "$pasta/mestre")
# The three names differ only in the type letter, the fifth character from the end.
nome=$(basename "$mestre")
tipo=$((${#nome} - 5))
item="$(dirname "$mestre")/${nome:0:$tipo}I${nome:$((tipo + 1))}"
destinatario="$(dirname "$mestre")/${nome:0:$tipo}D${nome:$((tipo + 1))}"
bytes=$(($(stat -c %s "$mestre") + $(stat -c %s "$item") + $(stat -c %s "$destinatario")))

# Warm cache for both measurements: neither should pay for the disk.
cat "$mestre" "$item" "$destinatario" >/dev/null

/usr/bin/time -f '%e %M' -o "$pasta/tempo_md5" md5sum "$mestre" "$item" "$destinatario" >/dev/null
read -r md5_s md5_kb <"$pasta/tempo_md5"

cpu=$(sed -n 's/^model name[[:space:]]*:[[:space:]]*//p' /proc/cpuinfo | head -n 1)
echo "máquina:        $(nproc) núcleo(s), ${cpu:-modelo desconhecido}"
echo "volume:         v_03, $documentos documentos x $itens itens, $bytes bytes (gerado em $(cat "$pasta/tempo_exemplo")s)"
echo "md5sum:         ${md5_s}s, ${md5_kb} KB de memória máxima"
# One thread (everything on the run's thread, the baseline) and two; then --controle, whose three file
# digests are taken during the run when there are two threads. CPU time (user + system) beside wall time:
# a shared machine's load moves wall time far more.
for fios in 1 2; do
  for controle in "" --controle; do
    rm -f "${mestre%M.*}"C.* "${mestre%M.*}"Y.*
    set +e
    # shellcheck disable=SC2086 # no option or one
    /usr/bin/time -f '%e %U %S %M' -o "$pasta/tempo_validar" "$tessarin" validar "$mestre" \
      --identificacao "$raiz/exemplos/identificacao.ini" --threads "$fios" $controle >"$pasta/lista" 2>"$pasta/erros"
    validar_status=$?
    set -e
    read -r validar_s u s validar_kb < <(tail -n 1 "$pasta/tempo_validar")
    echo "tessarin validar --threads $fios${controle:+ $controle}: ${validar_s}s, $(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')s de CPU, ${validar_kb} KB de memória máxima (status de saída $validar_status)"
    if [ "$validar_status" -ne 0 ]; then
      echo "  atenção: o volume de exemplo deveria passar sem erros; primeiras linhas da lista:"
      head -n 10 "$pasta/lista" | sed 's/^/  /'
      head -n 5 "$pasta/erros" | sed 's/^/  /'
    fi
    awk -v v="$validar_s" -v m="$md5_s" 'BEGIN {
      if (m > 0) printf "  razão / md5sum: %.2f\n", v / m; else print "  razão / md5sum: md5sum rápido demais para medir" }'
  done
done
rm -f "${mestre%M.*}"C.* "${mestre%M.*}"Y.*

# "&Gerar Controle" after a validation of the same volume, three times each against three md5sum runs: the
# program prints its fastest run's seconds and the process's peak memory (validation included).
if [ -x "$bench_controle" ]; then
  cat "$mestre" "$item" "$destinatario" >/dev/null
  md5_2_s="" md5_2_cpu=""
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %U %S' -o "$pasta/tempo_md5_2" md5sum "$mestre" "$item" "$destinatario" >/dev/null
    read -r t u s <"$pasta/tempo_md5_2"
    md5_2_s=$(awk -v a="$md5_2_s" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
    md5_2_cpu=$(awk -v a="$md5_2_cpu" -v b="$u" -v c="$s" 'BEGIN { b += c; print (a == "" || b < a) ? b : a }')
  done
  read -r gerar_s gerar_cpu gerar_kb < <("$bench_controle" "$mestre" "$raiz/exemplos/identificacao.ini" 3)
  echo "md5sum (melhor de 3): ${md5_2_s}s, ${md5_2_cpu}s de CPU"
  echo "gerar controle (melhor de 3): ${gerar_s}s, ${gerar_cpu}s de CPU (três digests, registro e relatório), ${gerar_kb} KB de memória máxima do processo"
  awk -v g="$gerar_s" -v m="$md5_2_s" -v gc="$gerar_cpu" -v mc="$md5_2_cpu" 'BEGIN {
    if (m > 0 && mc > 0) printf "razão gerar controle / md5sum: %.2f (tempo), %.2f (CPU)\n", g / m, gc / mc
    else print "razão gerar controle / md5sum: md5sum rápido demais para medir" }'
else
  echo "gerar controle: $bench_controle não encontrado; compile o projeto para medir"
fi
