#!/usr/bin/env bash
# Sets everything up, builds, and runs the main job on the bundled sample volume with the taxpayer's
# identification from exemplos/identificacao.ini: validates it (occurrence list, closing message, occurrence
# log), writes its control and identification file and run report, verifies that control file as the
# receipt window does and writes its delivery receipt as PDF. Everything is written into a copy of the
# volume under the build folder, whose paths are printed at the end.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/preparar.sh"
bash "$raiz/scripts/compilar.sh"
build="${TESSARIN_BUILD:-$raiz/build}"
tessarin="$build/src/cli/tessarin"
saida="$build/demo"
rm -rf "$saida"
mkdir -p "$saida"
cp -r "$raiz/exemplos/volume" "$saida/volume"
mestre="$saida/volume/SP11222333000181220011701N01M.001"
status=0
"$tessarin" validar "$mestre" --identificacao "$raiz/exemplos/identificacao.ini" --log "$saida/log.txt" \
  --json "$saida/resultado.json" --controle || status=$?
echo
echo "--- arquivo de ocorrências (log) ---"
iconv -f WINDOWS-1252 -t UTF-8 "$saida/log.txt" | tr -d '\r'
echo "--- status de saída: $status ---"
[ "$status" -eq 0 ] || exit "$status"

controle="$saida/volume/SP11222333000181220011701N01C.001"
relatorio="$saida/volume/SP11222333000181220011701N01Y.001"
echo
echo "--- relatório da validação ---"
iconv -f WINDOWS-1252 -t UTF-8 "$relatorio" | tr -d '\r'
echo
echo "--- tessarin recibo (verificação do arquivo de controle) ---"
"$tessarin" recibo "$controle" --json "$saida/recibo.json" --pdf "$saida/recibo.pdf" || status=$?
echo
echo "--- arquivos ---"
echo "volume (cópia):         $saida/volume"
echo "log de ocorrências:     $saida/log.txt"
echo "resultado (JSON):       $saida/resultado.json"
echo "arquivo de controle:    $controle"
echo "relatório da validação: $relatorio"
echo "recibo (JSON):          $saida/recibo.json"
echo "recibo (PDF):           $saida/recibo.pdf"
echo "--- status de saída: $status ---"
exit "$status"
