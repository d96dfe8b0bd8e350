#!/usr/bin/env bash
# Builds and starts the program on its embedded database (created and brought
# up to date on first run). See README.md for the settings it honours.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/setup.sh"
build="${ORV_BUILD:-$raiz/build}"
pasta="${ORVALIS_PASTA:-$build/bin}"
mkdir -p "$pasta/dados"
# A fresh checkout has no database configuration: point the program at an
# embedded database file in its own folder.
if [ ! -f "$pasta/Caminho.ini" ] && [ ! -f "$pasta/Caminho.Dir" ] && [ ! -f "$pasta/OrvalisCheckout.ini" ] \
   && [ -z "${CAMINHOBANCOORVALIS:-}" ] && [ ! -f "$pasta/aliases.ini" ]; then
  printf '[ORVALIS]\nSERVER NAME=%s\n' "$pasta/dados/ORVALIS.FDB" > "$pasta/aliases.ini"
fi
# The first run creates the database and its user ADMIN. Without a chosen
# initial password, draw one and show it once, here.
if [ -z "${ORVALIS_SENHA_INICIAL_ADMIN:-}" ] && [ -f "$pasta/aliases.ini" ] && [ ! -f "$pasta/dados/ORVALIS.FDB" ]; then
  aleatorio="$(od -An -tx1 -N4 /dev/urandom | tr -d ' \n')"
  ORVALIS_SENHA_INICIAL_ADMIN="${aleatorio^^}"
  export ORVALIS_SENHA_INICIAL_ADMIN
  echo "Banco de dados novo: usuário ADMIN, senha inicial $ORVALIS_SENHA_INICIAL_ADMIN (guarde-a)."
  # The login changes the password of other users only; ADMIN's is changed in
  # the users register, which this module does not have.
  echo "A senha do ADMIN não é trocada pela tela de login (\"Alterar Senha\" vale para os demais usuários)."
  echo "Para escolher outra: apague $pasta/dados/ORVALIS.FDB e rode de novo com ORVALIS_SENHA_INICIAL_ADMIN=<senha> (até 8 caracteres)."
fi
cd "$pasta"
exec "$build/bin/ContasAPagar" "$@"
