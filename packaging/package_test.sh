#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package of the game and looks into it: the files in
# Debian's places for a game, the dependencies of the installed game, the
# version the same in the package, its changelog and its AppStream
# description, a stripped program built with the hardening flags, and the
# verdicts of lintian, appstreamcli and desktop-file-validate.
# Usage: package_test.sh <build folder> <version>
set -eu
BUILD="$1"
VERSION="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
APP_ID=page.codeberg.vaskel.vaskel

command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing (scripts/install-deps.sh)"
(cd "$BUILD" && cpack -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; fail "cpack"; }
DEB="$(ls "$WORK"/vaskel_*.deb)"
[ -f "$DEB" ] || fail "no package made"

# The listing's last column is the path; it may hold spaces ("Level Maps").
dpkg-deb -c "$DEB" | sed -n 's|^.* \(\./.*\)$|\1|p' >"$WORK/files"
for f in ./usr/games/vaskel ./usr/share/applications/$APP_ID.desktop ./usr/share/metainfo/$APP_ID.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/$APP_ID.png ./usr/share/icons/hicolor/64x64/apps/$APP_ID.png \
         "./usr/share/games/vaskel/Level Maps/Vaskel.lms" "./usr/share/games/vaskel/Music/" \
         ./usr/share/man/man6/vaskel.6.gz ./usr/share/doc/vaskel/copyright ./usr/share/doc/vaskel/changelog.gz; do
    grep -qx "$f" "$WORK/files" || fail "$f is not in the package"
done
if grep -e '^./usr/bin/' -e '^./usr/share/vaskel/' "$WORK/files"; then
    fail "a game's files outside /usr/games and /usr/share/games"
fi
if grep -v -e '^./usr/' -e '^./$' "$WORK/files"; then
    fail "files outside /usr"
fi

# Every "run" package of scripts/packages.txt, a choice "a|b" as "a | b".
DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
for p in $(sed -e 's/#.*//' "$(dirname "$0")/../scripts/packages.txt" | awk '$2 == "run" { print $1 }'); do
    want="$(echo "$p" | sed 's/|/ | /g')"
    echo ", $DEPENDS," | grep -qF ", $want," || fail "the package does not depend on $want: $DEPENDS"
done
for lib in libqt6widgets6 libsdl2-mixer sf2-soundfont-gm; do
    echo "$DEPENDS" | grep -q "$lib" || fail "the package does not depend on $lib: $DEPENDS"
done
[ "$(dpkg-deb -f "$DEB" Package)" = vaskel ] || fail "package name"
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "section"
MAINTAINER="$(dpkg-deb -f "$DEB" Maintainer)"
echo "$MAINTAINER" | grep -q '^[^<]* <[^@<>]*@[^@<>]*\.[a-z]*>$' || fail "the maintainer's address: $MAINTAINER"
if echo "$MAINTAINER" | grep -q -e '@localhost' -e '\.local>'; then
    fail "the maintainer's address is not a real one: $MAINTAINER"
fi

# One version everywhere: the project's, the package's, the changelog's
# newest entry and the AppStream description's newest release.
dpkg-deb -x "$DEB" "$WORK/root"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "package version $(dpkg-deb -f "$DEB" Version), not $VERSION"
CHANGELOG_VERSION="$(gzip -dc "$WORK/root/usr/share/doc/vaskel/changelog.gz" | sed -n '1s/^vaskel (\([^)]*\)).*/\1/p')"
[ "$CHANGELOG_VERSION" = "$VERSION" ] || fail "the changelog's newest entry is $CHANGELOG_VERSION, not $VERSION"
METAINFO="$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml"
RELEASE="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$METAINFO" | head -n 1)"
[ "$RELEASE" = "$VERSION" ] || fail "the AppStream description's newest release is $RELEASE, not $VERSION"

# The program: stripped, relocations read-only and bound at start, the
# fortified functions of the C library in use.
PROGRAM="$WORK/root/usr/games/vaskel"
file "$PROGRAM" | grep -q ', stripped' || fail "the program is not stripped: $(file "$PROGRAM")"
readelf -lW "$PROGRAM" | grep -q GNU_RELRO || fail "no read-only relocations"
readelf -dW "$PROGRAM" | grep -q -e 'BIND_NOW' -e 'FLAGS_1.*NOW' || fail "not bound at start (no -z now)"
readelf --dyn-syms -W "$PROGRAM" | grep -q '__[a-z]*_chk' || fail "no fortified functions"
readelf --dyn-syms -W "$PROGRAM" | grep -q '__stack_chk_fail' || fail "no stack protector"

# The desktop entry and the AppStream description as installed.
desktop-file-validate "$WORK/root/usr/share/applications/$APP_ID.desktop" || fail "desktop entry"
set +e
appstreamcli validate --no-net --pedantic "$METAINFO" >"$WORK/appstream" 2>&1
rc=$?
set -e
if [ "$rc" -ne 0 ] || grep -q '^[EW]:' "$WORK/appstream"; then
    cat "$WORK/appstream" >&2
    fail "the AppStream file does not validate (exit $rc)"
fi

# lintian: no error and no warning, and none of the hardening notes it
# gives at the level of information.
command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
set +e
lintian --display-info --fail-on error,warning "$DEB" >"$WORK/lintian" 2>&1
rc=$?
set -e
cat "$WORK/lintian"
[ "$rc" -eq 0 ] || fail "lintian found errors or warnings (exit $rc)"
if grep -e '^[EW]:' -e 'hardening-no-' "$WORK/lintian"; then
    fail "lintian: see above"
fi
echo "package test passed: $(basename "$DEB")"
