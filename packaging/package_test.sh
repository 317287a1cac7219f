#!/bin/sh
# Builds the Debian package of the game and looks into it: the files in their
# places under /usr and the dependencies of the installed game.
# Usage: package_test.sh <build folder>
set -eu
BUILD="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing (scripts/install-deps.sh)"
(cd "$BUILD" && cpack -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; fail "cpack"; }
DEB="$(ls "$WORK"/vaskel_*.deb)"
[ -f "$DEB" ] || fail "no package made"

# The listing's last column is the path; it may hold spaces ("Level Maps").
dpkg-deb -c "$DEB" | sed -n 's|^.* \(\./.*\)$|\1|p' >"$WORK/files"
for f in ./usr/bin/vaskel ./usr/share/applications/vaskel.desktop ./usr/share/metainfo/vaskel.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/vaskel.png "./usr/share/vaskel/Level Maps/Vaskel.lms" "./usr/share/vaskel/Music/"; do
    grep -q "^$f" "$WORK/files" || fail "$f is not in the package"
done
if grep -v -e '^./usr/' -e '^./$' "$WORK/files"; then
    fail "files outside /usr"
fi

DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
for p in $(sed -e 's/#.*//' "$(dirname "$0")/../scripts/packages.txt" | awk '$2 == "run" { print $1 }'); do
    echo "$DEPENDS" | grep -q "$p" || fail "the package does not depend on $p: $DEPENDS"
done
for lib in libqt6widgets6 libsdl2-mixer; do
    echo "$DEPENDS" | grep -q "$lib" || fail "the package does not depend on $lib: $DEPENDS"
done
[ "$(dpkg-deb -f "$DEB" Package)" = vaskel ] || fail "package name"
echo "package test passed: $(basename "$DEB")"
