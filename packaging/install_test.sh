#!/bin/sh
# Installs the built game into a temporary prefix and starts the installed
# copy with HOME in a temporary folder: it must make its data folder there,
# seed it with the built-in map sets, write its options there and nothing
# under the prefix. Then the command line of the installed program.
# Usage: install_test.sh <build folder>
set -eu
BUILD="$1"
WORK="$(mktemp -d)"
PID=""
cleanup() {
    if [ -n "$PID" ]; then kill -9 "$PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

for f in bin/vaskel share/applications/vaskel.desktop share/metainfo/vaskel.metainfo.xml \
         share/icons/hicolor/256x256/apps/vaskel.png share/icons/hicolor/64x64/apps/vaskel.png; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
[ -x "$PREFIX/bin/vaskel" ] || fail "bin/vaskel cannot be run"
ls "$PREFIX/share/vaskel/Level Maps/"*.lms >/dev/null || fail "no map sets installed"
ls "$PREFIX/share/vaskel/Music/"*.mid >/dev/null || fail "no music installed"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/share/applications/vaskel.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    # Errors fail; the one warning about the plain id is accepted.
    if appstreamcli validate --no-net "$PREFIX/share/metainfo/vaskel.metainfo.xml" | grep '^E:'; then
        fail "AppStream file"
    fi
fi

# The command line: no window needed for --help and --version.
unset DISPLAY WAYLAND_DISPLAY || true
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
"$PREFIX/bin/vaskel" --version | grep -q '^Vaskel [0-9]' || fail "--version"
"$PREFIX/bin/vaskel" --help | grep -q -- '--fullscreen' || fail "--help"
set +e
"$PREFIX/bin/vaskel" --bogus >"$WORK/out" 2>"$WORK/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "an unknown option ends with $rc, not 2"
grep -q 'unknown option: --bogus' "$WORK/err" && grep -q '^Usage:' "$WORK/err" || fail "usage on misuse"
[ ! -s "$WORK/out" ] || fail "misuse printed to standard output"

# What the prefix holds before the game runs, with every file's checksum.
list_prefix() { (cd "$PREFIX" && find . -print | sort && find . -type f -exec cksum {} + | sort); }
list_prefix >"$WORK/before"

# Starts the installed game, waits for its options file, ends it with
# SIGTERM as a session's logout would and checks it ended as it should.
run_game() {
    options="$1"
    shift
    env "$@" "$PREFIX/bin/vaskel" >"$WORK/game.log" 2>&1 &
    PID=$!
    i=0
    while [ ! -s "$options" ]; do
        i=$((i + 1))
        [ "$i" -le 600 ] || fail "no options file at $options"
        kill -0 "$PID" 2>/dev/null || { cat "$WORK/game.log" >&2; fail "the game ended by itself"; }
        sleep 0.1
    done
    # A moment for the intro to settle, then the end of the session.
    sleep 0.5
    kill -TERM "$PID"
    set +e
    wait "$PID"
    rc=$?
    set -e
    PID=""
    [ "$rc" -eq 143 ] || { cat "$WORK/game.log" >&2; fail "the game ended with $rc, not 143"; }
}

# First start with HOME only: ~/.local/share/vaskel.
HOME1="$WORK/home1"
mkdir -p "$HOME1"
DATA1="$HOME1/.local/share/vaskel"
run_game "$DATA1/Vaskel.opt" -u XDG_DATA_HOME HOME="$HOME1"
[ "$(wc -c <"$DATA1/Vaskel.opt")" -eq 76 ] || fail "options file size"
for set in "$PREFIX/share/vaskel/Level Maps/"*.lms; do
    name="$(basename "$set")"
    cmp -s "$set" "$DATA1/Level Maps/$name" || fail "map set $name not seeded"
done
[ ! -e "$DATA1/Music" ] || fail "music copied into the data folder"
# Nothing else in the home folder but the data folder (and the caches the
# font and graphics libraries may keep).
outside="$(cd "$HOME1" && find . -mindepth 1 | grep -v -e '^./.local$' -e '^./.local/share$' \
    -e '^./.local/share/vaskel' -e '^./.cache' || true)"
[ -z "$outside" ] || fail "the game wrote outside its data folder: $outside"

# A second start keeps the player's options.
printf '\001' | dd of="$DATA1/Vaskel.opt" bs=1 seek=0 conv=notrunc 2>/dev/null   # music on
cp "$DATA1/Vaskel.opt" "$WORK/options"
run_game "$DATA1/Vaskel.opt" -u XDG_DATA_HOME HOME="$HOME1"
cmp -s "$WORK/options" "$DATA1/Vaskel.opt" || fail "the options were not kept"

# XDG_DATA_HOME, where set, is the place.
HOME2="$WORK/home2"
XDG="$WORK/xdg"
mkdir -p "$HOME2"
run_game "$XDG/vaskel/Vaskel.opt" HOME="$HOME2" XDG_DATA_HOME="$XDG"
[ ! -e "$HOME2/.local" ] || fail "HOME used although XDG_DATA_HOME is set"
cmp -s "$PREFIX/share/vaskel/Level Maps/Vaskel.lms" "$XDG/vaskel/Level Maps/Vaskel.lms" || fail "not seeded under XDG_DATA_HOME"

list_prefix >"$WORK/after"
cmp -s "$WORK/before" "$WORK/after" || { diff "$WORK/before" "$WORK/after" >&2; fail "the game wrote under the prefix"; }
echo "install test passed"
