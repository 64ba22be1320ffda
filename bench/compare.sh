#!/usr/bin/env bash
# Speed of tavrin-cli and tavrin-thumbnailer beside the tools people use for
# the same jobs, on the same files, in one run: icoutils' wrestool and
# icotool, python3-pefile, ImageMagick's convert, the npm package resedit
# (putting an icon into a program), and cat/cp as the floor. Builds its
# inputs in a scratch folder and prints a table of medians and ratios. The
# pictures are also converted with one worker (-j 1), with the default (one
# per core) and under taskset -c 0.
#
#   bench/compare.sh [BUILD_DIR]        (default build; RUNS=3, ICONS=5000, PICTURES=200, THUMB_GROUPS=1100)
#
# Needs: tavrin-cli and tavrin-thumbnailer built, icoutils, python3-pefile, python3-pil, librsvg2-bin, imagemagick,
# binutils-mingw-w64-x86-64, nsis (its icons are the module's icons); node
# and npm for the resedit row, whose packages (resedit, pe-library) are
# installed once into RESEDIT_DIR (default ~/.cache/tavrin-bench/resedit),
# outside the repository.
set -euo pipefail

BUILD=${1:-build}
CLI=$(realpath "$BUILD/bin/tavrin-cli")
RUNS=${RUNS:-3}
ICONS=${ICONS:-5000}
PICTURES=${PICTURES:-200}
THUMB_GROUPS=${THUMB_GROUPS:-1100}
THUMBNAILER=$(realpath "$BUILD/bin/tavrin-thumbnailer")
NSIS_ICONS=/usr/share/nsis/Contrib/Graphics/Icons
RESEDIT_DIR=${RESEDIT_DIR:-$HOME/.cache/tavrin-bench/resedit}
HERE=$(dirname "$(realpath "$0")")
PYTHON=${PYTHON:-/usr/bin/python3}  # the one python3-pefile is installed for
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

for tool in wrestool icotool convert x86_64-w64-mingw32-windres x86_64-w64-mingw32-ld python3 taskset; do
    command -v "$tool" > /dev/null || { echo "compare.sh: $tool is missing" >&2; exit 2; }
done
"$PYTHON" -c "import pefile" 2> /dev/null || { echo "compare.sh: python3-pefile is missing" >&2; exit 2; }

# --- Inputs ---------------------------------------------------------------------
# A PE module of ICONS icon groups, built by windres and ld from the NSIS
# icons, each group made distinct by a recoloured 16x16 page of its own.
echo "building inputs in $WORK ..." >&2
mkdir -p "$WORK/icons" "$WORK/pictures"
"$PYTHON" - "$WORK/icons" "$ICONS" "$NSIS_ICONS" <<'PY'
import os, struct, sys
folder, count, nsis = sys.argv[1], int(sys.argv[2]), sys.argv[3]
bases = sorted(f for f in os.listdir(nsis) if f.endswith('.ico'))
def dib(n):  # 16x16, 32 bits, colour from n, opaque
    header = struct.pack('<IiiHHIIiiII', 40, 16, 32, 1, 32, 0, 16 * 16 * 4 + 64, 0, 0, 0, 0)
    pixel = struct.pack('<I', 0xFF000000 | (n * 2654435761 & 0xFFFFFF))
    return header + pixel * 256 + b'\0' * 64
def pages(path):
    data = open(path, 'rb').read()
    _, _, n = struct.unpack_from('<HHH', data)
    out = []
    for i in range(n):
        w, h, c, r, p, b, size, off = struct.unpack_from('<BBBBHHII', data, 6 + 16 * i)
        out.append((w, h, c, p, b, data[off:off + size]))
    return out
