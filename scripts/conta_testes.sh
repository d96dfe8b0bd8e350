#!/usr/bin/env bash
# Counts the tests of a ctest run from the GoogleTest summaries in its log
# (Testing/Temporary/LastTest.log) and checks the count against the tests
# the binaries hold: an entry that ends without its summary (killed, out of
# time, crashed, its output cut) is named with the test it was running, and
# the tests it left unreported are counted as not run, so the total does not
# depend on how many shards or cores the run had.
#   scripts/conta_testes.sh build/Testing/Temporary/LastTest.log
# Exit status 1 when a test failed or was not counted.
set -euo pipefail
log="$1"
[ -f "$log" ] || { echo "log do ctest não encontrado: $log" >&2; exit 1; }

# One line per GoogleTest entry of the log:
#   name <TAB> command <TAB> passed failed skipped <TAB> summary(0/1) <TAB> last test started
entradas="$(awk '
  function fecha() {
    if (nome != "" && gtest)
      printf "%s\t%s\t%d %d %d\t%d\t%s\n", nome, comando, p, f, s, resumo, ultimo
    nome = ""
  }
  /^[0-9]+\/[0-9]+ Test: / { fecha(); nome = $3; comando = ""; p = f = s = resumo = gtest = 0; ultimo = ""; next }
  nome != "" && /^Command: / {
    comando = substr($0, 10)
    gtest = (comando ~ /"--gtest_color=no"/)
    next
  }
  nome == "" { next }
  /^\[ RUN      \] / { ultimo = $4 }
  /^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran\./ { resumo = 1 }
  /^\[  PASSED  \] [0-9]+ tests?\./ { p += $4 }
  /^\[  FAILED  \] [0-9]+ tests?, listed below:/ { f += $4 }
  /^\[  SKIPPED \] [0-9]+ tests?, listed below:/ { s += $4 }
  /^<end of output>$/ { fecha() }
  END { fecha() }
' "$log")"

passou=0; falhou=0; pulou=0
cortadas=()
declare -A esperado_cmd=() fragmentos_rodados=() fragmentos_total=()
while IFS=$'\t' read -r nome comando contas resumo ultimo; do
  [ -n "$nome" ] || continue
  read -r p f s <<< "$contas"
  passou=$((passou + p)); falhou=$((falhou + f)); pulou=$((pulou + s))
  if [ "$resumo" != 1 ]; then
    cortadas+=("$nome${ultimo:+ (em $ultimo)}")
  fi
  # Shards "pasta/KdeN" of one command: the command's tests are all expected
  # only when every shard of it ran.
  if [[ "$nome" =~ /([0-9]+)of([0-9]+)$ ]]; then
    fragmentos_rodados["$comando"]=$(( ${fragmentos_rodados["$comando"]:-0} + 1 ))
    fragmentos_total["$comando"]=${BASH_REMATCH[2]}
  else
    fragmentos_rodados["$comando"]=1
    fragmentos_total["$comando"]=1
  fi
  esperado_cmd["$comando"]=1
done <<< "$entradas"

# The tests each command holds (its filter applied, the disabled ones left out).
esperados=0
parcial=0
for comando in "${!esperado_cmd[@]}"; do
  if [ "${fragmentos_rodados["$comando"]}" != "${fragmentos_total["$comando"]}" ]; then
    parcial=1
    continue
  fi
  # ctest writes each argument of the command between double quotes.
  mapfile -t argumentos < <(grep -o '"[^"]*"' <<< "$comando" | sed 's/^"//; s/"$//')
  n="$("${argumentos[@]}" --gtest_list_tests 2> /dev/null | awk '
    /^[^ ]/ { suite = $1 }
    /^  / { if (suite !~ /^DISABLED_/ && $1 !~ /^DISABLED_/) n++ }
    END { print n + 0 }')" || n=0
  esperados=$((esperados + n))
done

nao_contados=$((esperados - passou - falhou - pulou))
printf 'Testes: %d passed, %d failed, %d skipped' "$passou" "$falhou" "$pulou"
if [ "$parcial" = 0 ] && ((nao_contados >= 0)); then
  printf ', %d não rodaram ou não foram contados (de %d)\n' "$nao_contados" "$esperados"
elif [ "$parcial" = 0 ]; then
  printf ', %d a mais do que os %d dos binários\n' "$((-nao_contados))" "$esperados"
else
  printf ' (parte das entradas de um binário: sem a conferência com a lista)\n'
fi
if ((${#cortadas[@]})); then
  echo "Entradas que terminaram sem o resumo do GoogleTest (mortas, no tempo limite ou com a saída cortada):"
  printf '  %s\n' "${cortadas[@]}"
fi
if ((falhou > 0 || ${#cortadas[@]} > 0)) || { [ "$parcial" = 0 ] && ((nao_contados != 0)); }; then
  exit 1
fi
exit 0
