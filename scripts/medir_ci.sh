#!/usr/bin/env bash
# Measures what CI spends on a clean clone: clones the committed state of this
# repository into a temporary folder and runs the build and then the tests,
# pinned to the given cores (default: two, as on the smallest CI machine),
# with a cold compiler cache. Prints wall time and CPU-minutes of each.
#   scripts/medir_ci.sh            # cores 0,1
#   scripts/medir_ci.sh 0-7        # every core of an 8-core machine
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
nucleos="${1:-0,1}"
pasta="$(mktemp -d /tmp/orv-medida-XXXXXX)"
trap 'rm -rf "$pasta"' EXIT
git clone -q --no-local "$raiz" "$pasta/repo"
export CCACHE_DIR="$pasta/ccache"   # cold cache: what a new machine pays
export QT_QPA_PLATFORM=offscreen

medir() { # name, command...
  local nome="$1"; shift
  /usr/bin/time -f "$nome %e %U %S" -o "$pasta/$nome.tempo" taskset -c "$nucleos" "$@" > "$pasta/$nome.log" 2>&1 || {
    echo "$nome falhou; últimas linhas:"; tail -40 "$pasta/$nome.log"; exit 1; }
  read -r _ wall user sys < "$pasta/$nome.tempo"
  printf '%-8s %7.1f min de relógio  %7.1f min de CPU\n' "$nome" "$(echo "$wall/60" | bc -l)" "$(echo "($user+$sys)/60" | bc -l)"
}

echo "Núcleos: $nucleos ($(taskset -c "$nucleos" nproc) processos)"
medir build bash "$pasta/repo/scripts/setup.sh"
medir testes bash "$pasta/repo/.ci/run"
# The count of the tests and any entry that ended without its summary.
sed -n '/^Testes: /,$p' "$pasta/testes.log"
read -r _ w1 u1 s1 < "$pasta/build.tempo"; read -r _ w2 u2 s2 < "$pasta/testes.tempo"
printf 'total    %7.1f min de relógio  %7.1f min de CPU\n' "$(echo "($w1+$w2)/60" | bc -l)" "$(echo "($u1+$s1+$u2+$s2)/60" | bc -l)"
