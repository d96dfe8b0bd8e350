#!/usr/bin/env bash
# Installs what this machine lacks (Debian 12 packages) and builds the program.
# Idempotent: with everything in place it only runs an incremental build.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORV_BUILD:-$raiz/build}"

pacotes=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-charts-dev qt6-svg-dev qt6-translations-l10n
  firebird3.0-server firebird3.0-server-core firebird-dev libfbclient2 firebird3.0-utils
  libxml2-dev libcurl4-openssl-dev libssl-dev libxlsxwriter-dev libzip-dev
  libfreexl-dev nlohmann-json3-dev libzint-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mold bc
  # pdftotext: the tests read printed PDFs back as text
  poppler-utils
  # zbarimg: the tests read printed bar codes back
  zbar-tools
  # fonts of the same metrics as Times New Roman and Arial (the DANFE's)
  fonts-liberation2
  # the test run skips the disk flushes of its throw-away databases
  eatmydata
  # xmlsec1: the tests verify the companion program's XML signatures with it
  xmlsec1
)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if ((${#faltam[@]})); then
  echo "Instalando: ${faltam[*]}"
  sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${faltam[@]}"
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)"
