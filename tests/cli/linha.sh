#!/usr/bin/env bash
# The command line as a person meets it: every way a command ends, with its exit status and the whole
# message it answers with (standard error), from a mistyped subcommand to a rejected volume name; the help
# and version texts; `exemplo`'s refusals; `explicar`.
#
# Usage: linha.sh TESSARIN_BINARY GOLDEN_FOLDER
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"

tessarin=$1
golden=$2

# A small valid v_01 volume; copies of it lose a file or get a wrong name below.
mestre=$("$tessarin" exemplo "$tmp/vol" --referencia 1103 --uf RJ --modelo 06 --documentos 3 --itens 2) ||
    { echo "FAIL: exemplo"; exit 1; }
M=$(basename "$mestre")
mkdir "$tmp/sem-item" "$tmp/nome" "$tmp/ref"
cp "$mestre" "$tmp/sem-item/"
cp "$mestre" "$tmp/nome/RJ0011103XM.001"
cp "$tmp/vol/"* "$tmp/ref/"
# The first document's date (positions 82-89) in the future: the run ends at the reference checks.
printf '20990301' | dd of="$tmp/ref/$M" bs=1 seek=81 conv=notrunc status=none
C="--cnpj 11222333000181"

# name | exit status | arguments | the whole standard error (VOL stands for the volume's folder)
casos=(
    "sem subcomando|2||tessarin: falta o subcomando (exemplo, explicar, recibo, validar); veja tessarin --help."
    "subcomando com erro|2|valdar x|tessarin: subcomando desconhecido: valdar; quis dizer validar? Subcomandos: exemplo, explicar, recibo, validar."
    "subcomando estranho|2|zzz|tessarin: subcomando desconhecido: zzz. Subcomandos: exemplo, explicar, recibo, validar."
    "opção geral desconhecida|2|--versao|tessarin: opção desconhecida: --versao; quis dizer --version?"
    "opção desconhecida antes de tudo|2|validar --lgo x|tessarin validar: opção desconhecida: --lgo; quis dizer --log?"
    "argumento a mais|2|exemplo a --substituir b|tessarin exemplo: argumento a mais: b."
    "falta o Mestre|2|validar $C|tessarin validar: falta o argumento MESTRE. Veja tessarin validar --help."
    "opção sem valor|2|validar $mestre $C --log|tessarin validar: a opção --log precisa de um valor. Veja tessarin validar --help."
    "opções exclusivas|2|validar $mestre $C --identificacao x.ini|tessarin validar: --identificacao e --cnpj não podem ser usadas juntas. Veja tessarin validar --help."
    "opção que exige outra|2|validar $mestre $C --sem-item|tessarin validar: --sem-item só pode ser usada com --controle. Veja tessarin validar --help."
    "sem contribuinte|2|validar $mestre|tessarin validar: falta o contribuinte: --identificacao ARQUIVO.ini ou --cnpj CNPJ. Veja tessarin validar --help."
    "número inválido|2|exemplo $tmp/x --documentos abc|tessarin exemplo: valor inválido para --documentos: abc. Veja tessarin exemplo --help."
    "formato desconhecido|2|validar $mestre $C --formato curto|tessarin validar: formato desconhecido: curto (lista ou compacto)."
    "threads zero|2|validar $mestre $C --threads 0|tessarin validar: --threads precisa de um número inteiro de 1 em diante: 0. Veja tessarin validar --help."
    "threads não numérico|2|validar $mestre $C --threads dois|tessarin validar: valor inválido para --threads: dois. Veja tessarin validar --help."
    "Mestre ausente|2|validar $tmp/nada/$M $C|tessarin validar: Arquivo Mestre (VOL/nada/$M) não localizado..."
    "Item ausente|2|validar $tmp/sem-item/$M $C|tessarin validar: Arquivo de Itens (${M%M.001}I.001) não localizado... Procurado na pasta [VOL/sem-item]."
    "nome recusado|1|validar $tmp/nome/RJ0011103XM.001 $C|tessarin validar: Status do arquivo inválido: X RJ0011103XM.001"
    "código desconhecido|2|explicar 136 999 13a|tessarin explicar: o código 999 não consta do catálogo de ocorrências.
tessarin explicar: código inválido: 13a (três algarismos, como 136)."
)
for caso in "${casos[@]}"; do
    IFS='|' read -r nome esperado argumentos mensagem <<<"$caso"
    mensagem=${caso#*|*|*|}
    # shellcheck disable=SC2086 # the arguments are words
    "$tessarin" $argumentos >"$tmp/saida" 2>"$tmp/erros"
    status=$?
    [ "$status" = "$esperado" ] || falha "$nome: exit status $status, expected $esperado"
    sed "s|$tmp|VOL|g" "$tmp/erros" >"$tmp/erros.vol"
    if [ "$(cat "$tmp/erros.vol")" != "$mensagem" ]; then
        falha "$nome: standard error differs"
        diff <(printf '%s\n' "$mensagem") "$tmp/erros.vol" | head -10
    fi
done

# The whole run's endings: a run stopped by its reference or dates is 1, and so is a folder in a file's place.
"$tessarin" validar "$tmp/ref/$M" $C >/dev/null 2>"$tmp/erros"
[ $? = 1 ] || falha "reference ending: exit status is not 1"
grep -q "ERROS DETECTADOS" "$tmp/erros" || falha "reference ending: no message"

# On a terminal (`script` gives the run one), progress reaches 100 % with grouped counts and is erased; the
# run ends with its summary line. Standard output is a file here, so only standard error draws.
grande=$("$tessarin" exemplo "$tmp/grande" --referencia 1103 --uf RJ --modelo 06 --documentos 20000 --itens 1)
script -qec "'$tessarin' validar '$grande' $C >/dev/null" /dev/null >"$tmp/terminal" 2>&1 ||
    falha "terminal run: exit status $?"
tr '\r' '\n' <"$tmp/terminal" >"$tmp/terminal.linhas"
grep -q '^Validando 100 %  20.000 de 20.000 documentos' "$tmp/terminal.linhas" || falha "terminal: no 100 % line"
grep -q '^ *$' "$tmp/terminal.linhas" || falha "terminal: the progress line is not erased"
grep -q '^tessarin validar: 20.000 documentos, 20.000 itens, 0 erros, 0 advertências, [0-9]*,[0-9] s$' \
    "$tmp/terminal.linhas" || falha "terminal: no summary line"
! grep -q 'Validando' <(tail -n 3 "$tmp/terminal.linhas") || falha "terminal: progress left after the run"

# Help and version: Portuguese, the program named "tessarin", the exit statuses listed.
"$tessarin" --version >"$tmp/versao" || falha "--version: exit status"
grep -q '^tessarin 3.00b (02/03/2017)$' "$tmp/versao" || falha "--version: no version line"
grep -q '^Referências aceitas: 0405 a 1702$' "$tmp/versao" || falha "--version: no reference range"
grep -q 'v_01.*v_02.*v_03' "$tmp/versao" || falha "--version: no layout generations"
for sub in "" validar exemplo explicar recibo; do
    # shellcheck disable=SC2086
    "$tessarin" $sub --help >"$tmp/ajuda" 2>&1 || falha "help of '$sub': exit status"
    grep -q "^Uso: tessarin${sub:+ $sub} " "$tmp/ajuda" || falha "help of '$sub': no 'Uso: tessarin $sub'"
    grep -q "Status de saída" "$tmp/ajuda" || falha "help of '$sub': exit statuses not listed"
    ! grep -Eqi "usage|options|required|print this|/tessarin" "$tmp/ajuda" || falha "help of '$sub': English or a path"
done

# exemplo refuses what would not make a valid volume, and keeps an existing one unless told otherwise.
recusas=(
    "--referencia 1713|referência inválida: 1713 (AAMM, como 1701)."
    "--referencia 0401|referência 0401 fora das aceitas (0405 a 1702)."
    "--referencia 1801|referência 1801 fora das aceitas (0405 a 1702)."
    "--documentos 0|o volume precisa de pelo menos um documento (--documentos 0)."
    "--uf XX|UF inválida: XX."
    "--modelo 28|modelo desconhecido: 28 (01, 06, 21 ou 22)."
    "--data-emissao 20170229|data de emissão impossível: 20170229 (AAAAMMDD, como 20170115)."
    "--data-emissao 20170115 --referencia 1702|a data de emissão 20170115 não está no mês da referência 1702."
    "--volume 000|o nome SP11222333000181220011701N01M.000 seria recusado: Nº do volume [000] é inválido; [SP11222333000181220011701N01M.000]"
)
for caso in "${recusas[@]}"; do
    IFS='|' read -r argumentos mensagem <<<"$caso"
    # shellcheck disable=SC2086
    "$tessarin" exemplo "$tmp/recusa" $argumentos >"$tmp/saida" 2>"$tmp/erros"
    status=$?
    [ "$status" = 2 ] || falha "exemplo $argumentos: exit status $status"
    [ "$(cat "$tmp/erros")" = "tessarin exemplo: $mensagem" ] || falha "exemplo $argumentos: $(cat "$tmp/erros")"
    [ ! -e "$tmp/recusa" ] || falha "exemplo $argumentos: wrote something"
done
touch -d '2020-01-01' "$mestre"
antes=$(stat -c %Y "$mestre")
"$tessarin" exemplo "$tmp/vol" --referencia 1103 --uf RJ --modelo 06 >/dev/null 2>"$tmp/erros"
[ $? = 2 ] || falha "exemplo over an existing volume: not refused"
[ "$(cat "$tmp/erros")" = "tessarin exemplo: o volume já existe: [$mestre]; use --substituir para gravar por cima." ] ||
    falha "exemplo over an existing volume: $(cat "$tmp/erros")"
[ "$(stat -c %Y "$mestre")" = "$antes" ] || falha "exemplo over an existing volume: the file was touched"
"$tessarin" exemplo "$tmp/vol" --referencia 1103 --uf RJ --modelo 06 --substituir >/dev/null ||
    falha "exemplo --substituir: refused"

# explicar: codes one by one and the whole catalogue, as text and JSON.
"$tessarin" explicar 136 231 401 >"$tmp/explicar" || falha "explicar: exit status"
if [ "${TESSARIN_REGENERAR:-}" = 1 ]; then
    cp "$tmp/explicar" "$golden/cli-explicar.txt"
elif ! cmp -s "$tmp/explicar" "$golden/cli-explicar.txt"; then
    falha "explicar 136 231 401 differs from the golden file"
    diff "$golden/cli-explicar.txt" "$tmp/explicar" | head -20
fi
"$tessarin" explicar >"$tmp/tabela" || falha "explicar (table): exit status"
[ "$(grep -Ec '^[1-4][0-9]{2} [EA] ' "$tmp/tabela")" = 225 ] || falha "explicar: the table has not 225 rows"
grep -q '^136 E M   22 223-254 22 227-258 36 394-425 Código Autenticação Digital' "$tmp/tabela" ||
    falha "explicar: row 136 not as expected"
"$tessarin" explicar --json >"$tmp/tabela.json" || falha "explicar --json: exit status"
python3 - "$tmp/tabela.json" <<'PY' || falha "explicar --json: content"
import json, sys
linhas = json.load(open(sys.argv[1]))
assert len(linhas) == 225, len(linhas)
por = {l["codigo"]: l for l in linhas}
g = por[231]["geracoes"]
assert (g["v_01"]["campo"], g["v_01"]["posicaoInicial"], g["v_03"]["posicaoFinal"]) == (29, 223, 331), g
assert g["v_01"]["descricao"] != g["v_03"]["descricao"]
assert por[401]["arquivo"] is None and por[401]["geracoes"]["v_02"]["campo"] is None
PY

termina
