#!/usr/bin/env bash
# A long fuzzing campaign, one target after another, at the lowest CPU
# priority so that it only uses cores nobody else wants.
#
#   nice -n 19 scripts/fuzz-campaign.sh [-s SECONDS] [-u HH:MM] [target ...]
#
# Each target is rebuilt just before it runs (so fixes made meanwhile are
# fuzzed too), then run for SECONDS (default 1800) on a scratch corpus that
# starts from fuzz/corpus/<target>. Afterwards only the inputs that add
# coverage are merged back into fuzz/corpus/<target>; the seeds there keep
# their names. Crashes, leaks, timeouts and out-of-memory inputs land in
# build-fuzz/crashes/. One line per target goes to the log
# (build-fuzz/campaign.log): wall seconds, CPU seconds, executions, corpus
# files before and after, and the finding (or "none").
#
# -u HH:MM (UTC) ends the campaign at that time: the target then running gets
# only the time left, later ones are logged as "not run". To stop early,
# send SIGINT to the running fuzzer: libFuzzer prints its figures and the
# target is logged as "stopped".
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=1800
deadline=
while [[ $# -gt 0 ]]; do
  case "$1" in
    -s) seconds=$2; shift 2 ;;
    -u) deadline=$(date -u -d "$2" +%s); shift 2 ;;
    *) break ;;
  esac
done
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(fuzz_pe fuzz_ico fuzz_icoimport fuzz_ne fuzz_dibwerk fuzz_res
                                      fuzz_kx_ani fuzz_kx_pic fuzz_kx_rla fuzz_kx_emf fuzz_ini)

build=build-fuzz
log=$build/campaign.log
scripts/install-deps.sh fuzz
mkdir -p "$build/crashes" "$build/work" "$build/runs"
[[ -f "$log" ]] || printf '%-16s %-20s %8s %8s %12s %7s %7s  %s\n' target started wall_s cpu_s executions corpus0 corpus1 finding > "$log"

configure() {
  CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DTAVRIN_FUZZ=ON -DTAVRIN_BUILD_BENCH=OFF \
    -DTAVRIN_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
}

# Builds one target; a half-edited tree may fail to build, so try again a few times.
build_target() {
  for attempt in 1 2 3 4 5; do
    configure && cmake --build $build -j 2 --target "$1" > "$build/runs/$1.build.txt" 2>&1 && return 0
    sleep 60
  done
  return 1
}

count_files() { find "$1" -type f 2>/dev/null | wc -l; }

export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

for t in "${targets[@]}"; do
  started=$(date -u +%FT%TZ)
  run_for=$seconds
  if [[ -n "$deadline" ]]; then
    left=$((deadline - $(date +%s)))
    (( left < run_for )) && run_for=$left
    if (( run_for < 60 )); then
      printf '%-16s %-20s %8s %8s %12s %7s %7s  %s\n' "$t" "$started" - - - - - "not run" >> "$log"
      continue
    fi
  fi
  if ! build_target "$t"; then
    printf '%-16s %-20s %8s %8s %12s %7s %7s  %s\n' "$t" "$started" - - - - - "build failed" >> "$log"
    continue
  fi
  seeds=fuzz/corpus/$t
  work=$build/work/$t
  mkdir -p "$seeds" "$work"
  before=$(count_files "$seeds")
  out=$build/runs/$t.txt
  # libFuzzer writes new inputs into the first folder only: the seeds stay as they are.
  /usr/bin/time -f 'time::wall=%e time::cpu=%U+%S' -o "$build/runs/$t.time" \
    "$build/bin/$t" -max_total_time="$run_for" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$t-" "$work" "$seeds" > "$out" 2>&1
  code=$?
  wall=$(sed -n 's/.*time::wall=\([0-9.]*\).*/\1/p' "$build/runs/$t.time")
  cpu=$(sed -n 's/.*time::cpu=\([0-9.+]*\).*/\1/p' "$build/runs/$t.time" | awk -F+ '{print $1 + $2}')
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out" | tail -1)
  [[ -n "$execs" ]] || execs=$(grep -o '^#[0-9]*' "$out" | tail -1 | tr -d '#')
  finding=none
  if [[ $code -eq 72 ]]; then
    finding=stopped
  elif [[ $code -ne 0 ]]; then
    finding=$(grep -m1 -oE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [^ ]+( [^ ]+)?|runtime error: .*|ALARM: .*|out-of-memory.*' "$out" || echo "exit $code")
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$out" | tail -1)
    [[ -n "$artifact" ]] && finding="$finding -> $artifact"
  fi
  # Keep only what adds coverage to the committed corpus.
  "$build/bin/$t" -merge=1 -artifact_prefix="$build/crashes/$t-merge-" "$seeds" "$work" > "$build/runs/$t.merge.txt" 2>&1
  after=$(count_files "$seeds")
  printf '%-16s %-20s %8s %8s %12s %7s %7s  %s\n' "$t" "$started" "${wall:--}" "${cpu:--}" "${execs:--}" \
    "$before" "$after" "$finding" >> "$log"
done
