#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs scripts/install-deps.sh against stand-ins for id, dpkg-query, apt-get
# and sudo, with nothing else on the PATH but the few tools it uses, and
# checks for each case what it installed, through what, and what it said:
# the packages of the roles asked for and no others, apt-get directly as
# root, through sudo as a user who has it, and for a user without sudo a
# clear message naming the command to run as root, a non-zero exit and
# nothing installed.
# Usage: install_deps_test.sh <source folder>
set -eu
SOURCE="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tools the script may use, as they are on this machine.
TOOLS="$WORK/tools"
mkdir -p "$TOOLS"
for tool in sh sed awk grep dirname cat; do
    ln -s "$(command -v "$tool")" "$TOOLS/$tool"
done
# The stand-ins: the user's id from $FAKE_UID, the installed packages from
# the file $FAKE_INSTALLED, and apt-get and sudo writing what they were asked
# to $FAKE_LOG.
cat >"$TOOLS/id" <<'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
cat >"$TOOLS/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
grep -qx "$last" "$FAKE_INSTALLED" && printf 'install ok installed' && exit 0
exit 1
EOF
cat >"$TOOLS/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$FAKE_LOG"
EOF
cat >"$WORK/sudo" <<'EOF'
#!/bin/sh
echo "sudo" >>"$FAKE_LOG"
exec "$@"
EOF
chmod +x "$TOOLS/id" "$TOOLS/dpkg-query" "$TOOLS/apt-get" "$WORK/sudo"

ALL_INSTALLED="$WORK/all"
sed -e 's/#.*//' "$SOURCE/scripts/packages.txt" | awk 'NF { split($1, c, "|"); print c[1] }' >"$ALL_INSTALLED"
: >"$WORK/none"

# case NAME UID SUDO(yes|no) INSTALLED ROLES EXPECTED_RC
#        APT(none|direct|sudo) MUST_INSTALL MUST_NOT_INSTALL MESSAGE
# MUST_INSTALL and MUST_NOT_INSTALL are lists of package names; MESSAGE is
# a text the standard error must hold ("" for none).
check_case() {
    name=$1 uid=$2 sudo=$3 installed=$4 roles=$5 expected_rc=$6 apt=$7 must=$8 mustnot=$9
    shift 9
    message=$1
    bin="$WORK/bin-$uid-$sudo"
    rm -rf "$bin"
    cp -a "$TOOLS" "$bin"
    [ "$sudo" = yes ] && cp "$WORK/sudo" "$bin/sudo"
    : >"$WORK/log"
    set +e
    # shellcheck disable=SC2086
    env -i PATH="$bin" FAKE_UID="$uid" FAKE_INSTALLED="$installed" FAKE_LOG="$WORK/log" \
        sh "$SOURCE/scripts/install-deps.sh" $roles >"$WORK/out" 2>"$WORK/err"
    rc=$?
    set -e
    [ "$rc" -eq "$expected_rc" ] || { cat "$WORK/err" >&2; fail "$name: exit $rc, not $expected_rc"; }
    install_line="$(grep '^apt-get install' "$WORK/log" || true)"
    case "$apt" in
        none) [ -z "$install_line" ] || fail "$name: apt-get ran: $install_line" ;;
        direct) [ -n "$install_line" ] && ! grep -q '^sudo$' "$WORK/log" || fail "$name: not apt-get alone: $(cat "$WORK/log")" ;;
        sudo) [ -n "$install_line" ] && [ "$(grep -c '^sudo$' "$WORK/log")" -eq 2 ] || fail "$name: not through sudo: $(cat "$WORK/log")" ;;
    esac
    for p in $must; do
        echo " $install_line " | grep -q " $p " || fail "$name: $p not installed: $install_line"
    done
    for p in $mustnot; do
        if echo " $install_line " | grep -q " $p "; then fail "$name: $p installed: $install_line"; fi
    done
    if echo "$install_line" | grep -q '|'; then fail "$name: a choice given to apt-get whole: $install_line"; fi
    if [ -n "$message" ]; then
        grep -qF -- "$message" "$WORK/err" || { cat "$WORK/err" >&2; fail "$name: no \"$message\" in the message"; }
    fi
}

GAME="cmake qt6-base-dev libsdl2-mixer-dev libfluidsynth-dev qt6-qpa-plugins libfluidsynth3 timgm6mb-soundfont"
TESTS="libgtest-dev libbenchmark-dev xvfb clang lintian"

check_case "root, the game's packages" 0 no "$WORK/none" "build run" 0 direct "$GAME" "$TESTS sf2-soundfont-gm" ""
check_case "root, every package" 0 no "$WORK/none" "" 0 direct "$GAME $TESTS" "" ""
check_case "root, the tests' packages" 0 no "$WORK/none" "test" 0 direct "$TESTS" "cmake libfluidsynth3" ""
check_case "user with sudo" 1000 yes "$WORK/none" "build run" 0 sudo "$GAME" "$TESTS" ""
check_case "user without sudo" 1000 no "$WORK/none" "build run" 1 none "" "" "su -c 'apt-get update && apt-get install"
check_case "user without sudo is told the packages" 1000 no "$WORK/none" "run" 1 none "" "" "libfluidsynth3 timgm6mb-soundfont fonts-liberation"
check_case "user without sudo, nothing missing" 1000 no "$ALL_INSTALLED" "" 0 none "" "" ""
check_case "root, nothing missing" 0 no "$ALL_INSTALLED" "build run" 0 none "" "" ""
echo "install-deps test passed"
