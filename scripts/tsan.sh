#!/usr/bin/env bash
# Builds the core's test suite with clang under ThreadSanitizer into build-tsan/ (or $TESSARIN_BUILD_TSAN) and
# runs the tests that drive the record loop on several threads: every golden run is repeated there with 2, 3
# and 8 threads and stretches of 1, 2 and 7 documents, and the run's failures, interruptions and the control
# file's digests taken during the run are among them. Any race reported fails the run.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSARIN_BUILD_TSAN:-$raiz/build-tsan}
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTESSARIN_TSAN=ON -DTESSARIN_GUI=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target testes_nucleo
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
"$build/tests/testes_nucleo" --gtest_brief=1 \
    --gtest_filter='*Dourad*:*Execucao*:*Controle*:*Faixa*'
