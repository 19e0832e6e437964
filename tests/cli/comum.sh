# Sourced by the command-line test scripts: a scratch folder removed on exit, failures counted by `falha`
# and reported by `termina`, which ends the script with the right status; golden files compared by `confere`.
set -u
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falha() {
    echo "FAIL: $*"
    falhas=$((falhas + 1))
}
termina() {
    if [ "$falhas" -ne 0 ]; then
        echo "$falhas failure(s)"
        exit 1
    fi
    echo "ok"
}

# confere NAME FILE: FILE must equal the golden file NAME in $golden (or becomes it when regenerating with
# TESSARIN_REGENERAR=1).
confere() {
    local nome=$1 arquivo=$2
    if [ "${TESSARIN_REGENERAR:-}" = 1 ]; then
        cp "$arquivo" "$golden/$nome"
        return
    fi
    if [ ! -f "$golden/$nome" ]; then
        falha "golden file missing: $nome (run with TESSARIN_REGENERAR=1 to write it)"
    elif ! cmp -s "$arquivo" "$golden/$nome"; then
        falha "$nome differs from the golden file"
        diff "$golden/$nome" "$arquivo" | head -20
    fi
}

# valida EXPECTED_STATUS NAME ARGS...: `$tessarin validar ARGS` with stdout and stderr in $tmp/NAME.{saida,erros};
# a different exit status is a failure, shown with what the command said.
valida() {
    local esperado=$1 nome=$2
    shift 2
    "$tessarin" validar "$@" >"$tmp/$nome.saida" 2>"$tmp/$nome.erros"
    local status=$?
    if [ "$status" != "$esperado" ]; then
        falha "$nome: exit status $status, expected $esperado"
        cat "$tmp/$nome.erros"
    fi
}

# interrompe PID LOG...: once every LOG has its header (each run is then in its record loop, its Ctrl-C
# handler in place) sends PID the signal Ctrl-C sends; false when PID ended before.
interrompe() {
    local pid=$1
    shift
    for _ in $(seq 1 3000); do
        [ "$(cat "$@" 2>/dev/null | grep -c 'registro; tipo de ocorrencia')" = $# ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill -INT "$pid" 2>/dev/null
}
