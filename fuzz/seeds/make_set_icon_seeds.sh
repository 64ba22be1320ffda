#!/bin/sh
# Builds the seed programs of the fuzz_set_icon corpus with mingw-w64,
# windres and osslsigncode: small programs with an icon, a COFF symbol
# table and appended data; without resources; signed. Also takes the
# well-formed modules of the fuzz_pe corpus.
#
#     sh fuzz/seeds/make_set_icon_seeds.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../corpus/fuzz_set_icon"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$work"

echo 'int start(void) { return 7; }' > tiny.c
printf '1 ICON "/usr/share/nsis/Contrib/Graphics/Icons/llama-grey.ico"\n2 RCDATA { "data" }\n' > tiny.rc
x86_64-w64-mingw32-windres tiny.rc -O coff -o tiny.o
x86_64-w64-mingw32-gcc -nostdlib -e start tiny.c tiny.o -o symbols.exe
x86_64-w64-mingw32-gcc -nostdlib -s -e start tiny.c tiny.o -o stripped.exe
i686-w64-mingw32-gcc -nostdlib -e _start tiny.c -o plain.exe

{ cat symbols.exe; printf 'appended data, as installers keep it'; } > "$out/seed-symbols-appended.exe"
cp plain.exe "$out/seed-no-resources-i686.exe"
openssl req -x509 -newkey rsa:2048 -keyout key.pem -out cert.pem -days 2 -nodes -subj "/CN=seed" 2>/dev/null
osslsigncode sign -certs cert.pem -key key.pem -in stripped.exe -out "$out/seed-signed.exe" >/dev/null

# Malformed modules that must be refused, and the well-formed ones.
for seed in seed-windres-x86_64.dll seed-windres-i686.dll seed-library.icl seed-good-two-pages.dll \
        seed-directory-points-to-itself.dll seed-nested-four-levels.dll seed-section-count-65535.dll \
        seed-group-names-missing-id.dll seed-entries-past-end.dll seed-raw-pointer-past-end.dll; do
    cp "$here/../corpus/fuzz_pe/$seed" "$out/$seed"
done
cp "$here/../corpus/fuzz_ne/seed-good-one-icon.icl" "$out/seed-ne-library.icl"
