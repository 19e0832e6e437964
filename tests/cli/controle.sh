#!/usr/bin/env bash
# `tessarin validar --controle` and `tessarin recibo` as a user runs them on the bundled sample volume: the
# control file, the report (its date masked), the receipt's whole output and its JSON against golden files;
# exit statuses and messages of the refusals. TESSARIN_REGENERAR=1 rewrites the golden files.
#
# Usage: controle.sh TESSARIN_BINARY GOLDEN_FOLDER SAMPLES_FOLDER
set -u

tessarin=$1
golden=$2
exemplos=$3
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"
export LC_ALL=C

# roda EXPECTED_STATUS NAME SUBCOMMAND ARGS...: stdout and stderr in $tmp/NAME.{saida,erros}.
roda() {
    local esperado=$1 nome=$2
    shift 2
    "$tessarin" "$@" >"$tmp/$nome.saida" 2>"$tmp/$nome.erros"
    local status=$?
    if [ "$status" != "$esperado" ]; then
        falha "$nome: exit status $status, expected $esperado"
        cat "$tmp/$nome.erros"
    fi
}
contem() { # contem NAME.stream TEXT
    grep -qF -- "$2" "$tmp/$1" || { falha "$1 lacks: $2"; cat "$tmp/$1"; }
}

ini="$exemplos/identificacao.ini"
base=SP11222333000181220011701N01
cp -r "$exemplos/volume" "$tmp/limpo"
mestre="$tmp/limpo/${base}M.001"

# Usage errors: no identification to write, a box option without --controle, an identification its own
# rules reject.
roda 2 sem-ini validar "$mestre" --cnpj 11222333000181 --controle
contem sem-ini.erros "--identificacao"
roda 2 sem-controle validar "$mestre" --identificacao "$ini" --sem-item
contem sem-controle.erros "--controle"
sed 's/^CNPJ=.*/CNPJ=11.222.333\/0001-82/' "$ini" >"$tmp/invalida.ini"
roda 2 ini-invalida validar "$mestre" --identificacao "$tmp/invalida.ini" --controle
contem ini-invalida.erros "CNPJ"
[ ! -e "$tmp/limpo/${base}C.001" ] || falha "a usage error wrote a control file"

# A clean run writes both files beside the volume and names them after the list.
roda 0 gera validar "$mestre" --identificacao "$ini" --controle
contem gera.saida "Arquivo de controle: $tmp/limpo/${base}C.001"
contem gera.saida "Relatório: $tmp/limpo/${base}Y.001"
contem gera.erros "Arquivo de Controle e Identificação gerado com sucesso!"
confere cli-controle-exemplo.controle.txt "$tmp/limpo/${base}C.001"
sed 's/^\(Data da Valida..o: \)[0-9]*\r$/\1aaaammdd\r/' "$tmp/limpo/${base}Y.001" >"$tmp/relatorio"
confere cli-controle-exemplo.relatorio.txt "$tmp/relatorio"

# The receipt of that control file, as text and as JSON (named from its folder, so the JSON's path is the
# same on every run).
(cd "$tmp/limpo" && "$tessarin" recibo "${base}C.001" --json "$tmp/recibo.json" >"$tmp/recibo.saida" 2>"$tmp/recibo.erros") ||
    falha "recibo: exit status $?"
confere cli-recibo-exemplo.saida.txt "$tmp/recibo.saida"
confere cli-recibo-exemplo.json.txt "$tmp/recibo.json"

# One changed byte of the identification: the signature no longer matches. The file is left as it was.
mkdir "$tmp/alterado"
cp "$tmp/limpo/${base}C.001" "$tmp/alterado/"
printf 'X' | dd of="$tmp/alterado/${base}C.001" bs=1 seek=40 conv=notrunc status=none
cp "$tmp/alterado/${base}C.001" "$tmp/alterado.copia"
roda 1 alterado recibo "$tmp/alterado/${base}C.001"
contem alterado.erros "tessarin recibo: erro: O arquivo de controle [${base}C.001] não foi gerado pelo Validador da Morandel!"
cmp -s "$tmp/alterado/${base}C.001" "$tmp/alterado.copia" || falha "recibo changed the control file"

# An output that is the control file: refused before anything is written, the control file unchanged.
cp "$tmp/limpo/${base}C.001" "$tmp/controle.copia"
roda 2 json-sobre-controle recibo "$tmp/limpo/${base}C.001" --json "$tmp/limpo/${base}C.001"
contem json-sobre-controle.erros "que não pode ser sobrescrito"
roda 2 json-no-controle validar "$mestre" --identificacao "$ini" --controle --json "$tmp/limpo/${base}Y.001"
contem json-no-controle.erros "--json indica um arquivo que --controle grava"
cmp -s "$tmp/limpo/${base}C.001" "$tmp/controle.copia" || falha "an output replaced the control file"

# A file that does not exist is an input failure that names it, whatever its name.
roda 2 ausente recibo "$tmp/${base}C.001"
contem ausente.erros "Não foi possível ler o arquivo [$tmp/${base}C.001]: No such file or directory."
roda 2 ausente-nome-invalido recibo "$tmp/nada"
contem ausente-nome-invalido.erros "[$tmp/nada]"

# The Item file left out: its block is blank, so the receipt's name check refuses it.
roda 0 sem-item validar "$mestre" --identificacao "$ini" --controle --sem-item
roda 1 recibo-sem-item recibo "$tmp/limpo/${base}C.001"
contem recibo-sem-item.erros "não corresponde ao nome do arquivo Item informado:  ."

# A run with errors writes neither file and says so.
mkdir "$tmp/erros"
cp "$exemplos/volume/"* "$tmp/erros/"
printf 'X' | dd of="$tmp/erros/${base}M.001" bs=1 seek=100 conv=notrunc status=none
roda 1 com-erros validar "$tmp/erros/${base}M.001" --identificacao "$ini" --controle
contem com-erros.erros "o arquivo de controle e o relatório não foram gerados"
[ ! -e "$tmp/erros/${base}C.001" ] && [ ! -e "$tmp/erros/${base}Y.001" ] || falha "a run with errors wrote files"

[ "$falhas" -eq 0 ] && echo "cli controle: all checks passed"
exit $((falhas > 0))
