#!/usr/bin/env bash
# Speed and memory of `tessarin validar` against the floor set by md5sum over the same bytes (every byte
# digested once), measured in one run on one machine so that the ratios mean something. For each size it
# writes a v_03 sample volume (documents of 3 items) with `tessarin exemplo` and times, on a warm page cache:
#   md5sum over the three files; tessarin validar; validar --threads 1 and 2 when this build has the option;
#   the control file's three file digests (tessarin-bench-controle: "&Gerar Controle" after a validation);
#   tessarin validar --controle end to end (identification exemplos/identificacao.ini, whose CNPJ the
#   volumes carry).
# Then a batch: VOLUMES volumes of DOCS documents validated with --jobs 1 (one after another) and --jobs 2.
# Each figure is the best of REPETICOES runs (wall time; peak resident memory of that run), with its ratio
# to md5sum. The temporary folder is removed at the end.
#
#   bench/bench.sh [--tamanhos "1000000 100000"] [--lote VOLUMES DOCS] [--repeticoes N] [--pasta DIR]
#     --tamanhos   documents of each single volume (default "1000000 100000"; "" for none)
#     --lote       the batch (default 8 100000; --lote 0 0 skips it)
#     --repeticoes runs of each measurement, the best kept (default 3)
#     --pasta      where the temporary folder goes (default $TMPDIR or /tmp); needs about 1.8 KB a document
#   bench/bench.sh --tamanhos 20000 --lote 4 20000 --repeticoes 1      (a quick run)
#   TESSARIN=path/to/tessarin bench/bench.sh   (default: build/src/cli/tessarin)
set -euo pipefail

tamanhos="1000000 100000"
lote_volumes=8
lote_documentos=100000
repeticoes=3
base_tmp=${TMPDIR:-/tmp}
while [ $# -gt 0 ]; do
  case $1 in
    --tamanhos) tamanhos=${2?--tamanhos precisa de uma lista}; shift 2 ;;
    --lote) lote_volumes=${2:?--lote precisa de VOLUMES DOCS}; lote_documentos=${3:?--lote precisa de VOLUMES DOCS}; shift 3 ;;
    --repeticoes) repeticoes=${2:?--repeticoes precisa de um número}; shift 2 ;;
    --pasta) base_tmp=${2:?--pasta precisa de uma pasta}; shift 2 ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
for n in $tamanhos $lote_volumes $lote_documentos $repeticoes; do
  [[ $n =~ ^[0-9]+$ ]] || { echo "número inválido: $n" >&2; exit 2; }
done
[ "$repeticoes" -ge 1 ] || { echo "--repeticoes precisa ser 1 ou mais" >&2; exit 2; }

raiz=$(cd "$(dirname "$0")/.." && pwd)
tessarin=${TESSARIN:-$raiz/build/src/cli/tessarin}
bench_controle=${TESSARIN_BENCH_CONTROLE:-$(dirname "$(dirname "$(dirname "$tessarin")")")/bench/tessarin-bench-controle}
ini=$raiz/exemplos/identificacao.ini
cnpj=$(sed -n 's/^CNPJ=//p' "$ini" | tr -cd '0-9')
if [ ! -x "$tessarin" ]; then
  echo "tessarin não encontrado em $tessarin: compile antes (scripts/compilar.sh) ou defina TESSARIN" >&2
  exit 2
fi
# GNU time gives wall time and peak memory of one process; bash's own `time` has no memory figure.
if [ ! -x /usr/bin/time ]; then
  echo "instalando o pacote time (para /usr/bin/time)..." >&2
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq time >/dev/null; else sudo apt-get install -y -qq time >/dev/null; fi
fi

[ -d "$base_tmp" ] || { echo "a pasta $base_tmp não existe" >&2; exit 2; }
# About 1,715 bytes a document of 3 items; the volumes are written once and kept until the end.
documentos_total=$((lote_volumes * lote_documentos))
for n in $tamanhos; do documentos_total=$((documentos_total + n)); done
preciso_kb=$((documentos_total * 18 / 10 + 102400))
livre_kb=$(df -Pk "$base_tmp" | awk 'NR == 2 { print $4 }')
if [ "$livre_kb" -lt "$preciso_kb" ]; then
  echo "ESPAÇO INSUFICIENTE: o bench precisa de cerca de $((preciso_kb / 1024)) MiB em $base_tmp e há $((livre_kb / 1024)) MiB livres." >&2
  echo "Escolha tamanhos menores (--tamanhos, --lote) ou outra pasta (--pasta)." >&2
  exit 2
fi

pasta=$(mktemp -d "$base_tmp/tessarin-bench-XXXXXX")
trap 'rm -rf "$pasta"' EXIT

cpu=$(sed -n 's/^model name[[:space:]]*:[[:space:]]*//p' /proc/cpuinfo | head -n 1)
echo "máquina:   $(nproc) núcleo(s), ${cpu:-modelo desconhecido}, $(free -g | awk '/^Mem:/ { print $2 }') GiB de memória"
echo "carga:     $(cut -d' ' -f1-3 /proc/loadavg) (média de 1, 5 e 15 minutos, no início)"
echo "tessarin:  $("$tessarin" --version | head -n 1)"
echo "espaço:    $((livre_kb / 1024)) MiB livres em $base_tmp, cerca de $((preciso_kb / 1024)) MiB usados"
echo "medidas:   melhor de $repeticoes execução(ões), cache de páginas aquecido; memória = pico residente"
echo

threads=""
if "$tessarin" validar --help 2>/dev/null | grep -q -- '--threads'; then threads=sim; fi