base_pages = [pages(os.path.join(nsis, b)) for b in bases]
for i in range(count):
    ps = [(16, 16, 0, 1, 32, dib(i))] + base_pages[i % len(base_pages)]
    head = struct.pack('<HHH', 0, 1, len(ps))
    offset = 6 + 16 * len(ps)
    body = b''
    for w, h, c, p, b, d in ps:
        head += struct.pack('<BBBBHHII', w, h, c, 0, p, b, len(d), offset)
        offset += len(d)
        body += d
    open(os.path.join(folder, f'{i:05d}.ico'), 'wb').write(head + body)
PY
( cd "$WORK/icons" && for f in *.ico; do echo "I${f%.ico} ICON \"$f\""; done ) > "$WORK/icons/lib.rc"
( cd "$WORK/icons" && x86_64-w64-mingw32-windres --preprocessor=cpp -O coff -o ../lib.res lib.rc )
x86_64-w64-mingw32-ld --dll -e 0 -o "$WORK/library.dll" "$WORK/lib.res"
LIB="$WORK/library.dll"

# A module of about 15 MB for the thumbnail rows: THUMB_GROUPS of the same
# icons after a first group (A_FIRST, which sorts first) that is
# nsis3-install.ico with its 256 x 256 PNG page.
( cd "$WORK/icons" && echo "A_FIRST ICON \"$NSIS_ICONS/nsis3-install.ico\"" &&
  for f in $(ls *.ico | head -n "$THUMB_GROUPS"); do echo "I${f%.ico} ICON \"$f\""; done ) > "$WORK/icons/thumb.rc"
( cd "$WORK/icons" && x86_64-w64-mingw32-windres --preprocessor=cpp -O coff -o ../thumb.res thumb.rc )
x86_64-w64-mingw32-ld --dll -e 0 -o "$WORK/thumb.dll" "$WORK/thumb.res"
TLIB="$WORK/thumb.dll"

# One large photo-like JPEG (4000x3000, as a camera makes them) for the
# single-picture row.
convert -size 4000x3000 -seed 1 "plasma:fractal" -blur 0x1 -quality 90 "$WORK/photo.jpg"

# PICTURES pictures, half PNG with transparency, half JPEG, 256x256.
for i in $(seq 1 "$PICTURES"); do
    if (( i % 2 )); then
        convert -size 256x256 "plasma:fractal" -seed "$i" -alpha set -channel A -evaluate set 80% \
            "$WORK/pictures/p$i.png"
    else
        convert -size 256x256 -seed "$i" "plasma:fractal" "$WORK/pictures/p$i.jpg"
    fi
done 2> /dev/null

