#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built game into a temporary prefix (with a space in its path) and starts the
# installed launcher as two learners with their own HOMEs: each gets a start directory of their
# own that sees the shared data and holds only their own grade log. Then an upgrade to another
# prefix, a missing data folder, and a real start of the installed program under Xvfb.
#
# usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2

work=$(mktemp -d)
pids=()
main_shell=$BASHPID
cleanup() {
    [ "$BASHPID" = "$main_shell" ] || return 0
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf -- "$work"
}
trap cleanup EXIT

fail() {
    printf 'FAIL: %s\n' "$1" >&2
    exit 1
}
pass() { printf 'ok: %s\n' "$1"; }

# Polls a condition for at most 30 s: the program's windows come up in their own time.
wait_for() {
    local i
    for i in $(seq 150); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

install_into() {
    "$cmake" --install "$build" --prefix "$1" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install into $1"; }
}

# learner HOME [XDG_DATA_HOME] -- runs the given launcher as that learner
as_learner() {
    local home=$1 data_home=$2
    shift 2
    mkdir -p -- "$home"
    if [ -n "$data_home" ]; then
        env -u XDG_CONFIG_HOME HOME="$home" XDG_DATA_HOME="$data_home" "$@"
    else
        env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" "$@"
    fi
}

dry_run() {
    local home=$1 data_home=$2 launcher=$3
    as_learner "$home" "$data_home" env TERRAVIA_LAUNCHER_DRY_RUN=1 QT_QPA_PLATFORM=offscreen \
        "$launcher"
}

# Every file and folder of the installed world is seen through a link to the installed copy.
check_layout() {
    local start=$1 world=$2 shared name
    for shared in "$world"/*; do
        name=${shared##*/}
        [ -L "$start/$name" ] || fail "$start/$name is not a link to the shared data"
        [ "$(readlink -f -- "$start/$name")" = "$(readlink -f -- "$shared")" ] ||
            fail "$start/$name points to $(readlink -- "$start/$name"), not $shared"
    done
}

# --- install ---------------------------------------------------------------------------------
prefix="$work/prefix one"
install_into "$prefix"
world="$prefix/share/terravia/world"
launcher="$prefix/bin/terravia"
app=org.terravia.Terravia
for f in "bin/terravia" "libexec/terravia/terravia"; do
    [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in share/terravia/world/world.db share/terravia/world/AsiaFlag \
    "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" \
    "share/icons/hicolor/48x48/apps/$app.png" "share/icons/hicolor/256x256/apps/$app.png" \
    "share/icons/hicolor/scalable/apps/$app.svg"; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
desktop="$prefix/share/applications/$app.desktop"
grep -qx "Exec=terravia" "$desktop" || fail "the desktop entry does not start bin/terravia"
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry does not name the installed icon"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/as.log" ||
    { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
# The game module and the progress module beside it (which the game module loads from its own
# folder) are private libraries, where GNUInstallDirs puts libraries, and no programs.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
for name in libterravia_game.so libterravia_progress.so; do
    modules=$(cd "$prefix" && find . -name "$name" -printf '%P\n')
    [ "$modules" = "${libdir:-lib}/terravia/$name" ] ||
        fail "$name is installed as '$modules', not ${libdir:-lib}/terravia/$name"
    [ "$(stat -c %a "$prefix/$modules")" = 644 ] || fail "$name is installed executable"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$prefix/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo's release is not the project's version $version"
cmp -s "$prefix/share/doc/terravia/SOURCES.md" "$world/SOURCES.md" ||
    fail "share/doc/terravia/SOURCES.md is not the world's SOURCES.md"
"$prefix/libexec/terravia/terravia" --version | grep -qx "terravia (テラヴィア) $version" ||
    fail "the installed program's --version"
pass "installed program, its game module (private, not executable), launcher, world, desktop entry, icons, metadata of release $version, SOURCES.md"

# --- two learners ----------------------------------------------------------------------------
home_a="$work/home a"
home_b="$work/home b"
start_a="$home_a/.local/share/Terravia"
start_b="$work/data b/Terravia"
[ "$(dry_run "$home_a" "" "$launcher")" = "$start_a" ] || fail "learner A's start directory"
[ "$(dry_run "$home_b" "$work/data b" "$launcher")" = "$start_b" ] ||
    fail "learner B's start directory under XDG_DATA_HOME"
[ "$(dry_run "$home_a" "relative/data" "$launcher")" = "$start_a" ] ||
    fail "a relative XDG_DATA_HOME must be ignored"
check_layout "$start_a" "$world"
check_layout "$start_b" "$world"
[ ! -e "$start_a/Wmiss.rtf" ] && [ ! -e "$start_b/Wmiss.rtf" ] ||
    fail "a new learner starts without a grade log"
pass "each learner has a start directory that sees the shared data"

printf '{\\rtf1 learner A}' >"$start_a/Wmiss.rtf"
dry_run "$home_b" "$work/data b" "$launcher" >/dev/null
dry_run "$home_a" "" "$launcher" >/dev/null
[ ! -e "$start_b/Wmiss.rtf" ] || fail "learner A's log appeared in learner B's directory"
[ "$(cat "$start_a/Wmiss.rtf")" = '{\rtf1 learner A}' ] || fail "a later start changed the log"
[ ! -e "$world/Wmiss.rtf" ] || fail "a grade log reached the shared data"
pass "a grade log belongs to one learner and survives a later start"

# --- upgrade to another place ----------------------------------------------------------------
prefix2="$work/prefix two"
install_into "$prefix2"
ln -s "$world/dropped.jpg" "$start_a/dropped.jpg"
rm "$start_a/SOURCES.md"
printf 'my notes\n' >"$start_a/SOURCES.md"
dry_run "$home_a" "" "$prefix2/bin/terravia" >/dev/null
rm -rf -- "$prefix"
for shared in "$prefix2/share/terravia/world"/*; do
    name=${shared##*/}
    [ "$name" = SOURCES.md ] && continue
    [ "$(readlink -f -- "$start_a/$name")" = "$shared" ] || fail "$name still points to the old install"
done
[ ! -L "$start_a/dropped.jpg" ] || fail "a link to data that is gone was kept"
[ "$(cat "$start_a/SOURCES.md")" = "my notes" ] || fail "the learner's own file was replaced"
[ "$(cat "$start_a/Wmiss.rtf")" = '{\rtf1 learner A}' ] || fail "the upgrade changed the log"
pass "an upgrade renews the links and keeps the learner's own files"

# Shared data that carries a grade log (a copy of a folder someone played in) must not lend it
# to a learner, in any letter case: the game finds the log without regard to case.
printf 'someone else' >"$prefix2/share/terravia/world/WMISS.RTF"
dry_run "$home_b" "$work/data b" "$prefix2/bin/terravia" >/dev/null
[ ! -e "$start_b/WMISS.RTF" ] && [ ! -L "$start_b/WMISS.RTF" ] ||
    fail "a grade log in the shared data was linked into a learner's directory"
rm "$prefix2/share/terravia/world/WMISS.RTF"
pass "a grade log in the shared data is never a learner's"

# --- the data folder is missing --------------------------------------------------------------
mv "$prefix2/share/terravia/world" "$work/world moved"
status=0
dry_run "$home_b" "" "$prefix2/bin/terravia" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] || fail "the launcher ran without its data folder"
grep -qF "$prefix2/share/terravia/world" "$work/err" || fail "the message does not name the folder"
[ ! -s "$work/out" ] && [ ! -e "$home_b/.local/share/Terravia" ] ||
    fail "the launcher prepared a start directory without data"