# mede NAME COMMAND...: runs the command $repeticoes times; keeps the best wall time, its CPU time (user +
# system) and the largest peak memory. Sets melhor_s, melhor_cpu, pico_kb, status.
mede() {
  local nome=$1 t u s k
  shift
  melhor_s="" melhor_cpu="" pico_kb=0 status=0
  for _ in $(seq 1 "$repeticoes"); do
    set +e
    /usr/bin/time -f '%e %U %S %M' -o "$pasta/tempo" "$@" >"$pasta/$nome.saida" 2>"$pasta/$nome.erros"
    status=$?
    set -e
    read -r t u s k < <(tail -n 1 "$pasta/tempo")
    if [ -z "$melhor_s" ] || awk -v a="$t" -v b="$melhor_s" 'BEGIN { exit !(a < b) }'; then
      melhor_s=$t
      melhor_cpu=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }')
    fi
    if [ "$k" -gt "$pico_kb" ]; then pico_kb=$k; fi
  done
}

# linha LABEL SECONDS CPU KB FLOOR STATUS
linha() {
  awk -v r="$1" -v t="$2" -v c="$3" -v k="$4" -v m="$5" -v st="$6" 'BEGIN {
    razao = (m > 0) ? sprintf("%.2f", t / m) : "-"
    printf "  %-34s %8.2f s %8.2f s %7s %9.1f MiB%s\n", r, t, c, razao, k / 1024, (st == 0 ? "" : "  (status " st ")") }'
}
cabecalho() { # by hand: printf pads by bytes, and two of these words have a two-byte letter
  echo "  medida                                  tempo        CPU   razão       memória"
}

# arquivos MESTRE: the volume's three files (the names differ only in the type letter, before the point).
arquivos() {
  local m=$1 nome tipo
  nome=$(basename "$m")
  tipo=$((${#nome} - 5))
  echo "$m" "$(dirname "$m")/${nome:0:$tipo}I${nome:$((tipo + 1))}" "$(dirname "$m")/${nome:0:$tipo}D${nome:$((tipo + 1))}"
}

for documentos in $tamanhos; do
  mestre=$("$tessarin" exemplo "$pasta/v$documentos" --referencia 1701 --documentos "$documentos" --itens 3 \
    --cnpj "$cnpj")
  read -r -a tres < <(arquivos "$mestre")
  bytes=$(stat -c %s "${tres[@]}" | awk '{ s += $1 } END { print s }')
  echo "volume de $documentos documentos x 3 itens: $bytes bytes"
  cat "${tres[@]}" >/dev/null # the page cache, warm for every measurement
  cabecalho
  mede md5 md5sum "${tres[@]}"
  md5=$melhor_s
  linha "md5sum (os três arquivos)" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
  mede validar "$tessarin" validar "$mestre" --cnpj "$cnpj"
  linha "tessarin validar" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
  if [ -n "$threads" ]; then
    for n in 1 2; do
      mede validar "$tessarin" validar "$mestre" --cnpj "$cnpj" --threads "$n"
      linha "tessarin validar --threads $n" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
    done
  fi
  if [ -x "$bench_controle" ]; then
    # It validates once, then times the command alone: prints its best seconds, CPU seconds and the process's
    # peak memory (the validation's included).
    read -r g_s g_cpu g_kb < <("$bench_controle" "$mestre" "$ini" "$repeticoes")
    linha "digests do controle (3 arquivos)" "$g_s" "$g_cpu" "$g_kb" "$md5" 0
  else
    echo "  digests do controle: $bench_controle não encontrado; compile o projeto para medir"
  fi
  mede controle "$tessarin" validar "$mestre" --identificacao "$ini" --controle
  linha "tessarin validar --controle" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
  if [ -n "$threads" ]; then
    # With one thread the file digests wait for the run's end; with more they are taken during it.
    for n in 1 2; do
      mede controle "$tessarin" validar "$mestre" --identificacao "$ini" --controle --threads "$n"
      linha "validar --controle --threads $n" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
    done
  fi
  rm -rf "$pasta/v$documentos"
  echo
done

if [ "$lote_volumes" -gt 0 ] && [ "$lote_documentos" -gt 0 ]; then
  for v in $(seq 1 "$lote_volumes"); do
    "$tessarin" exemplo "$pasta/lote" --referencia 1701 --documentos "$lote_documentos" --itens 3 --cnpj "$cnpj" \
      --volume "$(printf '%03d' "$v")" >/dev/null
  done
  mapfile -t todos < <(find "$pasta/lote" -type f | sort)
  bytes=$(stat -c %s "${todos[@]}" | awk '{ s += $1 } END { print s }')
  echo "lote: $lote_volumes volumes de $lote_documentos documentos x 3 itens, $bytes bytes"
  cat "${todos[@]}" >/dev/null
  cabecalho
  mede md5 md5sum "${todos[@]}"
  md5=$melhor_s
  linha "md5sum (todos os arquivos)" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
  mede lote1 "$tessarin" validar "$pasta/lote" --cnpj "$cnpj" --jobs 1
  um=$melhor_s
  linha "validar --jobs 1 (um após o outro)" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
  mede lote2 "$tessarin" validar "$pasta/lote" --cnpj "$cnpj" --jobs 2
  linha "validar --jobs 2" "$melhor_s" "$melhor_cpu" "$pico_kb" "$md5" "$status"
  awk -v a="$um" -v b="$melhor_s" 'BEGIN { if (b > 0) printf "  --jobs 1 / --jobs 2: %.2f\n", a / b }'
  echo "  (memória: o maior pico de um só processo, o lote ou um volume)"
fi
