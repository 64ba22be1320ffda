#!/bin/sh
# Installs a build folder as a package would, under /usr in a scratch root
# (DESTDIR), and checks what landed there (check_installed.sh).
#   installed_layout.sh BUILD_DIR MULTIARCH SOURCE_DIR
set -eu
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$1" --prefix /usr > "$root.log" 2>&1 || { cat "$root.log"; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
sh "$(dirname "$0")/check_installed.sh" "$root" "$2" "$3"
