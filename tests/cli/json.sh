#!/usr/bin/env bash
# The JSON result as pipelines read it: real output of several runs (clean, with findings of every digest
# kind, ended by the structure, on standard output) checked against docs/validar.schema.json; each
# computed digest checked against an MD5 taken here from the record's bytes; where the list goes when the
# JSON takes standard output; the compact list's lines; and a log that no longer empties the terminal list.
#
# Usage: json.sh TESSARIN_BINARY SCHEMA_FILE
# shellcheck source=comum.sh
source "$(dirname "$0")/comum.sh"

tessarin=$1
esquema=$2
C="--cnpj 11222333000181"

mestre=$("$tessarin" exemplo "$tmp/v" --referencia 1103 --uf RJ --modelo 06 --documentos 3 --itens 2) ||
    { echo "FAIL: exemplo"; exit 1; }
I=${mestre%M.001}I.001
D=${mestre%M.001}D.001
limpo=$("$tessarin" exemplo "$tmp/limpo" --referencia 1701 --documentos 2) || { echo "FAIL: exemplo"; exit 1; }
mkdir "$tmp/curto" && cp "$tmp/v/"* "$tmp/curto/" && truncate -s 600 "$tmp/curto/$(basename "$mestre")"
# Mestre 1: one character of the stored document code (position 104), which the record code covers too
# (122 and 136); Item 2: its description (231); Destinatario 3: its address (314).
printf 'F' | dd of="$mestre" bs=1 seek=103 conv=notrunc status=none
printf 'Z' | dd of="$I" bs=1 seek=$((256 + 59)) conv=notrunc status=none
printf 'Z' | dd of="$D" bs=1 seek=$((512 + 63)) conv=notrunc status=none

"$tessarin" validar "$mestre" $C --json "$tmp/erros.json" >"$tmp/erros.saida" 2>/dev/null
[ $? = 1 ] || falha "errors: exit status"
"$tessarin" validar "$limpo" $C --json "$tmp/limpo.json" >/dev/null 2>&1 || falha "clean: exit status"
"$tessarin" validar "$tmp/curto/$(basename "$mestre")" $C --json "$tmp/curto.json" >/dev/null 2>&1
[ $? = 1 ] || falha "structure: exit status"
"$tessarin" validar "$mestre" $C --json - >"$tmp/saida.json" 2>"$tmp/saida.erros"
[ $? = 1 ] || falha "--json -: exit status"
cmp -s "$tmp/saida.json" "$tmp/erros.json" || falha "--json -: standard output is not the JSON document"
! grep -q "Erro: 136" "$tmp/saida.erros" || falha "--json -: the list went to standard error unasked"
"$tessarin" validar "$mestre" $C --json - --lista - >/dev/null 2>"$tmp/lista.erros"
grep -q "^Erro: 136 - " "$tmp/lista.erros" || falha "--json - --lista -: the list is not on standard error"

python3 - "$esquema" "$tmp" "$mestre" "$I" "$D" <<'PY' || falha "JSON documents"
import hashlib, json, sys
import jsonschema

esquema_arquivo, tmp, mestre, item, dest = sys.argv[1:]
esquema = json.load(open(esquema_arquivo))
jsonschema.Draft7Validator.check_schema(esquema)
for nome in ("erros", "limpo", "curto", "saida"):
    documento = json.load(open(f"{tmp}/{nome}.json"))
    erros = sorted(jsonschema.Draft7Validator(esquema).iter_errors(documento), key=str)
    assert not erros, f"{nome}: {erros[0].message} at {list(erros[0].absolute_path)}"

def registro(caminho, numero, tamanho=256):
    with open(caminho, "rb") as f:
        f.seek((numero - 1) * tamanho)
        return f.read(tamanho)

md5 = lambda b: hashlib.md5(b).hexdigest().upper()
achados = {a["codigo"]: a for a in json.load(open(f"{tmp}/erros.json"))["achados"]}
assert sorted(achados) == [122, 136, 231, 314], sorted(achados)
m = registro(mestre, 1)
# The document code covers the customer, number, total, BC and ICMS fields of a v_01 record.
documento = m[0:14] + m[94:103] + m[135:171]
esperados = {122: md5(documento), 136: md5(m[:222]), 231: md5(registro(item, 2)[:222]),
             314: md5(registro(dest, 3)[:222])}
for codigo, esperado in esperados.items():
    a = achados[codigo]
    assert a["digest"]["calculado"] == esperado, (codigo, a["digest"], esperado)
    assert a["digest"]["armazenado"] == a["conteudo"] != esperado, (codigo, a)
assert achados[136]["posicaoInicial"] == 223 and achados[136]["campo"] == 22
assert achados[231]["descricao"].startswith("Código de Autenticação Digital do registro do arquivo Item")
limpo = json.load(open(f"{tmp}/limpo.json"))
assert limpo["achados"] == [] and limpo["fim"] == "concluida" and limpo["versaoPrograma"] == "3.00b"
assert json.load(open(f"{tmp}/curto.json"))["fim"] == "estrutura"
PY

# The compact list: one line per finding, grouped by file, in the form editors jump to.
"$tessarin" validar "$mestre" $C --formato compacto >"$tmp/compacto" 2>/dev/null
esperado="$mestre:1:104: erro 122: Código de Autenticação Digital do documento fiscal inválido (campo 13, posições 104-135) [FAB8A50FC7B9C82A6F50E165C5DA70C4]
$mestre:1:223: erro 136: Código Autenticação Digital do registro do arquivo mestre inválido (campo 22, posições 223-254) [$(cut -c223-254 <(head -c 256 "$mestre"))]
$I:2:223: erro 231: Código de Autenticação Digital do registro do arquivo Item inválido (campo 29, posições 223-254) [$(tail -c +257 "$I" | head -c 256 | cut -c223-254)]
$D:3:223: erro 314: Código Autenticação Digital do registro do arquivo cadastro inválido (campo 16, posições 223-254) [$(tail -c +513 "$D" | head -c 256 | cut -c223-254)]"
[ "$(cat "$tmp/compacto")" = "$esperado" ] || { falha "compact list"; diff <(echo "$esperado") "$tmp/compacto"; }

# A log no longer empties the terminal's list: standard output is the same with and without it.
"$tessarin" validar "$mestre" $C >"$tmp/sem-log" 2>/dev/null
"$tessarin" validar "$mestre" $C --log "$tmp/log.txt" >"$tmp/com-log" 2>/dev/null
cmp -s "$tmp/sem-log" "$tmp/com-log" || falha "--log changed the list on standard output"
grep -q ';E;M;136;' "$tmp/log.txt" || falha "--log: the log lacks the findings"

termina
