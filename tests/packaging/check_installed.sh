#!/bin/sh
# Checks an installed Tavrin unpacked under ROOT (ROOT/usr/bin/tavrin-cli,
# ...), as `cmake --install` with DESTDIR or `dpkg -x` of the packages lays
# it out: exactly the files of the package lists; the programs' run path;
# tavrin-cli, its plug-in and tavrin-thumbnailer running from there; the
# desktop entry, AppStream file, MIME type, manual pages, SDK and bash
# completion as their own tools judge them. Nothing outside ROOT and a
# temporary folder is touched, so no root is needed.
#   check_installed.sh ROOT MULTIARCH SOURCE_DIR
set -eu
root=$(cd "$1" && pwd)
multiarch=$2
source=$3
usr=$root/usr
private=$usr/lib/$multiarch/tavrin
app_id=io.github.tavrin.Tavrin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- The files ---------------------------------------------------------------
cat "$source/packaging/tavrin.contents" "$source/packaging/tavrin-dev.contents" |
    sed "s/@MULTIARCH@/$multiarch/" | sort > "$work/expected"
(cd "$root" && find . ! -type d | sed 's/^\.//' | sort) > "$work/found"
diff -u "$work/expected" "$work/found" || fail "the installed files are not those of packaging/*.contents"

# --- Run paths: the programs find our private libraries, nothing else has one ---
for program in tavrin tavrin-cli tavrin-thumbnailer; do
    runpath=$(readelf -d "$usr/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
    [ "$runpath" = "\$ORIGIN/../lib/$multiarch/tavrin" ] || fail "$program: RUNPATH is '$runpath'"
done
for library in libkxgraph.so libdibwerk.so plugins/IconRes.ipl; do
    if readelf -d "$private/$library" | grep -q 'R[UN]*PATH'; then fail "$library has a run path"; fi
done
# The thumbnailer's parts load our libraries from beside themselves.
for library in libtavrin-thumbnailer-render.so libtavrin-thumbnailer-pictures.so; do
    runpath=$(readelf -d "$private/$library" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
    [ "$runpath" = "\$ORIGIN" ] || fail "$library: RUNPATH is '$runpath'"
done
for library in libkxgraph.so libdibwerk.so; do
    found=$(ldd "$usr/bin/tavrin-cli" | awk -v l="$library" '$1 == l { print $3 }')
    if [ -z "$found" ] || [ "$(realpath "$found")" != "$(realpath "$private/$library")" ]; then
        fail "tavrin-cli takes $library from '$found', not from $private"
    fi
done

# --- The programs at work ------------------------------------------------------
cli=$usr/bin/tavrin-cli
# The plug-in is loaded from the installed plug-in folder: nothing lies
# beside the program.
"$cli" formats > "$work/formats"
grep -qx res "$work/formats" || fail "tavrin-cli formats has no res (plug-in not loaded): $(cat "$work/formats")"
convert rose: -resize '32x32!' "$work/rose-32.png"
convert rose: -resize '16x16!' "$work/rose-16.png"
convert "$work/rose-32.png" "$work/rose-16.png" "$work/rose.ico"
"$cli" pack -o "$work/Sample.icl" "$work/rose.ico" > /dev/null
"$cli" list "$work/Sample.icl" > "$work/list"
for size in 32x32 16x16; do
    grep -q "$size" "$work/list" || fail "tavrin-cli list: $(cat "$work/list")"
done
"$cli" export --format res --out "$work/Sample.res" "$work/Sample.icl" > /dev/null
"$cli" list "$work/Sample.res" | grep -q '32x32' || fail "the plug-in's .res does not read back"
module=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll
if [ -f "$module" ]; then
    icons=$("$cli" info "$module" | sed -n 's/^ *Icons total: *\([0-9,]*\).*/\1/p' | tr -d ,)
    [ "${icons:-0}" -gt 0 ] || fail "tavrin-cli info $module: no icons"
fi
"$usr/bin/tavrin-thumbnailer" -s 128 "$work/Sample.icl" "$work/thumbnail.png"
[ "$(identify -format '%m %wx%h' "$work/thumbnail.png")" = "PNG 32x32" ] || fail "thumbnail: $(identify "$work/thumbnail.png")"
entry=$usr/share/thumbnailers/tavrin.thumbnailer
# A picture goes through the thumbnailer's picture part, opened from the
# private folder.
convert rose: -resize '300x200!' "$work/rose.jpg"
"$usr/bin/tavrin-thumbnailer" -s 128 "$work/rose.jpg" "$work/picture.png"
[ "$(identify -format '%m' "$work/picture.png")" = "PNG" ] || fail "picture thumbnail: $(identify "$work/picture.png")"
grep -qx 'Exec=/usr/bin/tavrin-thumbnailer -s %s %i %o' "$entry" || fail "thumbnailer entry: $(cat "$entry")"
grep -qx 'TryExec=/usr/bin/tavrin-thumbnailer' "$entry" || fail "thumbnailer entry: $(cat "$entry")"
for page in overview.htm license.htm; do
    [ -s "$usr/share/tavrin/help/$page" ] || fail "no help page $page"
done

# --- The desktop files, as the desktop's tools read them -----------------------
desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" > "$work/appstream" ||
    fail "appstreamcli validate: $(cat "$work/appstream")"
mkdir -p "$work/mime/packages"
cp "$usr/share/mime/packages/$app_id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" > /dev/null 2>&1
grep -qx 'application/x-icl:\*.icl' "$work/mime/globs" || fail "no glob *.icl for application/x-icl"
for size in 16 22 24 32 48 64 128 256; do
    [ "$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")" = "${size}x$size" ] ||
        fail "icon ${size}x$size"
done
for page in tavrin tavrin-cli tavrin-thumbnailer; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man1/$page.1.gz" \
        > /dev/null 2> "$work/man" || fail "man $page"
    [ ! -s "$work/man" ] || fail "man $page: $(cat "$work/man")"
done

# --- The plug-in SDK: the header through pkg-config ----------------------------
export PKG_CONFIG_PATH="$usr/lib/$multiarch/pkgconfig"
[ "$(pkg-config --variable=pluginsdir tavrin-plugin)" = "/usr/lib/$multiarch/tavrin/plugins" ] ||
    fail "pluginsdir: $(pkg-config --variable=pluginsdir tavrin-plugin)"
# The flags name /usr/include/tavrin, here under ROOT.
cflags=$(PKG_CONFIG_SYSROOT_DIR="$root" pkg-config --cflags tavrin-plugin)
# shellcheck disable=SC2086  # the flags are words
printf '#include <tavrin_plugin.h>\nint main(void) { return 0; }\n' |
    cc -fsyntax-only -Wall -Werror $cflags -x c - || fail "the SDK header does not compile with $cflags"
unset PKG_CONFIG_PATH

# --- Bash completion, with bash-completion's helpers when they are there ------
if [ -f /usr/share/bash-completion/bash_completion ]; then
    completions() {
        PATH="$usr/bin:$PATH" bash -c '
            . /usr/share/bash-completion/bash_completion
            . "$1"
            shift
            COMP_WORDS=("$@")
            COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
            COMP_LINE="$*"
            COMP_POINT=${#COMP_LINE}
            _tavrin_cli tavrin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$usr/share/bash-completion/completions/tavrin-cli" "$@"
    }
    [ "$(completions tavrin-cli ex | tr '\n' ' ')" = "export extract " ] || fail "completing 'ex': $(completions tavrin-cli ex)"
    completions tavrin-cli export --format '' | grep -qx res || fail "completing --format: $(completions tavrin-cli export --format '')"
    completions tavrin-cli set-icon -- | grep -qx -- --signature || fail "completing set-icon --"
    completions tavrin-cli extract --re | grep -qx -- --recursive || fail "completing extract --re"
    completions tavrin-cli set-icon --signature '' | grep -qx strip || fail "completing --signature"
fi
echo "installed layout under $root: ok"
