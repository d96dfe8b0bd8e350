#!/usr/bin/env bash
# Builds the program and runs every test (headless). Each test binary runs as
# a few processes (GoogleTest shards, one per core); extra arguments go to ctest.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/setup.sh"
build="${ORV_BUILD:-$raiz/build}"
export QT_QPA_PLATFORM=offscreen
# The test databases are thrown away at the end of each test: their commits
# need not wait for the disk (about half of the run's time otherwise). Only
# the flushes are skipped; every commit still goes through Firebird as usual.
sem_flush=()
if command -v eatmydata > /dev/null; then sem_flush=(eatmydata); fi
# A Firebird server of the run's own for the tests that go through one; it is
# stopped when this script ends, whatever the outcome.
pasta_servidor="$(mktemp -d "${TMPDIR:-/tmp}/orv-servidor-XXXXXX")"
trap '"$raiz/scripts/servidor_teste.sh" stop "$pasta_servidor"' EXIT
while IFS='=' read -r nome valor; do
  case "$nome" in
    ORV_TESTE_SERVIDOR|ORV_TESTE_SERVIDOR_SENHA) export "$nome=$valor" ;;
  esac
done < <("${sem_flush[@]}" "$raiz/scripts/servidor_teste.sh" start "$pasta_servidor")
if [ -z "${ORV_TESTE_SERVIDOR:-}" ]; then
  echo "o servidor Firebird de teste não subiu" >&2
  exit 1
fi
rc=0
"${sem_flush[@]}" ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || rc=$?
# The tests inside the shards, counted from their own summaries and checked
# against the tests the binaries hold: an entry killed or out of time leaves
# no summary, and its tests would otherwise be missing from the count
# without a failure to show for it.
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  "$raiz/scripts/conta_testes.sh" "$log" || { [ "$rc" != 0 ] || rc=1; }
fi
exit "$rc"