mv "$work/world moved" "$prefix2/share/terravia/world"
pass "a missing data folder is refused with a message naming it"

# --- a real start of the installed program ---------------------------------------------------
# Under Xvfb the program's windows can be seen from outside: the name dialog comes up, the
# program runs in learner B's start directory, and after a name is typed the main window's Load
# opens the installed world.db through the learner's link.
# Xvfb picks a free display itself and writes its number to fd 3. Without -noreset it resets
# when its last client leaves, and the first xdotool call could cut off the starting program.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
display_known() { [ -s "$work/display" ]; }
wait_for display_known || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(cat "$work/display")"
# The number is written before the server takes clients: a client that comes too early is cut.
x_ready() { xdpyinfo >/dev/null 2>&1; }
wait_for x_ready || { cat "$work/xvfb.log" >&2; fail "Xvfb does not take clients"; }
runtime="$work/runtime"
mkdir -m 700 "$runtime"
# Started without a shell function in between, so that $! is the program itself: env and
# the launcher both exec.
env -u XDG_CONFIG_HOME HOME="$home_b" XDG_DATA_HOME="$work/data b" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$runtime" "$prefix2/bin/terravia" >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")
window=""
find_window() { window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for find_window || { cat "$work/game.log" >&2; fail "the name dialog did not come up"; }
[ "$(readlink -- "/proc/$game/cwd")" = "$(readlink -f -- "$start_b")" ] ||
    fail "the program does not run in learner B's start directory"
xdotool windowfocus --sync "$window"
xdotool type --delay 20 learner
xdotool key Return
opened_world() {
    local fd
    for fd in "/proc/$game/fd"/*; do
        [ "$(readlink -- "$fd")" = "$prefix2/share/terravia/world/world.db" ] && return 0
    done
    return 1
}
wait_for opened_world || { cat "$work/game.log" >&2; fail "the program did not open the installed world.db"; }
kill "$game"
wait "$game" 2>/dev/null || true
pass "the installed program starts in the learner's directory and opens the shared world.db"

# --- the launcher's refusal in a window ------------------------------------------------------
# Started from the desktop's menu, nobody reads stderr: on a display the reason shows in a window
# (the program's message mode), Enter closes it, and the launcher ends with status 1.
mv "$prefix2/share/terravia/world" "$work/world moved"
env -u XDG_CONFIG_HOME HOME="$home_b" XDG_DATA_HOME="$work/data b" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$runtime" "$prefix2/bin/terravia" >"$work/refusal.log" 2>&1 &
refusing=$!
pids+=("$refusing")
find_message() {
    local child
    child=$(pgrep -P "$refusing" | head -n 1)
    [ -n "$child" ] && window=$(xdotool search --onlyvisible --pid "$child" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
window=""
wait_for find_message || { cat "$work/refusal.log" >&2; fail "the launcher showed no window"; }
[ "$(xdotool getwindowname "$window")" = テラヴィア ] || fail "the window is not the game's"
xdotool windowfocus --sync "$window"
xdotool key Return
status=0
wait "$refusing" || status=$?
[ "$status" -eq 1 ] || fail "the refusing launcher ended with status $status"
grep -qF "ゲームのデータフォルダがありません: $prefix2/share/terravia/world" "$work/refusal.log" ||
    fail "the refusal is not on stderr"
mv "$work/world moved" "$prefix2/share/terravia/world"
pass "a launcher on a display shows its refusal in a window that Enter closes"
echo "all install checks passed"
