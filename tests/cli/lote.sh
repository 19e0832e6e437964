#!/usr/bin/env bash
# `tessarin validar` over several volumes: a folder of three small volumes (one with errors) validated one
# after another and two at a time gives the same bytes, and each volume's outputs are the ones a run of its
# own writes; the worst status wins; Ctrl-C stops the running volumes and starts no other; bad inputs are
# refused before any volume runs.
#
# Usage: lote.sh TESSARIN_BINARY SAMPLES_FOLDER
set -u

tessarin=$1
exemplos=$2
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
export LC_ALL=C

cnpj=11222333000181
contem() { # contem NAME.stream TEXT
    grep -qF -- "$2" "$tmp/$1" || {
        falha "$1 lacks: $2"
        cat "$tmp/$1"
    }
}
# Clock times and durations change from run to run; everything else must not.
sem_tempos() { LC_ALL=C sed -E 's/[0-9]+,[0-9] s/T s/g; s/[0-9]{2}:[0-9]{2}:[0-9]{2}/HH:MM:SS/g' "$1"; }
# mesmas FILE1 FILE2: equal but for the times.
mesmas() { cmp -s <(sem_tempos "$1") <(sem_tempos "$2"); }

# Three volumes in one folder (name order: MG, RJ, SP), RJ's with an invalid document situation, and files
# that are not a volume's Mestre file: they are ignored.
lote=$tmp/lote
for uf in SP RJ MG; do
    "$tessarin" exemplo "$lote" --referencia 1701 --uf "$uf" --documentos 3 --itens 2 --cnpj "$cnpj" >/dev/null ||
        falha "exemplo $uf"
done
# The second document's situation (427-byte records, the field at position 196).
printf 'X' | dd of="$lote/RJ${cnpj}220011701N01M.001" bs=1 seek=$((427 + 195)) conv=notrunc status=none
echo "notas" >"$lote/LEIAME.txt"
mkdir "$lote/SP${cnpj}220011701N01M.002"
mestres=("$lote/MG${cnpj}220011701N01M.001" "$lote/RJ${cnpj}220011701N01M.001" "$lote/SP${cnpj}220011701N01M.001")

# One after another and two at a time: the same standard output and messages, the same files.
for jobs in 1 2; do
    valida 1 "jobs$jobs" "$lote" --cnpj "$cnpj" --jobs "$jobs" --log "$tmp/j$jobs/log" --lista "$tmp/j$jobs/lista" \
        --json "$tmp/j$jobs/json"
done
cmp -s "$tmp/jobs1.saida" "$tmp/jobs2.saida" || falha "--jobs 1 and --jobs 2 print different lists"
mesmas "$tmp/jobs1.erros" "$tmp/jobs2.erros" || falha "--jobs 1 and --jobs 2 print different messages"
[ "$(cd "$tmp/j1" && find . -type f | sort)" = "$(cd "$tmp/j2" && find . -type f | sort)" ] ||
    falha "--jobs 1 and --jobs 2 write different files"
