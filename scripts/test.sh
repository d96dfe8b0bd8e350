#!/usr/bin/env bash
# Builds the program and runs every test (headless). Each test binary runs as
# a few processes (GoogleTest shards, one per core); extra arguments go to ctest.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/setup.sh"
build="${ORV_BUILD:-$raiz/build}"
export QT_QPA_PLATFORM=offscreen
rc=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || rc=$?
# The tests inside the shards, counted from their own summaries.
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  awk '/^\[  PASSED  \] [0-9]+ tests?\./ { p += $4 }
       /^\[  FAILED  \] [0-9]+ tests?, listed below:/ { f += $4 }
       /^\[  SKIPPED \] [0-9]+ tests?, listed below:/ { s += $4 }
       END { printf "Testes: %d passed, %d failed, %d skipped\n", p, f, s }' "$log"
fi
exit "$rc"
