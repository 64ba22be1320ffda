#!/usr/bin/env bash
# Installs the Debian 12 packages Tavrin needs, listed one per line in
# scripts/deps/<group>.txt. Without arguments: the build and test groups;
# name further groups to add them (e.g. `install-deps.sh fuzz`).
# Only missing packages are installed, so a second run costs a second.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

groups=(build test "$@")
packages=()
for g in "${groups[@]}"; do
  list="$here/deps/$g.txt"
  [[ -f "$list" ]] || { echo "install-deps: no package group '$g'" >&2; exit 2; }
  while read -r line; do
    line=${line%%#*}
    line=${line//[[:space:]]/}
    [[ -n "$line" ]] && packages+=("$line")
  done < "$list"
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