[ "$(find "$tmp/j1" -type f | wc -l)" = 9 ] || falha "expected 3 files in each of the 3 output folders"
for f in "$tmp"/j1/*/*; do
    mesmas "$f" "$tmp/j2/${f#"$tmp/j1/"}" || falha "${f#"$tmp/j1/"} differs between --jobs 1 and --jobs 2"
done

# Each volume as a run of its own writes it: the list after a line naming the volume, the same log, saved
# list and JSON under the Mestre file's name less its type letter, its messages naming it.
: >"$tmp/sozinhos.saida"
for m in "${mestres[@]}"; do
    nome=$(basename "$m")
    saidas=${nome/M.001/.001}
    "$tessarin" validar "$m" --cnpj "$cnpj" --log "$tmp/so.log" --lista "$tmp/so.lista" --json "$tmp/so.json" \
        >"$tmp/so.saida" 2>"$tmp/so.erros"
    { echo "==> $m <=="; cat "$tmp/so.saida"; } >>"$tmp/sozinhos.saida"
    mesmas "$tmp/so.log" "$tmp/j2/log/$saidas.log.txt" || falha "$nome: the batch's log differs from its own run's"
    cmp -s "$tmp/so.lista" "$tmp/j2/lista/$saidas.lista.txt" || falha "$nome: the saved lists differ"
    cmp -s "$tmp/so.json" "$tmp/j2/json/$saidas.json" || falha "$nome: the JSON results differ"
    # Its messages, in the batch's, each naming the volume.
    sed "s|^tessarin validar: |tessarin validar: $m: |" "$tmp/so.erros" | sem_tempos /dev/stdin >"$tmp/so.nomeado"
    sem_tempos "$tmp/jobs2.erros" | grep -qzF -f "$tmp/so.nomeado" || falha "$nome: its messages are not in the batch's"
done
cmp -s "$tmp/sozinhos.saida" "$tmp/jobs2.saida" || {
    falha "the batch's standard output is not the volumes' own lists in name order"
    diff "$tmp/sozinhos.saida" "$tmp/jobs2.saida" | head -20
}
# One summary line per volume, last, in order; the worst status (1: the RJ volume's errors).
tail -n 3 "$tmp/jobs2.erros" | sem_tempos /dev/stdin >"$tmp/resumo"
printf '%s\n' \
    "tessarin validar: ${mestres[0]}: 3 documentos, 6 itens, 0 erros, 0 advertências, controle não pedido, T s" \
    "tessarin validar: ${mestres[1]}: 3 documentos, 6 itens, 4 erros, 0 advertências, controle não pedido, T s" \
    "tessarin validar: ${mestres[2]}: 3 documentos, 6 itens, 0 erros, 0 advertências, controle não pedido, T s" |
    cmp -s - "$tmp/resumo" || {
    falha "the summary lines"
    cat "$tmp/resumo"
}

# Files given one by one keep their order; every option reaches each volume (the compact list here);
# --controle writes the control file of each volume without errors beside it, and says which.
valida 1 controle "${mestres[2]}" "${mestres[1]}" --identificacao "$exemplos/identificacao.ini" --controle --jobs 2 \
    --formato compacto
contem controle.saida "RJ${cnpj}220011701N01M.001:2:196: erro 128: "
[ "$(grep '^==> ' "$tmp/controle.saida")" = "$(printf '==> %s <==\n' "${mestres[2]}" "${mestres[1]}")" ] ||
    falha "the volumes are not listed in the order given"
contem controle.saida "Arquivo de controle: $lote/SP${cnpj}220011701N01C.001"
[ ! -e "$lote/RJ${cnpj}220011701N01C.001" ] || falha "a control file was written for a volume with errors"
contem controle.erros "${mestres[2]}: 3 documentos, 6 itens, 0 erros, 0 advertências, controle gravado"
contem controle.erros "${mestres[1]}: 3 documentos, 6 itens, 4 erros, 0 advertências, controle não gravado"

# A volume refused at its start (its Item file missing) does not stop the others; the worst status is its 2.
mkdir "$tmp/sem-item"
cp "${mestres[0]}" "$tmp/sem-item/"
valida 2 sem-item "$tmp/sem-item" "${mestres[2]}" --cnpj "$cnpj"
contem sem-item.erros "tessarin validar: $tmp/sem-item/MG${cnpj}220011701N01M.001: Arquivo de Itens"
contem sem-item.erros "tessarin validar: $tmp/sem-item/MG${cnpj}220011701N01M.001: não validado, "
contem sem-item.erros "tessarin validar: ${mestres[2]}: 3 documentos, 6 itens, 0 erros"

# Refused before anything runs (status 2, nothing printed on standard output): a folder without any Mestre
# file, a path that does not exist, an output option naming a regular file or standard output, --jobs 0, and
# a volume given twice.
mkdir "$tmp/vazia"
valida 2 vazia "$lote" "$tmp/vazia" --cnpj "$cnpj"
contem vazia.erros "a pasta [$tmp/vazia] não tem nenhum arquivo Mestre de volume."
valida 2 ausente "${mestres[0]}" "$tmp/nada/SP${cnpj}220011701N01M.001" --cnpj "$cnpj"
contem ausente.erros "Arquivo Mestre ($tmp/nada/SP${cnpj}220011701N01M.001) não localizado..."
echo "antes" >"$tmp/arquivo.log"
valida 2 log-arquivo "$lote" --cnpj "$cnpj" --log "$tmp/arquivo.log"
contem log-arquivo.erros "--log indica o arquivo [$tmp/arquivo.log]: com vários volumes, indique uma pasta"
[ "$(cat "$tmp/arquivo.log")" = antes ] || falha "--log's regular file was written"
valida 2 json-saida "$lote" --cnpj "$cnpj" --json -
contem json-saida.erros "--json - não serve para vários volumes"
valida 2 jobs0 "$lote" --cnpj "$cnpj" --jobs 0
contem jobs0.erros "--jobs precisa de um número inteiro de 1 em diante: 0."
valida 2 duas-vezes "$lote" "${mestres[1]}" --cnpj "$cnpj"
contem duas-vezes.erros "foi indicado mais de uma vez"
for caso in vazia ausente log-arquivo json-saida jobs0 duas-vezes; do
    [ ! -s "$tmp/$caso.saida" ] || falha "$caso: something was printed on standard output"
done

# Two at a time over a large, a small, a large and a small volume: the small one ends first but is listed
# after the large one before it. Ctrl-C (sent to the command alone, as a batch job's supervisor would) while
# both large ones run stops them as a confirmed ESC stops one, the last never starts, and the status is 130.
grande=$tmp/grande
for uf in AC AL; do
    "$tessarin" exemplo "$grande" --referencia 1701 --uf "$uf" --documentos 150000 --itens 3 --cnpj "$cnpj" \
        >/dev/null || falha "exemplo $uf"
done
ac=$grande/AC${cnpj}220011701N01M.001
al=$grande/AL${cnpj}220011701N01M.001
"$tessarin" validar "$ac" "${mestres[0]}" "$al" "${mestres[2]}" --cnpj "$cnpj" --jobs 2 --log "$tmp/int" \
    >"$tmp/int.saida" 2>"$tmp/int.erros" &
pid=$!
# Both large runs are in their record loops once both their logs have their header.
interrompe "$pid" "$tmp/int/AC${cnpj}220011701N01.001.log.txt" "$tmp/int/AL${cnpj}220011701N01.001.log.txt" ||
    falha "the batch ended before it could be interrupted"
wait "$pid"
status=$?
[ "$status" = 130 ] || falha "interrupted batch: exit status $status, expected 130"
[ "$(grep '^==> ' "$tmp/int.saida")" = "$(printf '==> %s <==\n' "$ac" "${mestres[0]}" "$al")" ] ||
    falha "the interrupted batch's lists are not in the order given"
[ "$(grep -cx " Validação interrompida..." "$tmp/int.saida")" = 2 ] ||
    falha "both large volumes should list their interruption"
for m in "$ac" "$al"; do
    grep -qE "^tessarin validar: $m: [0-9.]+ documentos, .*, interrompido$" "$tmp/int.erros" ||
        falha "the summary should say $m was interrupted"
done
contem int.erros "tessarin validar: ${mestres[0]}: 3 documentos, 6 itens, 0 erros, 0 advertências, controle não pedido"
contem int.erros "tessarin validar: ${mestres[2]}: não iniciado"

# Many small volumes ending while a large one before them still runs wait, files open, for their turn: with
# few descriptors allowed the batch runs less far ahead instead of failing to start them or hanging.
for v in $(seq -w 1 20); do
    "$tessarin" exemplo "$tmp/muitos" --referencia 1701 --documentos 3 --cnpj "$cnpj" --volume "0$v" >/dev/null ||
        falha "exemplo $v"
done
(
    ulimit -n 40
    exec timeout 120 "$tessarin" validar "$ac" "$tmp/muitos" --cnpj "$cnpj" --jobs 2 >"$tmp/muitos.saida" 2>"$tmp/muitos.erros"
)
status=$?
[ "$status" = 0 ] || falha "many volumes with few descriptors: exit status $status, expected 0"
[ "$(grep -c '^==> ' "$tmp/muitos.saida")" = 21 ] || falha "many volumes with few descriptors: not all listed"

termina
