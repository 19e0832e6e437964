#!/usr/bin/env bash
# Builds the whole test suite with clang under AddressSanitizer and UndefinedBehaviorSanitizer (any
# finding fails its test) into build-san/ (or $TESSARIN_BUILD_SAN) and runs it. The same configuration
# holds the libFuzzer targets that scripts/fuzz.sh runs. The Qt window tests are left to the ordinary
# build: they would double the sanitizer build's time and exercise Qt more than our code.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSARIN_BUILD_SAN:-$raiz/build-san}
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTESSARIN_SANITIZERS=ON -DTESSARIN_FUZZ=ON -DTESSARIN_GUI=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
