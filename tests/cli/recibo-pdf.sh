#!/usr/bin/env bash
# `tessarin recibo CONTROLE --pdf FILE` as a user runs it on a machine without a display: the receipt of the
# bundled sample's control file as a one-page A4 PDF; a rejected file or an unwritable PDF leaves no PDF.
#
# Usage: recibo-pdf.sh TESSARIN_BINARY SAMPLES_FOLDER
set -u
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

tessarin=$1
exemplos=$2
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
# roda EXPECTED_STATUS NAME ARGS...: stdout and stderr in $tmp/NAME.{saida,erros}.
roda() {
    local esperado=$1 nome=$2
    shift 2
    "$tessarin" "$@" >"$tmp/$nome.saida" 2>"$tmp/$nome.erros"
    local status=$?
    [ "$status" = "$esperado" ] || { falha "$nome: exit status $status, expected $esperado"; cat "$tmp/$nome.erros"; }
}
contem() { # contem FILE TEXT
    grep -qF -- "$2" "$1" || { falha "$1 lacks: $2"; head -40 "$1"; }
}

base=SP11222333000181220011701N01
cp -r "$exemplos/volume" "$tmp/volume"
roda 0 gera validar "$tmp/volume/${base}M.001" --identificacao "$exemplos/identificacao.ini" --controle
controle="$tmp/volume/${base}C.001"

roda 0 pdf recibo "$controle" --pdf "$tmp/recibo.pdf"
pdfinfo "$tmp/recibo.pdf" >"$tmp/info" 2>&1 || falha "pdfinfo cannot read the PDF"
contem "$tmp/info" "Pages:           1"
contem "$tmp/info" "(A4)"
pdftotext -layout "$tmp/recibo.pdf" "$tmp/texto" 2>/dev/null || falha "pdftotext cannot read the PDF"
for t in "Corvalia" "Morandel" "Recibo de Entrega de Arquivo - Convênio ICMS 115/03" "A. CONTRIBUINTE" \
    "Companhia de Exemplo de Telecomunicacoes" "${base}M.001" "${base}I.001" "${base}D.001" \
    "F. RECEBIMENTO" "Controle: " "Recibo v. 3.00b 02/03/2017"; do
    contem "$tmp/texto" "$t"
done
grep -q "advertência" "$tmp/texto" && falha "the sample has no warnings, yet the receipt reports some"

# A rejected control file: its message, exit status 1, no PDF, and an earlier PDF of that name untouched.
mkdir "$tmp/alterado"
cp "$controle" "$tmp/alterado/"
printf 'X' | dd of="$tmp/alterado/${base}C.001" bs=1 seek=40 conv=notrunc status=none
roda 1 rejeitado recibo "$tmp/alterado/${base}C.001" --pdf "$tmp/alterado/recibo.pdf"
contem "$tmp/rejeitado.erros" "tessarin recibo: erro: O arquivo de controle [${base}C.001] não foi gerado pelo Validador da Morandel!"
[ ! -e "$tmp/alterado/recibo.pdf" ] || falha "a rejected control file wrote a PDF"
cp "$tmp/recibo.pdf" "$tmp/anterior.pdf"
roda 1 rejeitado-sobre recibo "$tmp/alterado/${base}C.001" --pdf "$tmp/recibo.pdf"
cmp -s "$tmp/recibo.pdf" "$tmp/anterior.pdf" || falha "a rejected control file changed an earlier PDF"

# A PDF that cannot be written: exit status 2, the file and the reason named, nothing left behind.
roda 2 sem-pasta recibo "$controle" --pdf "$tmp/nao-existe/recibo.pdf"
contem "$tmp/sem-pasta.erros" "$tmp/nao-existe/recibo.pdf"
[ ! -e "$tmp/nao-existe" ] || falha "an unwritable PDF left something behind"

# A PDF named after the control file would destroy it: refused before anything is written.
cp "$controle" "$tmp/controle.copia"
roda 2 sobre-controle recibo "$controle" --pdf "$controle"
cmp -s "$controle" "$tmp/controle.copia" || falha "--pdf overwrote the control file"

[ "$falhas" -eq 0 ] && echo "cli recibo --pdf: all checks passed"
exit $((falhas > 0))
