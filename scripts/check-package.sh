#!/bin/sh
# Checks the Debian packages make package left in a build folder: each
# holds exactly the files of its list (packaging/*.contents), owned by root;
# tavrin's dependencies were computed from its binaries; lintian finds no
# error; and unpacked into a scratch root, the programs run from there
# (tests/packaging/check_installed.sh). Needs no root.
#   check-package.sh [BUILD_DIR]
set -eu
build=${1:-build}
source=$(cd "$(dirname "$0")/.." && pwd)
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2> /dev/null)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

debs=
for package in tavrin tavrin-dev; do
    set -- "$build/${package}_"*"_$arch.deb"
    if [ $# -ne 1 ] || [ ! -f "$1" ]; then fail "expected one $build/${package}_VERSION_$arch.deb, found: $*"; fi
    deb=$1
    debs="$debs $deb"
    echo "== $deb"
    dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Suggests

    dpkg-deb --contents "$deb" > "$root/listing"
    awk '$2 != "root/root" { print "not owned by root: " $0; bad = 1 } END { exit bad }' "$root/listing" ||
        fail "$deb has files not owned by root"
    awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' "$root/listing" | sort > "$root/found"
    sed "s/@MULTIARCH@/$multiarch/" "$source/packaging/$package.contents" | sort > "$root/expected"
    diff -u "$root/expected" "$root/found" || fail "$deb does not hold the files of packaging/$package.contents"
    dpkg-deb --extract "$deb" "$root/tree"
done

# dpkg-shlibdeps named the libraries the binaries use; ours are inside.
depends=$(dpkg-deb --field "$build/tavrin_"*"_$arch.deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libmagickwand-6.q16; do
    echo "$depends" | grep -q "\\b$library" || fail "Depends lacks $library: $depends"
done
case $depends in *kxgraph* | *dibwerk*) fail "Depends names our own libraries: $depends" ;; esac

sh "$source/tests/packaging/check_installed.sh" "$root/tree" "$multiarch" "$source"

# shellcheck disable=SC2086  # one word per package
lintian --fail-on error $debs || fail "lintian found errors"
echo "packages: ok"
