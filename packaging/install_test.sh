#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the built game, stripped, into a temporary prefix and starts the
# installed copy with HOME in a temporary folder: it must make its data
# folder there, seed it with the built-in map sets, write its options into
# the settings folder (moving an old options file from the data folder) and
# nothing under the prefix. Then the command line of the installed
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
         share/icons/hicolor/scalable/apps/$APP_ID.svg share/man/man6/vaskel.6.gz share/doc/vaskel/copyright share/doc/vaskel/changelog.gz; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
[ -x "$PREFIX/bin/vaskel" ] || fail "bin/vaskel cannot be run"
# The icon at every size of the icon theme, square and with transparency, and
# scalable.
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$PREFIX/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "icon $size: $(file -b "$icon")"
done
svg="$PREFIX/share/icons/hicolor/scalable/apps/$APP_ID.svg"
file -b "$svg" | grep -q 'SVG' || fail "scalable icon: $(file -b "$svg")"
grep -q 'viewBox="0 0 256 256"' "$svg" && grep -q '<rect ' "$svg" || fail "the scalable icon draws nothing"
if command -v xmllint >/dev/null; then xmllint --noout "$svg" || fail "the scalable icon is no well-formed XML"; fi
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
"$PREFIX/bin/vaskel" --version >"$WORK/out" || fail "--version"
grep -q '^Vaskel [0-9]' "$WORK/out" && grep -q 'MIT' "$WORK/out" && grep -q 'CC BY 4.0' "$WORK/out" ||
    fail "--version names no version or licence: $(cat "$WORK/out")"
"$PREFIX/bin/vaskel" --help >"$WORK/out" || fail "--help"
grep -q -- '--fullscreen' "$WORK/out" || fail "--help lists no options"
# The program's name, not the path it was started by.
head -n 1 "$WORK/out" | grep -q '^Usage: vaskel ' || fail "usage line: $(head -n 1 "$WORK/out")"
# Each command line with its exit status, standard output and standard
# error: --help anywhere wins; a mistake is one line on the standard error.
check_line() {
    want_rc="$1"
    want_out="$2"
    want_err="$3"
    shift 3
    set +e
    "$PREFIX/bin/vaskel" "$@" >"$WORK/out" 2>"$WORK/err"
    rc=$?
    set -e
    [ "$rc" -eq "$want_rc" ] || fail "vaskel $* ended with $rc, not $want_rc"
    [ "$(wc -l <"$WORK/out")" -eq "$want_out" ] || [ "$want_out" -lt 0 ] ||
        fail "vaskel $* printed $(wc -l <"$WORK/out") lines, not $want_out"
    if [ -z "$want_err" ]; then
        [ ! -s "$WORK/err" ] || fail "vaskel $* said: $(cat "$WORK/err")"
    else
        [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q -- "$want_err" "$WORK/err" ||
            fail "vaskel $* said: $(cat "$WORK/err")"
    fi
}
check_line 0 -1 "" --help --bogus
check_line 0 -1 "" --bogus --help
check_line 0 -1 "" -platform offscreen -h
check_line 2 0 '^vaskel: unknown option: --bogus (see vaskel --help)$' --bogus
check_line 2 0 '^vaskel: unexpected argument: Mine.lms' Mine.lms
check_line 2 0 'needs a value' --display
check_line 2 0 'not both' --windowed --fullscreen

# What the prefix holds before the game runs, with every file's checksum.
list_prefix() { (cd "$PREFIX" && find . -print | sort && find . -type f -exec cksum {} + | sort); }
list_prefix >"$WORK/before"

# Starts the installed game, waits for its options file, ends it with
# SIGTERM as a session's logout would and checks it ended as it should.
# GAME_ARGS: the game's command line, if any.
GAME_ARGS=""
run_game() {
    options="$1"
    shift
    # shellcheck disable=SC2086
    env "$@" "$PREFIX/bin/vaskel" $GAME_ARGS >"$WORK/game.log" 2>&1 &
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

# First start with HOME only: ~/.local/share/vaskel and ~/.config/vaskel.
# The platform comes from Qt's own option this time: without it there is no
# display to open.
HOME1="$WORK/home1"
mkdir -p "$HOME1"
DATA1="$HOME1/.local/share/vaskel"
CONFIG1="$HOME1/.config/vaskel"
GAME_ARGS="-platform offscreen"
run_game "$CONFIG1/Vaskel.opt" -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u QT_QPA_PLATFORM HOME="$HOME1"
GAME_ARGS=""
[ "$(wc -c <"$CONFIG1/Vaskel.opt")" -eq 76 ] || fail "options file size"
[ ! -e "$DATA1/Vaskel.opt" ] || fail "options written into the data folder"
for set in "$PREFIX/share/games/vaskel/Level Maps/"*.lms; do
    name="$(basename "$set")"
    cmp -s "$set" "$DATA1/Level Maps/$name" || fail "map set $name not seeded"
done
[ ! -e "$DATA1/Music" ] || fail "music copied into the data folder"
# Nothing else in the home folder but the data and settings folders (and the
# caches the font and graphics libraries may keep).
outside="$(cd "$HOME1" && find . -mindepth 1 | grep -v -e '^./.local$' -e '^./.local/share$' \
    -e '^./.local/share/vaskel' -e '^./.config$' -e '^./.config/vaskel$' -e '^./.config/vaskel/Vaskel.opt$' \
    -e '^./.cache' || true)"
[ -z "$outside" ] || fail "the game wrote outside its data and settings folders: $outside"

# A second start keeps the player's options.
printf '\001' | dd of="$CONFIG1/Vaskel.opt" bs=1 seek=0 conv=notrunc 2>/dev/null   # music on
cp "$CONFIG1/Vaskel.opt" "$WORK/options"
run_game "$CONFIG1/Vaskel.opt" -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$HOME1"
cmp -s "$WORK/options" "$CONFIG1/Vaskel.opt" || fail "the options were not kept"

# The options file of an earlier version, in the data folder, is moved.
mv "$CONFIG1/Vaskel.opt" "$DATA1/Vaskel.opt"
run_game "$CONFIG1/Vaskel.opt" -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$HOME1"
cmp -s "$WORK/options" "$CONFIG1/Vaskel.opt" || fail "the old options were not moved"
[ ! -e "$DATA1/Vaskel.opt" ] || fail "the old options file stayed in the data folder"

# XDG_DATA_HOME and XDG_CONFIG_HOME, where set, are the places.
HOME2="$WORK/home2"
XDG="$WORK/xdg"
mkdir -p "$HOME2"
run_game "$XDG/config/vaskel/Vaskel.opt" HOME="$HOME2" XDG_DATA_HOME="$XDG/data" XDG_CONFIG_HOME="$XDG/config"
[ ! -e "$HOME2/.local" ] || fail "HOME used although XDG_DATA_HOME is set"
[ ! -e "$HOME2/.config" ] || fail "HOME used although XDG_CONFIG_HOME is set"
cmp -s "$PREFIX/share/games/vaskel/Level Maps/Vaskel.lms" "$XDG/data/vaskel/Level Maps/Vaskel.lms" || fail "not seeded under XDG_DATA_HOME"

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
run_game "$HOME3/.config/vaskel/Vaskel.opt" -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$HOME3"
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
run_game "$HOME3/.config/vaskel/Vaskel.opt" -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$HOME3"
cmp -s "$WORK/earned.lms" "$DATA3/Level Maps/Vaskel.lms" || fail "the solve counts were lost"
[ -f "$DATA3/Level Maps/Mine.lms" ] || fail "the player's own map set was lost"
echo "install test passed"
