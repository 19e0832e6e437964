#!/usr/bin/env bash
# Runs every libFuzzer target (or those named) for a chosen time each, starting from the seeds (the sample
# volumes of the golden runs' generations, their names and records, an identification file) and from the
# regression cases. Builds the clang sanitizer configuration of scripts/sanitizadores.sh first if needed.
# A crash stops its target and leaves the input under build-san/fuzz/artefatos/TARGET/; copy it into
# tests/fuzz/regressoes/TARGET/ so that the test suite keeps running it, then mend the fault.
#
# Usage: fuzz.sh [--segundos N] [TARGET...]   (targets: nomes registros volume ini controle; default 60 s each)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSARIN_BUILD_SAN:-$raiz/build-san}
segundos=60
alvos=()
while [ $# -gt 0 ]; do
    case $1 in
    --segundos) segundos=$2; shift 2 ;;
    *) alvos+=("$1"); shift ;;
    esac
done
[ ${#alvos[@]} -gt 0 ] || alvos=(nomes registros volume ini controle)

if [ ! -x "$build/tests/fuzz/fuzz_${alvos[0]}" ]; then
    cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTESSARIN_SANITIZERS=ON -DTESSARIN_FUZZ=ON -DTESSARIN_GUI=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target semeia "${alvos[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
sementes=$build/fuzz/sementes
rm -rf "$sementes"
"$build/tests/fuzz/semeia" "$sementes"
falhou=0
for alvo in "${alvos[@]}"; do
    corpo=$build/fuzz/corpo/$alvo
    artefatos=$build/fuzz/artefatos/$alvo/
    mkdir -p "$corpo" "$artefatos"
    regressoes=()
    [ -d "$raiz/tests/fuzz/regressoes/$alvo" ] && regressoes=("$raiz/tests/fuzz/regressoes/$alvo")
    echo "== fuzz_$alvo: $segundos s"
    if ! "$build/tests/fuzz/fuzz_$alvo" "$corpo" "$sementes/$alvo" "${regressoes[@]}" \
        -max_total_time="$segundos" -artifact_prefix="$artefatos" -max_len=65536 -timeout=20 \
        -print_final_stats=1 2>"$build/fuzz/$alvo.log"; then
        tail -n 40 "$build/fuzz/$alvo.log"
        echo "fuzz_$alvo found a fault: the input is in $artefatos"
        falhou=1
    else
        grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/fuzz/$alvo.log" || true
    fi
done
exit "$falhou"
