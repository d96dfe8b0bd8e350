#!/usr/bin/env bash
# A Firebird 3 server of the tests' own: configuration, security database,
# lock and temporary folders in one folder of its own, listening on
# 127.0.0.1 at a free port, SYSDBA with a password drawn for the run. The
# machine's own Firebird service and its files are never touched. As the
# tests' embedded engine (tests/support/main_testes.cpp), it runs with
# BugcheckAbort on: no signal handlers set and cleared around each request.
#
#   servidor_teste.sh start PASTA   starts it; prints the two variables the
#                                   tests read (ORV_TESTE_SERVIDOR=127.0.0.1/porta
#                                   and ORV_TESTE_SERVIDOR_SENHA=...)
#   servidor_teste.sh stop PASTA    stops it, waits for the process to go and
#                                   removes the folder
set -euo pipefail

servidor=/usr/sbin/firebird
modo="${1:-}"
pasta="${2:-}"
if [ -z "$modo" ] || [ -z "$pasta" ]; then
  echo "uso: $0 start|stop PASTA" >&2
  exit 2
fi

porta_livre() {
  local p
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 40000))
    if ! ss -Hltn "sport = :$p" 2>/dev/null | grep -q .; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

parar() {
  [ -d "$pasta" ] || return 0
  if [ -f "$pasta/pid" ]; then
    local pid
    pid="$(cat "$pasta/pid")"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
  fi
  rm -rf "$pasta"
}

iniciar() {
  if [ ! -x "$servidor" ]; then
    echo "servidor Firebird não instalado ($servidor): instale o pacote firebird3.0-server" >&2
    exit 1
  fi
  mkdir -p "$pasta/lock" "$pasta/tmp"
  pasta="$(cd "$pasta" && pwd)"
  chmod 700 "$pasta"
  local porta senha
  porta="$(porta_livre)"
  senha="$(od -An -tx1 -N12 /dev/urandom | tr -d ' \n')"
  cp /etc/firebird/3.0/plugins.conf "$pasta/"
  # Character sets (WIN1252 and the others): the installed module, copied
  # under this root (the engine does not take it through a link).
  mkdir -p "$pasta/intl"
  cp "$(readlink -f "$(ls /usr/lib/*/firebird/3.0/intl/libfbintl.so | head -n 1)")" "$pasta/intl/libfbintl.so"
  : > "$pasta/databases.conf"
  cat > "$pasta/firebird.conf" <<EOF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $pasta/security3.fdb
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
ServerMode = Super
BugcheckAbort = 1
EOF
  printf "create database '%s/security3.fdb';\ncreate user SYSDBA password '%s';\ncommit;\nquit;\n" "$pasta" "$senha" \
    > "$pasta/init.sql"
  FIREBIRD="$pasta" FIREBIRD_LOCK="$pasta/lock" FIREBIRD_TMP="$pasta/tmp" \
    isql-fb -q -user SYSDBA -i "$pasta/init.sql" > "$pasta/init.log" 2>&1
  rm -f "$pasta/init.sql"
  (
    cd "$pasta"
    FIREBIRD="$pasta" FIREBIRD_LOCK="$pasta/lock" FIREBIRD_TMP="$pasta/tmp" \
      setsid "$servidor" > "$pasta/servidor.log" 2>&1 < /dev/null &
    echo $! > "$pasta/pid"
  )
  printf '127.0.0.1/%s\n' "$porta" > "$pasta/endereco"
  printf '%s\n' "$senha" > "$pasta/senha"
  chmod 600 "$pasta/senha"
  # Ready when the port answers.
  for _ in $(seq 1 100); do
    if ss -Hltn "sport = :$porta" 2>/dev/null | grep -q .; then
      echo "ORV_TESTE_SERVIDOR=127.0.0.1/$porta"
      echo "ORV_TESTE_SERVIDOR_SENHA=$senha"
      return 0
    fi
    if ! kill -0 "$(cat "$pasta/pid")" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "o servidor Firebird de teste não subiu:" >&2
  cat "$pasta/servidor.log" >&2 || true
  parar
  exit 1
}

case "$modo" in
  start) iniciar ;;
  stop) parar ;;
  *) echo "uso: $0 start|stop PASTA" >&2; exit 2 ;;
esac
