#!/usr/bin/env bash
# Hostile input through the real `tessarin validar`: each case of the table below prepares its own copy of
# a small valid volume, runs the binary (bounded by a timeout: nothing may hang) and checks the exit status
# and the first line of the message that answers it. Nothing may crash, and no output may touch an input.
#
# Usage: hostis.sh TESSARIN_BINARY
set -u

tessarin=$1
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
trap 'chmod -R u+rwx "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT

# A small v_01 volume of RJ, 3 documents of 2 items: 256-byte records, no line limit outside SP before 2017.
"$tessarin" exemplo "$tmp/modelo" --referencia 1103 --uf RJ --modelo 06 --documentos 3 --itens 2 >/dev/null ||
    { echo "FAIL: exemplo"; exit 1; }
M=$(cd "$tmp/modelo" && ls ./*M.001) && M=${M#./}
I=${M%M.001}I.001
D=${M%M.001}D.001

# Each case runs in a fresh copy $V of the volume; `prepara_NAME` changes it, `args_NAME` (optional) gives
# the arguments after the Mestre file, `roda_NAME` (optional) replaces the plain run.
V=
# What tells an input changed: its kind, inode (replaced), size and time of last change (written). Not a
# digest: reading a FIFO would wait for a writer, and reading 5 GB of a sparse file takes minutes.
impressao() {
    stat -c '%n %F %i %s %.9Y' -- "$V/$M" "$V/$I" "$V/$D" "$V/id.ini" 2>/dev/null
}
bytes_em() { printf "$2" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none; }

prepara_vazio() { : >"$V/$M"; }
prepara_truncado() { truncate -s 600 "$V/$M"; }
prepara_um_byte_a_menos() { truncate -s 767 "$V/$M"; }
prepara_um_byte_a_mais() { truncate -s 769 "$V/$M"; }
prepara_lixo_binario() {
    # 254 pseudo-random bytes and CR LF per record: the structure holds, every field is garbage.
    RANDOM=115
    : >"$V/$M"
    for _ in 1 2 3; do
        for _ in $(seq 254); do printf "\\$(printf %03o $((RANDOM % 256)))"; done >>"$V/$M"
        printf '\r\n' >>"$V/$M"
    done
}
prepara_bytes_nulos() { bytes_em "$V/$M" '\0\0\0\0\0\0\0\0\0\0' 300; }
# "Ação" in UTF-8 inside the second document's name (positions 19-...): two more bytes for two characters.
prepara_utf8() { bytes_em "$V/$M" 'A\303\247\303\243o' $((256 + 18)); }
prepara_so_lf() { sed -i 's/\r$//' "$V/$M"; }
prepara_cr_no_registro() { bytes_em "$V/$M" '\r' $((256 + 40)); }
prepara_pasta_no_item() { rm "$V/$I" && mkdir "$V/$I"; }
prepara_pasta_no_mestre() { rm "$V/$M" && mkdir "$V/$M"; }
prepara_fifo_no_destinatario() { rm "$V/$D" && mkfifo "$V/$D"; }
prepara_sem_leitura() { chmod 000 "$V/$M"; }
prepara_esparso_5gb() { truncate -s 5G "$V/$M"; }
prepara_nome_255() { :; }
args_nome_255() { echo "--lista $V/$(printf 'L%.0s' $(seq 255))"; }
prepara_nome_256() { :; }
args_nome_256() { echo "--lista $V/$(printf 'L%.0s' $(seq 256))"; }
prepara_mestre_255() { mv "$V/$M" "$V/$(printf 'M%.0s' $(seq 251)).001"; }
mestre_mestre_255() { echo "$V/$(printf 'M%.0s' $(seq 251)).001"; }
prepara_separador() { mkdir "$V/x"; }
mestre_separador() { echo "$V/${M:0:5}/../$M/"; }
prepara_pasta_de_saida_ausente() { :; }
args_pasta_de_saida_ausente() { echo "--lista $V/nao-existe/lista.txt"; }
prepara_log_ausente() { :; }
args_log_ausente() { echo "--log $V/nao-existe/log.txt"; }
# The full-disk cases run on a volume with errors, so that the list and standard output have lines to write.
com_erros() { bytes_em "$V/$M" 'X' 451; }
prepara_log_disco_cheio() { com_erros; }
args_log_disco_cheio() { echo "--log /dev/full"; }
prepara_lista_disco_cheio() { com_erros; }
args_lista_disco_cheio() { echo "--lista /dev/full"; }
prepara_json_disco_cheio() { com_erros; }
args_json_disco_cheio() { echo "--json /dev/full"; }
prepara_saida_disco_cheio() { com_erros; }
roda_saida_disco_cheio() { "$tessarin" validar "$V/$M" --cnpj 11222333000181 >/dev/full 2>"$V/erros"; }
prepara_saida_fechada() { com_erros; }
roda_saida_fechada() {
    # The reader is gone before the first line is written.
    { sleep 0.3; "$tessarin" validar "$V/$M" --cnpj 11222333000181 2>"$V/erros"; } | true
    return "${PIPESTATUS[0]}"
}
prepara_log_no_mestre() { ln -s "$V/$M" "$V/atalho"; }
args_log_no_mestre() { echo "--log $V/atalho"; }
prepara_json_no_item() { mkdir "$V/sub"; }
args_json_no_item() { echo "--json $V/sub/../$I"; }
prepara_lista_no_destinatario() { :; }
args_lista_no_destinatario() { echo "--lista $V/./$D"; }
prepara_log_na_identificacao() {
    {
        printf '[IDENTIFICACAO]\r\nRAZAO SOCIAL=Companhia de Teste\r\nIE=ISENTO\r\nCNPJ=11.222.333/0001-81\r\n'
        printf '[ENDERECO]\r\nENDERECO=Rua das Flores, 100\r\nBAIRRO=Centro\r\nMUNICIPIO=Rio de Janeiro\r\n'
        printf 'CEP=20010-000\r\nUF=RJ\r\n[RESPONSAVEL]\r\nNOME=Maria Souza\r\nCARGO=Diretora\r\n'
        printf 'TELEFONE=21-987654321\r\nEMAIL=maria@empresa.com.br\r\n'
    } >"$V/id.ini"
}
args_log_na_identificacao() { echo "--identificacao $V/id.ini --log $V/id.ini"; }
prepara_saidas_iguais() { :; }
args_saidas_iguais() { echo "--lista $V/a.txt --json $V/./a.txt"; }

# name | exit status | first line of the answering message (a line of standard error starting with it)
casos=(
    "vazio|1|Quantidade de bytes do arquivo Mestre () não pode ser inferior a 256 ."
    "truncado|1|Quantidade de bytes do arquivo Mestre (600) não é um múltiplo de 256."
    "um_byte_a_menos|1|Quantidade de bytes do arquivo Mestre (767) não é um múltiplo de 256."
    "um_byte_a_mais|1|Quantidade de bytes do arquivo Mestre (769) não é um múltiplo de 256."
    "lixo_binario|1|tessarin validar: erro:  ERROS DETECTADOS: "
    "bytes_nulos|1|tessarin validar: erro: Foram encontrado(s): "
    "utf8|1|tessarin validar: erro: Foram encontrado(s): "
    "so_lf|1|Quantidade de bytes do arquivo Mestre (765) não é um múltiplo de 256."
    "cr_no_registro|1|tessarin validar: erro: Foram encontrado(s): "
    "pasta_no_item|1|Arquivo de Itens (ITEM) não pode ser aberto para leitura (é uma pasta)."
    "pasta_no_mestre|1|Arquivo Mestre (MESTRE) não pode ser aberto para leitura (é uma pasta)."
    "fifo_no_destinatario|1|Arquivo de Destinatário (DEST) não pode ser aberto para leitura (não é um arquivo comum"
    "sem_leitura|1|Arquivo Mestre (MESTRE) não pode ser aberto para leitura (Permission denied)."
    "esparso_5gb|1|Quantidade de linhas do arquivo Destinatário (3) deve ser igual à quantidade de linhas do arquivo Mestre (20.971.520)."
    "nome_255|0|tessarin validar: Validação concluída!"
    "nome_256|2|tessarin validar: Não foi possível gravar o arquivo [VOL/LLLL"
    "mestre_255|1|tessarin validar: Tamanho do nome do arquivo inválido: 255 ;"
    "separador|2|tessarin validar: "
    "pasta_de_saida_ausente|2|tessarin validar: Não foi possível gravar o arquivo [VOL/nao-existe/lista.txt]: No such file or directory."
    "log_ausente|2|tessarin validar: erro: Não foi possível gravar o arquivo [VOL/nao-existe/log.txt]: No such file or directory."
    "log_disco_cheio|2|tessarin validar: erro: Não foi possível gravar o arquivo [/dev/full]: No space left on device."
    "lista_disco_cheio|2|tessarin validar: Não foi possível gravar o arquivo [/dev/full]: No space left on device."
    "json_disco_cheio|2|tessarin validar: Não foi possível gravar o arquivo [/dev/full]: No space left on device."
    "saida_disco_cheio|2|tessarin: Não foi possível gravar a saída padrão: No space left on device."
    "saida_fechada|2|tessarin: Não foi possível gravar a saída padrão: Broken pipe."
    "log_no_mestre|2|tessarin validar: Não foi possível gravar o arquivo [VOL/atalho]: é o mesmo arquivo que [VOL/MESTRE]"
    "json_no_item|2|tessarin validar: Não foi possível gravar o arquivo [VOL/sub/../ITEM]: é o mesmo arquivo que [VOL/ITEM]"
    "lista_no_destinatario|2|tessarin validar: Não foi possível gravar o arquivo [VOL/./DEST]: é o mesmo arquivo que [VOL/DEST]"
    "log_na_identificacao|2|tessarin validar: Não foi possível gravar o arquivo [VOL/id.ini]: é o mesmo arquivo que [VOL/id.ini]"
    "saidas_iguais|2|tessarin validar: --lista e --json indicam o mesmo arquivo [VOL/a.txt]."
)

for caso in "${casos[@]}"; do
    IFS='|' read -r nome esperado linha <<<"$caso"
    if [ "$nome" = sem_leitura ] && [ "$(id -u)" = 0 ]; then
        continue # root reads whatever the permissions say
    fi
    V=$tmp/$nome
    cp -r "$tmp/modelo" "$V"
    "prepara_$nome"
    # The inputs as they were, to prove no output touched them.
    antes=$(impressao)
    mestre=$V/$M
    declare -F "mestre_$nome" >/dev/null && mestre=$("mestre_$nome")
    extra=
    declare -F "args_$nome" >/dev/null && extra=$("args_$nome")
    if declare -F "roda_$nome" >/dev/null; then
        "roda_$nome"
        status=$?
    else
        # shellcheck disable=SC2086 # the extra arguments are words on purpose
        timeout 60 "$tessarin" validar "$mestre" $([[ $extra == *--identificacao* ]] || echo --cnpj 11222333000181) \
            $extra >"$V/saida" 2>"$V/erros"
        status=$?
    fi
    linha=${linha//VOL/$V}
    linha=${linha//MESTRE/$M}
    linha=${linha//ITEM/$I}
    linha=${linha//DEST/$D}
    [ "$status" = "$esperado" ] || falha "$nome: exit status $status, expected $esperado; $(head -c 400 "$V/erros")"
    grep -qF -- "$linha" "$V/erros" || falha "$nome: no line '$linha' on standard error: $(head -c 400 "$V/erros")"
    [ "$antes" = "$(impressao)" ] || falha "$nome: an input changed"
done

# Outputs over special files are written in place, never replaced: a FIFO stays a FIFO and its reader gets
# the whole list; as root, a character device node (the null device) stays a device.
V=$tmp/especiais
cp -r "$tmp/modelo" "$V"
bytes_em "$V/$M" 'X' 451
mkfifo "$V/fifo"
cat "$V/fifo" >"$V/lido" &
leitor=$!
timeout 60 "$tessarin" validar "$V/$M" --cnpj 11222333000181 --lista "$V/fifo" >"$V/saida" 2>"$V/erros"
status=$?
wait "$leitor"
[ "$status" = 1 ] || falha "lista over a FIFO: exit status $status"
[ -p "$V/fifo" ] || falha "lista over a FIFO: the FIFO was replaced"
[ "$(tr -d '\r' <"$V/lido" | iconv -f WINDOWS-1252 -t UTF-8)" = "$(cat "$V/saida")" ] ||
    falha "lista over a FIFO: the reader did not get the list"
if [ "$(id -u)" = 0 ] && mknod "$V/nulo" c 1 3 2>/dev/null; then
    timeout 60 "$tessarin" validar "$V/$M" --cnpj 11222333000181 --lista "$V/nulo" --json "$V/nulo2" \
        >/dev/null 2>&1
    [ -c "$V/nulo" ] || falha "lista over a device node: the node was replaced"
fi

# A Mestre file cut while the run reads it. The log goes to a FIFO that this script reads: once the first
# occurrence line arrives the record loop has begun (the files' sizes are taken), and the run cannot pass
# the reader's first block while the FIFO is not drained. The run ends with the read failure, and the log
# keeps what came before with, as its last line, why it stopped.
V=$tmp/encolhe
mkdir "$V"
"$tessarin" exemplo "$V" --referencia 1103 --uf RJ --modelo 06 --documentos 10000 --itens 1 >/dev/null
grande=$(ls "$V"/*M.001)
sed -i 's/^\(.\{195\}\)./\1X/' "$grande" # every document's situation becomes invalid: errors all along
mkfifo "$V/log"
timeout 120 "$tessarin" validar "$grande" --cnpj 11222333000181 --log "$V/log" >/dev/null 2>"$V/erros" &
pid=$!
exec 3<"$V/log"
while IFS= read -r l <&3; do
    [[ $l =~ ^[0-9]+\;[EA]\; ]] && break
done
truncate -s 256 "$grande"
cat <&3 >"$V/resto"
exec 3<&-
wait "$pid"
status=$?
esperada="tessarin validar: erro: Não foi possível ler o arquivo [$grande]: o arquivo foi alterado durante a validação (tamanho menor que o esperado)."
[ "$status" = 2 ] || falha "shrunk during the run: exit status $status; $(head -c 400 "$V/erros")"
grep -qxF -- "$esperada" "$V/erros" || falha "shrunk during the run: message $(head -c 400 "$V/erros")"
[ "$(tail -n 1 "$V/resto" | tr -d '\r' | iconv -f WINDOWS-1252 -t UTF-8)" = "${esperada#tessarin validar: erro: }" ] ||
    falha "shrunk during the run: the log's last line is not the failure: $(tail -n 1 "$V/resto")"

if [ "$falhas" -ne 0 ]; then
    echo "$falhas failure(s)"
    exit 1
fi
echo "ok"
