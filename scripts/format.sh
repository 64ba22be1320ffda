#!/usr/bin/env bash
# Formats the tree's C and C++ sources with clang-format (.clang-format), or
# with --check only says which files are not formatted and fails.
#
# The plug-in SDK and the C libraries' public headers are left as they are:
# they are installed for others to read and keep their own layout.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[[ "${1:-}" == "--check" ]] && mode=(--dry-run -Werror)
git ls-files -z '*.c' '*.cpp' '*.h' ':!:plugins/sdk/*' ':!:dibwerk/kxdib.h' ':!:kxgraph/kxgraph.h' |
  xargs -0 -r clang-format "${mode[@]}"
