#!/usr/bin/env bash
# Builds the program and runs every test (headless).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/setup.sh"
build="${ORV_BUILD:-$raiz/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
