#!/bin/sh
# Runs a test program (or script) on its own Xvfb server of 1024 x 768
# pixels, with DISPLAY and QT_QPA_PLATFORM=xcb set for it.
#   run_on_xvfb.sh PROGRAM [ARGUMENTS...]
set -eu
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
# Sanitizer builds: libxkbcommon-x11 hands strndup a bounded, unterminated
# string, which strict string checks report; the bound makes it sound.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
"$@"
