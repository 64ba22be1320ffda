#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the program's own sources, with the
# compile commands of a configured build (default build/); any finding fails.
# Tests, benchmarks, fuzz harnesses and tools are not checked: gtest's and
# libFuzzer's macros are outside what the checks are tuned for.
#   scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -f "$build/compile_commands.json" ]] || { echo "tidy: configure $build first (make build)"; exit 1; }
git ls-files -z 'app/*.cpp' 'cli/*.cpp' 'dibwerk/*.cpp' 'formats/*.cpp' 'imaging/*.cpp' 'kxgraph/*.cpp' \
    'model/*.cpp' 'platform/*.cpp' 'plugins/*.cpp' 'thumbnailer/*.cpp' 'view/*.cpp' ':!:plugins/sdk/*' |
  xargs -0 -r -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet
