#!/bin/sh
# Installs the built game, stripped, into a temporary prefix and starts the
# installed copy with HOME in a temporary folder: it must make its data
# folder there, seed it with the built-in map sets, write its options there
# and nothing under the prefix. Then the command line of the installed
# program. Last, an install into that home's ~/.local, as a user without
# root installs, twice with a game between: the installed files and the
# player's must be in different folders, and the second install must leave
# the player's files, solve counts and all, as they were.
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

APP_ID=page.codeberg.vaskel.vaskel
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" --strip >/dev/null

# Under a prefix outside /usr the program goes to bin/; the game's files are
# where Debian keeps a game's data.
for f in bin/vaskel share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
         share/icons/hicolor/256x256/apps/$APP_ID.png share/icons/hicolor/64x64/apps/$APP_ID.png \
         share/man/man6/vaskel.6.gz share/doc/vaskel/copyright share/doc/vaskel/changelog.gz; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
[ -x "$PREFIX/bin/vaskel" ] || fail "bin/vaskel cannot be run"
[ ! -e "$PREFIX/games" ] || fail "games/ made under a prefix outside /usr"
ls "$PREFIX/share/games/vaskel/Level Maps/"*.lms >/dev/null || fail "no map sets installed"
ls "$PREFIX/share/games/vaskel/Music/"*.mid >/dev/null || fail "no music installed"
[ ! -e "$PREFIX/share/vaskel" ] || fail "share/vaskel, the player's folder under ~/.local, is installed into"
file -L "$PREFIX/bin/vaskel" | grep -q ', stripped' || fail "the installed program is not stripped: $(file -L "$PREFIX/bin/vaskel")"
if readelf -SW "$PREFIX/bin/vaskel" | grep -q ' \.comment '; then fail "the compiler's notes are left in the program"; fi
desktop-file-validate "$PREFIX/share/applications/$APP_ID.desktop" || fail "desktop entry"
grep -qx "Icon=$APP_ID" "$PREFIX/share/applications/$APP_ID.desktop" || fail "the desktop entry's icon is not $APP_ID"
# Any warning or error fails; appstreamcli's exit status says so, and its
# report is read as well, in case a later version lets warnings pass.
set +e
appstreamcli validate --no-net --pedantic "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream" 2>&1
rc=$?
set -e
if [ "$rc" -ne 0 ] || grep -q '^[EW]:' "$WORK/appstream"; then
    cat "$WORK/appstream" >&2
    fail "the AppStream file does not validate (exit $rc)"
fi
grep -q "<id>$APP_ID</id>" "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" || fail "the AppStream id is not $APP_ID"
if command -v man >/dev/null; then
    MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$PREFIX/share/man/man6/vaskel.6.gz" \
        >/dev/null 2>"$WORK/man" || fail "the manual page cannot be shown"
    [ ! -s "$WORK/man" ] || { cat "$WORK/man" >&2; fail "the manual page has faults"; }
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
for set in "$PREFIX/share/games/vaskel/Level Maps/"*.lms; do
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
cmp -s "$PREFIX/share/games/vaskel/Level Maps/Vaskel.lms" "$XDG/vaskel/Level Maps/Vaskel.lms" || fail "not seeded under XDG_DATA_HOME"

list_prefix >"$WORK/after"
cmp -s "$WORK/before" "$WORK/after" || { diff "$WORK/before" "$WORK/after" >&2; fail "the game wrote under the prefix"; }

# Installed into a home folder's ~/.local, where the player's data folder,
# ~/.local/share/vaskel, is under the same prefix.
HOME3="$WORK/home3"
LOCAL="$HOME3/.local"
DATA3="$LOCAL/share/vaskel"
mkdir -p "$HOME3"
cmake --install "$BUILD" --prefix "$LOCAL" --strip >/dev/null
[ -x "$LOCAL/bin/vaskel" ] || fail "no bin/vaskel under ~/.local"
[ ! -e "$DATA3" ] || fail "the install made the player's data folder"
PREFIX="$LOCAL"
run_game "$DATA3/Vaskel.opt" -u XDG_DATA_HOME HOME="$HOME3"
cmp -s "$LOCAL/share/games/vaskel/Level Maps/Vaskel.lms" "$DATA3/Level Maps/Vaskel.lms" || fail "not seeded under ~/.local"
[ ! -e "$DATA3/Music" ] || fail "music copied into the data folder under ~/.local"
# The player earns solve counts on the first two levels (the first bytes of
# their 468-byte records) and has a map set of his own.
printf '\007' | dd of="$DATA3/Level Maps/Vaskel.lms" bs=1 seek=0 conv=notrunc 2>/dev/null
printf '\003' | dd of="$DATA3/Level Maps/Vaskel.lms" bs=1 seek=468 conv=notrunc 2>/dev/null
cp "$DATA3/Level Maps/Tillbeck.lms" "$DATA3/Level Maps/Mine.lms"
list_data() { (cd "$DATA3" && find . -print | sort && find . -type f -exec cksum {} + | sort); }
list_data >"$WORK/data-before"
cp "$DATA3/Level Maps/Vaskel.lms" "$WORK/earned.lms"

# Installing again, as an upgrade would, leaves every file of the player's.
cmake --install "$BUILD" --prefix "$LOCAL" --strip >/dev/null
list_data >"$WORK/data-after"
cmp -s "$WORK/data-before" "$WORK/data-after" || { diff "$WORK/data-before" "$WORK/data-after" >&2; fail "installing again changed the player's files"; }
# And the game started again keeps the solve counts.
run_game "$DATA3/Vaskel.opt" -u XDG_DATA_HOME HOME="$HOME3"
cmp -s "$WORK/earned.lms" "$DATA3/Level Maps/Vaskel.lms" || fail "the solve counts were lost"
[ -f "$DATA3/Level Maps/Mine.lms" ] || fail "the player's own map set was lost"
echo "install test passed"
