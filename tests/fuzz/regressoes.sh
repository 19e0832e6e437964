#!/usr/bin/env bash
# Runs one fuzz target's entry point once over each of its seeds and regression cases (inputs that once
# crashed it), whether the target is a libFuzzer executable or the plain driver.
# Usage: regressoes.sh SEMEIA TARGET_BINARY TARGET_NAME REGRESSION_FOLDER
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$1" "$tmp"
entradas=("$tmp/$3"/*)
if [ -d "$4" ]; then
    entradas+=("$4"/*)
fi
"$2" "${entradas[@]}"
