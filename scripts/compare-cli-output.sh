#!/bin/bash
# Runs the commands of tavrin-cli without its newer options with two builds
# (an older one and this one) on the same inputs, into the same output
# folder, and compares standard output, standard error, the exit code and
# the files written, byte for byte. Needs icoutils' test icons (nsis),
# ImageMagick's convert and the mingw binutils.
#   compare-cli-output.sh OLD_TAVRIN_CLI NEW_TAVRIN_CLI
set -u
OLD=$(realpath "$1") NEW=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
IN=$work/in OUT=$work/out
rm -rf $IN && mkdir -p $IN/sub
I=/usr/share/nsis/Contrib/Graphics/Icons
cp $I/llama-grey.ico $I/modern-install.ico $I/orange-uninstall.ico $IN/
cp $I/llama-grey.ico $IN/sub/
head -c 30 $I/llama-grey.ico > $IN/short.ico
echo text > $IN/notes.txt
convert -size 40x30 gradient:red-blue $IN/pic.png
head -c 80 $IN/pic.png > $IN/broken.png
printf '1 ICON "%s"\n2 ICON "%s"\n' $I/box-install.ico $I/nsis-menu.ico > $IN/m.rc
x86_64-w64-mingw32-windres $IN/m.rc -O coff -o $IN/m.o && x86_64-w64-mingw32-ld --dll -e 0 -o $IN/m.dll $IN/m.o
cp $IN/m.dll $IN/setup
FILES="$IN/llama-grey.ico $IN/pic.png $IN/m.dll $IN/short.ico $IN/notes.txt $IN/sub/llama-grey.ico $IN/setup $IN/broken.png $IN/modern-install.ico /no/such.ico $IN/orange-uninstall.ico"
GOOD="$IN/llama-grey.ico $IN/pic.png $IN/m.dll $IN/sub/llama-grey.ico $IN/setup $IN/modern-install.ico"
status=0
run() {  # name, then the arguments (OUT stands for the output folder)
    local name=$1; shift
    for bin in OLD NEW; do
        rm -rf $OUT && mkdir -p $OUT && echo taken > $OUT/llama-grey.ico
        (cd $work && ${!bin} "$@" > $work/$bin.out 2> $work/$bin.err; echo $? > $work/$bin.rc)
        (cd $OUT && find . -type f | sort | xargs -r md5sum) > $work/$bin.files
    done
    for part in out err rc files; do
        if ! cmp -s $work/OLD.$part $work/NEW.$part; then
            echo "DIFFERS: $name ($part)"; diff $work/OLD.$part $work/NEW.$part | head -5; status=1
        fi
    done
}
for j in 1 2; do
    run "list -j$j" list -j $j $FILES
    run "list json -j$j" list --json -j $j $FILES
    run "info -j$j" info -j $j $FILES
    run "info json -j$j" info --json -j $j $FILES
    run "extract -j$j" extract -j $j -o $OUT $FILES
    run "extract png -j$j" extract -j $j --format png -o $OUT $FILES
    run "extract bmp sized -j$j" extract -j $j --format bmp --size 24x24 -o $OUT $FILES
    run "extract icl good -j$j" extract -j $j --format icl -o $OUT $GOOD
    run "pack -j$j" pack -j $j -o $OUT/all.icl $GOOD
    run "pack fails -j$j" pack -j $j -o $OUT/all.icl $FILES
    run "pack sized -j$j" pack -j $j --size 40x40 -o $OUT/all.icl $GOOD
    run "export ico -j$j" export -j $j --format ico --out $OUT $GOOD
    run "export png -j$j" export -j $j --format png --out $OUT $GOOD
    run "export icl -j$j" export -j $j --format icl --out $OUT/all.icl $GOOD
    run "export res -j$j" export -j $j --format res --out $OUT/all.res $GOOD
    run "export icns -j$j" export -j $j --format icns --out $OUT $GOOD
    run "export theme -j$j" export -j $j --format theme --out $OUT $GOOD
    run "export fails -j$j" export -j $j --format ico --out $OUT $FILES
done
run "formats" formats
run "dedupe" dedupe -o $OUT/d.icl $IN/m.dll
run "usage" list
run "help" --help
run "list help" list --help
[ $status = 0 ] && echo "all the same"
exit $status
