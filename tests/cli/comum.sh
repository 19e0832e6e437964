# Sourced by the command-line test scripts: a scratch folder removed on exit, failures counted by `falha`
# and reported by `termina`, which ends the script with the right status.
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
