#!/bin/sh
# The program on a real X server (run through run_on_xvfb.sh, which starts
# it and sets DISPLAY): started with a library, its window is
# titled after the library and, at this first start, takes two thirds of the
# screen; Alt+F4 ends it, and its configuration file then holds the recent
# list, the view settings and the window size. With TAVRIN_STARTUP_REPORT=1
# it reports and ends by itself.
#   run_on_xvfb.sh sh xvfb_start_exit.sh TAVRIN TAVRIN_CLI [SCREENSHOT.png]
set -eu
tavrin=$1
cli=$2
shot=${3:-}
work=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A library of a few icons, made from ImageMagick's built-in pictures.
for picture in rose logo wizard granite netscape; do
    convert "$picture:" -resize '32x32!' "$work/$picture-32.png"
    convert "$picture:" -resize '16x16!' "$work/$picture-16.png"
    convert "$work/$picture-32.png" "$work/$picture-16.png" "$work/$picture.ico"
done
"$cli" pack -o "$work/Sample.icl" "$work"/*.ico > /dev/null

export TAVRIN_CONFIG="$work/tavrin.ini"
"$tavrin" "$work/Sample.icl" > "$work/app.log" 2>&1 &
app_pid=$!

window=
for _ in $(seq 300); do
    window=$(xdotool search --name '^Tavrin 1.0 -- Sample.icl$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window titled 'Tavrin 1.0 -- Sample.icl'"; cat "$work/app.log"; exit 1; }
sleep 1
geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print w "x" h "+" x "+" y}')
import -window root -crop "$geometry" +repage "$work/window.png"
# The first start (no window settings yet): two thirds of the screen, centred.
screen_w=$(xwininfo -root | awk '/Width/{print $2}')
screen_h=$(xwininfo -root | awk '/Height/{print $2}')
first_w=$((screen_w * 2 / 3))
first_h=$((screen_h * 2 / 3))
first="${first_w}x${first_h}+$(((screen_w - first_w) / 2))+$(((screen_h - first_h) / 2))"
[ "$geometry" = "$first" ] || { echo "the first window is $geometry, not $first"; exit 1; }
[ -z "$shot" ] || cp "$work/window.png" "$shot"
# The grid's first row shows the icons: many colours, not a blank background.
colours=$(convert "$work/window.png" -crop 400x40+0+50 +repage -format %k info:)
[ "$colours" -gt 50 ] || { echo "the grid shows no icons ($colours colours)"; exit 1; }

xdotool windowfocus "$window" > /dev/null 2>&1 || true
# The window is gone before the keys are released: xdotool then complains.
xdotool key --window "$window" alt+F4 > /dev/null 2>&1 || true
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "Alt+F4 did not end the program"; exit 1; fi
wait "$app_pid" || { echo "the program failed"; cat "$work/app.log"; exit 1; }
app_pid=

grep -qx "FileName0=$work/Sample.icl" "$TAVRIN_CONFIG" || { echo "recent list missing"; cat "$TAVRIN_CONFIG"; exit 1; }
grep -qx "ViewMode=1" "$TAVRIN_CONFIG" || { echo "view mode missing"; exit 1; }
grep -qx "BackColor=16777215" "$TAVRIN_CONFIG" || { echo "background missing"; exit 1; }
grep -qx "WindowWidth=$first_w" "$TAVRIN_CONFIG" || { echo "window size missing"; cat "$TAVRIN_CONFIG"; exit 1; }

# The start-up report ends the program by itself: an icon file opens as an
# untitled, modified library, and no question to save it holds the end up.
TAVRIN_STARTUP_REPORT=1 timeout 30 "$tavrin" "$work/rose.ico" > "$work/report.log" 2>&1 ||
    { echo "the start-up report did not end the program by itself"; cat "$work/report.log"; exit 1; }
grep -q "^tavrin: every page read " "$work/report.log" || { echo "no start-up report"; cat "$work/report.log"; exit 1; }
echo "ok"