# --- Measuring -----------------------------------------------------------------
# median SECONDS of RUNS runs of a command; the setup command (clearing
# output folders) runs before each run and is not timed.
median() {
    local setup=$1; shift
    local times=()
    for _ in $(seq 1 "$RUNS"); do
        eval "$setup"
        local start end
        start=$(date +%s.%N)
        "$@" > /dev/null 2>&1 || true
        end=$(date +%s.%N)
        times+=("$(echo "$end - $start" | bc -l)")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

PEFILE_LIST='import pefile, sys
pe = pefile.PE(sys.argv[1])
for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    for n in t.directory.entries:
        for l in n.directory.entries:
            print(t.id, n.id if n.name is None else n.name, l.id, l.data.struct.Size)'

fresh() { rm -rf "$WORK/out" && mkdir -p "$WORK/out"; }
convert_all() { for f in "$WORK"/pictures/*; do convert "$f" "$WORK/out/$(basename "${f%.*}").ico"; done; }
cat_inputs() { cat "$@" > /dev/null; }

echo "measuring, $RUNS runs each ..." >&2
t_ours_x=$(median fresh "$CLI" extract -o "$WORK/out" "$LIB")
ls "$WORK/out" > "$WORK/extracted.txt"
n_ours_x=$(wc -l < "$WORK/extracted.txt")
cp -r "$WORK/out" "$WORK/ours-extracted"
t_wres_x=$(median fresh wrestool -x -t14 -o "$WORK/out/" "$LIB")
n_wres_x=$(ls "$WORK/out" | wc -l)
t_cp_x=$(median 'rm -rf "$WORK/copy"' cp -r "$WORK/ours-extracted" "$WORK/copy")
t_cat_lib=$(median : cat_inputs "$LIB")

t_ours_l=$(median : "$CLI" list "$LIB")
t_wres_l=$(median : wrestool -l "$LIB")
t_pefile_l=$(median : "$PYTHON" -c "$PEFILE_LIST" "$LIB")

t_ours_c=$(median fresh "$CLI" extract --format ico -o "$WORK/out" "$WORK"/pictures/*)
n_ours_c=$(ls "$WORK/out" | wc -l)
cp -r "$WORK/out" "$WORK/ours-converted"
# The same with one worker, with the default and on one core only.
t_ours_c1=$(median fresh "$CLI" extract -j 1 --format ico -o "$WORK/out" "$WORK"/pictures/*)
t_ours_cset=$(median fresh taskset -c 0 "$CLI" extract --format ico -o "$WORK/out" "$WORK"/pictures/*)
cores=$(nproc)  # the default number of workers: the cores this process may use
t_conv_c=$(median fresh convert_all)
n_conv_c=$(ls "$WORK/out" | wc -l)
t_cat_pic=$(median : cat_inputs "$WORK"/pictures/*)
t_cp_c=$(median 'rm -rf "$WORK/copy"' cp -r "$WORK/ours-converted" "$WORK/copy")
# Decoding the pictures and nothing else: what any converter needs at least.
DECODE="$BUILD/bin/decode_pictures"
t_decode_c=0
[[ -x "$DECODE" ]] && t_decode_c=$(median : "$DECODE" "$WORK"/pictures/*)

# One large JPEG made into an icon, as a new user tries it.
t_ours_p=$(median : "$CLI" pack -o "$WORK/photo.icl" "$WORK/photo.jpg")
t_conv_p=$(median : convert "$WORK/photo.jpg" -resize 128x128 "$WORK/photo.ico")

# Putting an icon into a program: group ICONS/2 of an .icl of the same
# icons (a PE file without a symbol table) replaced by the first icon,
# written to a new file, against resedit doing the same in Node.
ICL="$WORK/library.icl"
"$CLI" pack -o "$ICL" "$WORK"/icons/*.ico
ICON="$WORK/icons/00000.ico"
GROUP=$(( ICONS / 2 ))
t_ours_s=$(median : "$CLI" set-icon --group "$GROUP" -o "$WORK/set-ours.icl" "$ICL" "$ICON")
t_cp_s=$(median : cp "$ICL" "$WORK/set-copy.icl")
t_resedit_s=0
resedit_note="n/a: node or npm missing"
if command -v node > /dev/null && command -v npm > /dev/null; then
    [[ -d "$RESEDIT_DIR/node_modules/resedit" ]] ||
        npm install --prefix "$RESEDIT_DIR" --no-audit --no-fund resedit pe-library > /dev/null 2>&1 || true
    export RESEDIT_NODE_MODULES="$RESEDIT_DIR/node_modules"
    set_resedit() { node "$HERE/resedit_set_icon.mjs" "$ICL" "$ICON" "$GROUP" "$WORK/set-resedit.icl"; }
    if resedit_error=$(set_resedit 2>&1); then
        t_resedit_s=$(median : set_resedit)
        resedit_note=""
    else
        resedit_note="refused: $(echo "$resedit_error" | grep -m1 -i error || echo "$resedit_error" | tail -1)"
    fi
    # The module of windres and ld carries a COFF symbol table, which resedit refuses.
    node "$HERE/resedit_set_icon.mjs" "$LIB" "$ICON" 1 "$WORK/set-resedit.dll" > "$WORK/resedit-dll.txt" 2>&1 ||
        echo "resedit on the ld module: $(grep -m1 -io "error(.*" "$WORK/resedit-dll.txt")" >&2
fi

# An application's icons from one source: app-icon from the program's own
# SVG and from a 1024-pixel PNG of it, against icon-gen (--ico --icns
# --favicon) and tauri icon on the same sources; peak memory from
# /usr/bin/time; then how close the pages are to rsvg-convert's (SVG) and
# to ImageMagick's Lanczos in linear light (PNG). icon-gen and
# @tauri-apps/cli are installed once into ICON_TOOLS_DIR.
ICON_TOOLS_DIR=${ICON_TOOLS_DIR:-$HOME/.cache/tavrin-bench/icon-tools}
APP_SVG="$WORK/logo.svg"
APP_PNG="$WORK/logo.png"
cp "$HERE/../packaging/io.github.tavrin.Tavrin.svg" "$APP_SVG"
rsvg-convert -w 1024 -h 1024 -o "$APP_PNG" "$APP_SVG"
app_fresh() { rm -rf "$WORK/app" && mkdir -p "$WORK/app"; }
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1; }
t_ours_app_png=$(median app_fresh "$CLI" app-icon -o "$WORK/app" "$APP_PNG")
t_ours_app_svg=$(median app_fresh "$CLI" app-icon -o "$WORK/app" "$APP_SVG")
app_fresh && peak_app_png=$(peak_kb "$CLI" app-icon -o "$WORK/app" "$APP_PNG")
app_fresh && peak_app_svg=$(peak_kb "$CLI" app-icon -o "$WORK/app" "$APP_SVG")
rm -rf "$WORK/app-svg" "$WORK/app-png"
"$CLI" app-icon -o "$WORK/app-svg" "$APP_SVG" && "$CLI" app-icon -o "$WORK/app-png" "$APP_PNG"
svg_accuracy=$("$PYTHON" "$HERE/imaging/page_accuracy.py" svg "$APP_SVG" "$WORK/app-svg" logo)
png_accuracy=$("$PYTHON" "$HERE/imaging/page_accuracy.py" psnr "$APP_PNG" "$WORK/app-png" logo)
echo "$svg_accuracy" >&2
echo "$png_accuracy" >&2
t_icongen_png=0 t_icongen_svg=0 t_tauri_png=0 t_tauri_svg=0
icon_tools_note="n/a: node or npm missing"
if command -v node > /dev/null && command -v npm > /dev/null; then
    [[ -x "$ICON_TOOLS_DIR/node_modules/.bin/icon-gen" && -x "$ICON_TOOLS_DIR/node_modules/.bin/tauri" ]] ||
        npm install --prefix "$ICON_TOOLS_DIR" --no-audit --no-fund icon-gen @tauri-apps/cli > /dev/null 2>&1 || true
    if [[ -x "$ICON_TOOLS_DIR/node_modules/.bin/icon-gen" && -x "$ICON_TOOLS_DIR/node_modules/.bin/tauri" ]]; then
        icon_tools_note=""
        ICONGEN="$ICON_TOOLS_DIR/node_modules/.bin/icon-gen"
        TAURI="$ICON_TOOLS_DIR/node_modules/.bin/tauri"
        t_icongen_png=$(median app_fresh "$ICONGEN" -i "$APP_PNG" -o "$WORK/app" --ico --icns --favicon)
        t_icongen_svg=$(median app_fresh "$ICONGEN" -i "$APP_SVG" -o "$WORK/app" --ico --icns --favicon)
        t_tauri_png=$(median app_fresh "$TAURI" icon "$APP_PNG" -o "$WORK/app")
        t_tauri_svg=$(median app_fresh "$TAURI" icon "$APP_SVG" -o "$WORK/app")
        app_fresh && peak_icongen_png=$(peak_kb "$ICONGEN" -i "$APP_PNG" -o "$WORK/app" --ico --icns --favicon)
        app_fresh && peak_tauri_png=$(peak_kb "$TAURI" icon "$APP_PNG" -o "$WORK/app")
    fi
fi

# A 256-pixel thumbnail of the 15 MB module: ours against the pipeline
# other thumbnailers run (wrestool extracts the group, icotool the page,
# convert scales it).
thumb_pipeline() {
    sh -c 'wrestool -x -t14 -n A_FIRST "$1" > "$2/first.ico" &&
           icotool -x -w 256 -o "$2/first.png" "$2/first.ico" 2> /dev/null &&
           convert "$2/first.png" -resize 256x256 "$2/thumb-theirs.png"' sh "$TLIB" "$WORK"
}
t_ours_t=$(median : "$THUMBNAILER" -s 256 "$TLIB" "$WORK/thumb-ours.png")
t_pipe_t=$(median : thumb_pipeline)

# The pages of icon files as PNG files, against icotool doing the same file
# by file (the first ICO_FILES of the icons).
ICO_FILES=${ICO_FILES:-500}
mapfile -t ico_inputs < <(ls "$WORK"/icons/*.ico | head -n "$ICO_FILES")
icotool_all() { for f in "${ico_inputs[@]}"; do icotool -x -o "$WORK/out" "$f"; done; }
t_ours_i=$(median fresh "$CLI" extract --format png -o "$WORK/out" "${ico_inputs[@]}")
n_ours_i=$(ls "$WORK/out" | wc -l)
t_icotool_i=$(median fresh icotool_all)
n_icotool_i=$(ls "$WORK/out" | wc -l)

# The program's own jobs, timed by their Google benchmarks (medians of
# RUNS): the folder search against find on the benchmark's tree, and the
# 115 MB library opened from the program's start to its first painted grid.
gbench_medians() {  # BINARY FILTER: "name real_time_ms [counter=value ...]" per benchmark
    "$1" --benchmark_filter="$2" --benchmark_repetitions="$RUNS" --benchmark_format=json 2> /dev/null |
        "$PYTHON" -c 'import json, sys
runs = json.load(sys.stdin)["benchmarks"]
# The median of the repetitions; with one repetition there is no aggregate.
chosen = [b for b in runs if b.get("aggregate_name") == "median"] or runs
for b in chosen:
    extra = " ".join(f"{k}={v:.2f}" for k, v in b.items() if k in ("peak_MB", "peak_per_file"))
    print(b["run_name"], b["real_time"] * {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1}[b["time_unit"]], extra)'
}
t_find=0 t_search=0 t_open=0 t_start=0 open_peak="" t_similar=0 t_group=0 t_pairs=0 similar_peak=""
if [[ -x "$BUILD/bin/bench_FolderSearch" ]]; then
    gbench_medians "$BUILD/bin/bench_FolderSearch" 'BM_FindFloor|BM_Walk/-1' > "$WORK/search.txt" || true
    t_find=$(awk '$1 ~ /FindFloor/ { print $2 }' "$WORK/search.txt")
    t_search=$(awk '$1 ~ /Walk/ { print $2 }' "$WORK/search.txt")
fi
if [[ -x "$BUILD/bin/bench_OpenLibrary" && -x "$BUILD/bin/tavrin" ]]; then
    gbench_medians "$BUILD/bin/bench_OpenLibrary" 'BM_OpenInProgram|BM_StartEmpty' > "$WORK/open.txt" || true
    t_open=$(awk '$1 ~ /OpenInProgram/ { print $2 }' "$WORK/open.txt")
    t_start=$(awk '$1 ~ /StartEmpty/ { print $2 }' "$WORK/open.txt")
    open_peak=$(awk '$1 ~ /OpenInProgram/ { for (i = 3; i <= NF; ++i) print $i }' "$WORK/open.txt" | paste -sd' ')
fi
# Similar icons: 100,000 fingerprinted and grouped through the index, and the
# grouping alone, against every pair compared (10,000 of them: all 100,000
# would be 100 times as many pairs).
if [[ -x "$BUILD/bin/bench_SimilarIcons" ]]; then
    gbench_medians "$BUILD/bin/bench_SimilarIcons" \
        'BM_FingerprintAndGroup/100000|BM_GroupIndexed/10000/|BM_AllPairs/10000' > "$WORK/similar.txt" || true
    t_similar=$(awk '$1 ~ /FingerprintAndGroup/ { print $2 }' "$WORK/similar.txt")
    t_group=$(awk '$1 ~ /GroupIndexed/ { print $2 }' "$WORK/similar.txt")
    t_pairs=$(awk '$1 ~ /AllPairs/ { print $2 }' "$WORK/similar.txt")
    similar_peak=$(awk '$1 ~ /FingerprintAndGroup/ { for (i = 3; i <= NF; ++i) print $i }' "$WORK/similar.txt" | paste -sd' ')
fi

# --- Table ---------------------------------------------------------------------
ratio() { echo "scale=1; $1 / $2" | bc -l; }
row() { printf '| %-44s | %9.3f s | %s |\n' "$1" "$2" "$3"; }
echo
echo "Inputs: $ICONS-group PE module ($(du -h "$LIB" | cut -f1)), $PICTURES pictures; median of $RUNS runs"
echo
echo "| Job | Median | Ratio |"
echo "|---|---:|---|"
row "extract, tavrin-cli ($n_ours_x files)" "$t_ours_x" "wrestool / ours = $(ratio "$t_wres_x" "$t_ours_x")x"
row "extract, wrestool -x -t14 ($n_wres_x files)" "$t_wres_x" ""
row "floor: cat module + cp -r of our outputs" "$(echo "$t_cat_lib + $t_cp_x" | bc -l)" \
    "ours / floor = $(ratio "$t_ours_x" "$(echo "$t_cat_lib + $t_cp_x" | bc -l)")x"
row "list, tavrin-cli" "$t_ours_l" "wrestool / ours = $(ratio "$t_wres_l" "$t_ours_l")x"
row "list, wrestool -l" "$t_wres_l" ""
row "list, python3-pefile" "$t_pefile_l" "pefile / ours = $(ratio "$t_pefile_l" "$t_ours_l")x"
row "floor: cat module" "$t_cat_lib" "ours / floor = $(ratio "$t_ours_l" "$t_cat_lib")x"
if (( n_ours_c > 0 )); then
    row "pictures to .ico, tavrin-cli ($n_ours_c files, -j $cores)" "$t_ours_c" "convert / ours = $(ratio "$t_conv_c" "$t_ours_c")x"
else
    row "pictures to .ico, tavrin-cli" 0 "n/a: this build has no picture importer"
fi
row "pictures to .ico, convert per file ($n_conv_c files)" "$t_conv_c" ""
if (( n_ours_c > 0 )); then
    row "pictures to .ico, tavrin-cli -j 1" "$t_ours_c1" "-j 1 / default (-j $cores) = $(ratio "$t_ours_c1" "$t_ours_c")x"
    row "pictures to .ico, taskset -c 0 (default: -j 1)" "$t_ours_cset" \
        "taskset / default = $(ratio "$t_ours_cset" "$t_ours_c")x"
fi
row "floor: cat pictures + cp -r of our outputs" "$(echo "$t_cat_pic + $t_cp_c" | bc -l)" \
    "ours / floor = $(ratio "$t_ours_c" "$(echo "$t_cat_pic + $t_cp_c" | bc -l)")x"
row "JPEG 4000x3000 to icon, tavrin-cli pack" "$t_ours_p" "convert / ours = $(ratio "$t_conv_p" "$t_ours_p")x"
row "JPEG 4000x3000 to .ico, convert -resize 128x128" "$t_conv_p" ""
row "set-icon, tavrin-cli ($(du -h "$ICL" | cut -f1) .icl, one group)" "$t_ours_s" \
    "${resedit_note:-resedit / ours = $(ratio "$t_resedit_s" "$t_ours_s")x}"
[[ -z "$resedit_note" ]] && row "set-icon, resedit (node)" "$t_resedit_s" ""
row "floor: cp of the .icl" "$t_cp_s" "ours / cp = $(ratio "$t_ours_s" "$t_cp_s")x"
row "thumbnail, tavrin-thumbnailer ($(du -h "$TLIB" | cut -f1) module, 256 px)" "$t_ours_t" \
    "pipeline / ours = $(ratio "$t_pipe_t" "$t_ours_t")x"
row "thumbnail, wrestool \\| icotool \\| convert" "$t_pipe_t" ""
[[ -x "$DECODE" ]] && row "decode only, Qt image readers (no output)" "$t_decode_c" \
    "ours / decode = $(ratio "$t_ours_c" "$t_decode_c")x; decode / floor = $(ratio "$t_decode_c" "$(echo "$t_cat_pic + $t_cp_c" | bc -l)")x"
row "ICO pages to PNG, tavrin-cli ($n_ours_i files)" "$t_ours_i" "icotool / ours = $(ratio "$t_icotool_i" "$t_ours_i")x"
row "ICO pages to PNG, icotool -x per file ($n_icotool_i files)" "$t_icotool_i" ""
row "app-icon, tavrin-cli (1024 px PNG)" "$t_ours_app_png" \
    "${icon_tools_note:-icon-gen / ours = $(ratio "$t_icongen_png" "$t_ours_app_png")x, tauri / ours = $(ratio "$t_tauri_png" "$t_ours_app_png")x}; peak $((peak_app_png / 1024)) MB"
row "app-icon, tavrin-cli (SVG)" "$t_ours_app_svg" \
    "${icon_tools_note:-icon-gen / ours = $(ratio "$t_icongen_svg" "$t_ours_app_svg")x, tauri / ours = $(ratio "$t_tauri_svg" "$t_ours_app_svg")x}; peak $((peak_app_svg / 1024)) MB"
if [[ -z "$icon_tools_note" ]]; then
    row "app icons, icon-gen --ico --icns --favicon (PNG)" "$t_icongen_png" "peak $((peak_icongen_png / 1024)) MB"
    row "app icons, icon-gen (SVG)" "$t_icongen_svg" ""
    row "app icons, tauri icon (PNG)" "$t_tauri_png" "peak $((peak_tauri_png / 1024)) MB"
    row "app icons, tauri icon (SVG)" "$t_tauri_svg" ""
fi
row "SVG pages against rsvg-convert -w N -h N" 0 "$(echo "$svg_accuracy" | tail -1) (goal: mean 2, 99th 24)"
row "shrunk pages against convert Lanczos, linear" 0 "$(echo "$png_accuracy" | tail -1) (goal: 35 dB)"
if [[ -n "$t_search" && "$t_search" != 0 && -n "$t_find" ]]; then
    row "folder search, the program's (benchmark tree)" "$t_search" "ours / find = $(ratio "$t_search" "$t_find")x"
    row "floor: find over the same tree" "$t_find" ""
fi
if [[ -n "$t_open" && "$t_open" != 0 ]]; then
    row "115 MB library to first paint, tavrin" "$t_open" "goal 0.300 s; $open_peak"
    row "floor: tavrin started without a file" "$t_start" "open / start = $(ratio "$t_open" "$t_start")x"
fi
if [[ -n "$t_similar" && "$t_similar" != 0 && -n "$t_pairs" ]]; then
    row "similar icons: 100,000 fingerprinted and grouped" "$t_similar" "goal 2 s, 200 MB; $similar_peak"
    row "similar icons: 10,000 grouped through the index" "$t_group" "all pairs / index = $(ratio "$t_pairs" "$t_group")x"
    row "baseline: all pairs of 10,000 compared" "$t_pairs" ""
fi
