#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package on a clean Debian 12: builds it with tools/package (dpkg-buildpackage and
# lintian), makes a fresh bookworm chroot with debootstrap from the machine's Debian mirror and
# there, as root and as unprivileged learners:
#
#  - apt-get install ./terravia_*.deb pulls in every runtime dependency and nothing of the build's
#  - the desktop entry, icons and metainfo are in place and valid
#  - before any test tool is in the chroot, the desktop entry's command starts the game as a
#    learner on an X server outside, the name dialog comes up and the name's OK opens world.db
#  - with the blackbox tests' desktop and player: the name dialog, the mode panel, a try up to its
#    grade window, the record in the learner's ~/.local/share/Terravia, バージョン情報
#  - the launcher's window when it cannot start: the shared data gone, the learner's folder
#    read-only, ~/.local/share not writable
#  - apt-get remove keeps the learner's log; apt-get purge removes only what the package installed
#
# Skipped (status 77, with a line saying why) where no chroot can be made: not root, no
# debootstrap, or the mirror out of reach. Everything mounted for the chroot lives in a mount
# namespace of its own, so nothing stays mounted when the test ends, however it ends.
#
# usage: package_test.sh SOURCE_DIR BUILD_DIR
set -Eeuo pipefail
trap 'printf "FAIL: line %s: %s\n" "$LINENO" "$BASH_COMMAND" >&2' ERR

here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=chroot_common.sh
. "$here/chroot_common.sh"

# ---------------------------------------------------------------------------------------------
# Inside the mount namespace: $0 --inside WORK DEB MIRROR
# ---------------------------------------------------------------------------------------------
inside() {
    local work=$1 deb=$2 mirror=$3
    local root=$work/root
    local security=${mirror%/debian}/debian-security
    local pids=()
    trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

    in_root() { chroot "$root" "$@"; }
    # The screen with the window's own dump laid over it at its place (see chroot_play.py).
    picture() {
        convert "xwd:$1.root.xwd" \( "xwd:$1.window.xwd" -alpha off \) \
            -geometry "$(cat "$1.place")" -composite "$2"
    }
    apt_in_root() {
        in_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" \
            >>"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log" >&2; fail "apt-get $*"; }
    }

    # A private /dev with the few devices a desktop program uses, /proc, and no other mount.
    mount --make-rprivate /
    mount -t proc proc "$root/proc"
    mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
    local node
    for node in "null c 1 3" "zero c 1 5" "full c 1 7" "random c 1 8" "urandom c 1 9" \
        "tty c 5 0"; do
        set -- $node
        mknod -m 666 "$root/dev/$1" "$2" "$3" "$4"
    done
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
    # No service of a package is started in the chroot.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    apt_in_root update
    pass "chroot ready, package lists of $mirror"

    # --- install ------------------------------------------------------------------------------
    in_root dpkg-query -W -f '${binary:Package}\n' | sed 's/:.*//' | sort >"$work/before.txt"
    cp -- "$deb" "$root/tmp/"
    # Without recommends, so that the package's own Depends alone must carry the game.
    apt_in_root install -y --no-install-recommends "/tmp/${deb##*/}"
    in_root dpkg-query -W -f '${binary:Package}\n' | sed 's/:.*//' | sort >"$work/after.txt"
    comm -13 "$work/before.txt" "$work/after.txt" >"$work/new.txt"
    cp "$work/new.txt" "$results/installed-packages.txt"
    # What the build needs must not come with the game: the Build-Depends, compilers, headers.
    local build_deps
    build_deps=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$top/debian/control" | sed '$d' |
        sed 's/^Build-Depends://; s/([^)]*)//g; s/,/\n/g' | tr -d ' \t' | sed '/^$/d' |
        sed 's/debhelper-compat/debhelper/')
    local found
    found=$( (printf '%s\n' $build_deps | grep -Fxf - "$work/new.txt" || true
        grep -E '(-dev|-dev-tools)$|^(cmake|make|gcc|g\+\+|cpp|binutils|dpkg-dev|lintian)(-[0-9]+)?$' \
            "$work/new.txt" || true) | sort -u)
    [ -z "$found" ] || fail "installing the package pulled in the build's packages: $found"
    for p in terravia libqt6widgets6 libqt6sql6-sqlite libsdl2-mixer-2.0-0 qt6-translations-l10n \
        fonts-ipafont-gothic fonts-ipafont-mincho; do
        grep -qx "$p" "$work/after.txt" || fail "$p is not installed"
    done
    pass "apt-get install ./${deb##*/}: $(wc -l <"$work/new.txt") packages, none of the build's"

    local app=org.terravia.Terravia f
    for f in usr/bin/terravia usr/libexec/terravia/terravia; do
        [ -x "$root/$f" ] || fail "/$f is not installed as a program"
    done
    local module
    for module in libterravia_game.so libterravia_progress.so; do
        module=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/terravia/$module
        [ -f "$root/$module" ] && [ "$(stat -c %a "$root/$module")" = 644 ] ||
            fail "/$module is not installed as a private library, readable and not executable"
    done
    [ -z "$(find "$root/usr/libexec/terravia" -name '*.so')" ] || fail "a module is left in libexec"
    [ -f "$root/usr/share/doc/terravia/SOURCES.md" ] || [ -f "$root/usr/share/doc/terravia/SOURCES.md.gz" ] ||
        fail "SOURCES.md is not in /usr/share/doc/terravia"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" \
        "$root/usr/share/metainfo/$app.metainfo.xml" || fail "the metainfo's release is not $version"
    local recommends
    recommends=$(dpkg-deb -f "$deb" Recommends)
    [ "$recommends" = "fcitx5-mozc, fcitx5-frontend-qt6 | ibus-mozc" ] ||
        fail "Recommends: '$recommends', not a Japanese input method that works with Qt 6"
    for f in usr/share/terravia/world/world.db \
        "usr/share/applications/$app.desktop" "usr/share/metainfo/$app.metainfo.xml" \
        "usr/share/icons/hicolor/48x48/apps/$app.png" \
        "usr/share/icons/hicolor/256x256/apps/$app.png" \
        "usr/share/icons/hicolor/scalable/apps/$app.svg" usr/share/doc/terravia/copyright \
        usr/share/man/man1/terravia.1.gz; do
        [ -f "$root/$f" ] || fail "/$f is not installed"
    done
    local desktop_file=$root/usr/share/applications/$app.desktop
    desktop-file-validate "$desktop_file" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" \
        >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
    grep -qx 'Terminal=false' "$desktop_file" || fail "the desktop entry starts a terminal"
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
    [ "$(in_root sh -c "command -v $exec_line")" = /usr/bin/terravia ] ||
        fail "the desktop entry's Exec=$exec_line is not the installed launcher"
    pass "desktop entry (Exec=$exec_line), icons, metainfo valid; copyright, manual page"

    in_root useradd --create-home --shell /bin/bash learner
    in_root useradd --create-home --shell /bin/bash learner2
    local uid
    uid=$(in_root id -u learner)

    # --- a first start with nothing but the package's dependencies -----------------------------
    # An X server outside the chroot, reached through its socket folder.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    local i
    for i in $(seq 150); do [ -s "$work/display" ] && break; sleep 0.2; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    local display=":$(cat "$work/display")"
    for i in $(seq 150); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
    install -d -m 1777 "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    in_root install -d -m 700 -o learner -g learner /tmp/runtime-learner
    chroot --userspec="learner:learner" "$root" /usr/bin/env -i HOME=/home/learner USER=learner \
        PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime-learner \
        QT_QPA_PLATFORM=xcb $exec_line >"$work/first-start.log" 2>&1 &
    local game=$!
    pids+=("$game")
    local window=""
    for i in $(seq 150); do
        window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { cat "$work/first-start.log" >&2; fail "the name dialog did not come up"; }
    [ "$(stat -c %u "/proc/$game")" = "$uid" ] || fail "the game does not run as the learner"
    DISPLAY=$display xdotool windowfocus --sync "$window"
    DISPLAY=$display xdotool type --delay 20 learner
    DISPLAY=$display xdotool key Return
    opened_world() {
        local fd
        for fd in "/proc/$game/fd"/*; do
            case $(readlink -- "$fd") in */usr/share/terravia/world/world.db) return 0 ;; esac
        done
        return 1
    }
    for i in $(seq 150); do opened_world && break; sleep 0.2; done
    opened_world || { cat "$work/first-start.log" >&2; fail "the game did not open world.db"; }
    kill "$game"
    wait "$game" 2>/dev/null || true
    umount "$root/tmp/.X11-unix"
    pass "first start as the learner with the package's dependencies only: name dialog, world.db"

    # --- the learner plays, with the blackbox tests' tools added to the chroot ------------------
    apt_in_root install -y --no-install-recommends python3 python3-gi gir1.2-atspi-2.0 \
        python3-pyatspi at-spi2-core dbus-daemon dbus-bin xvfb xauth xdotool x11-utils \
        x11-xserver-utils x11-apps
    local tests=$root/opt/terravia-tests
    mkdir -p "$tests"
    cp "$top"/tests/blackbox/*.py "$here/chroot_play.py" "$tests/"
    pass "the test tools installed in the chroot (after the checks above)"

    # Each run is a learner's own: their HOME, their user; a network namespace of its own keeps
    # the chroot's X server off the numbers that X servers outside use.
    as_learner() {
        local user=$1
        shift
        unshare --net chroot --userspec="$user:$user" "$root" /usr/bin/env -i \
            HOME="/home/$user" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
            python3 -B /opt/terravia-tests/chroot_play.py "$@"
    }
    local shots=/home/learner/shots
    in_root install -d -o learner -g learner "$shots"
    as_learner learner play --exec "$exec_line" --version "$version" --shots "$shots" ||
        fail "the learner's play in the chroot"
    local log=$root/home/learner/.local/share/Terravia/Wmiss.rtf
    [ -f "$log" ] && [ "$(stat -c %u "$log")" = "$uid" ] || fail "no grade log of the learner's own"
    [ -z "$(find "$root/usr/share/terravia" -iname 'wmiss*')" ] || fail "a log reached the shared data"
    pass "the learner played a try to its grade window; the log is $(stat -c %s "$log") bytes in ~/.local/share/Terravia"
    local shot
    for shot in name-dialog grade-window about; do
        picture "$root$shots/$shot" "$results/deb-$shot.png"
    done

    # --- the launcher cannot start the game ----------------------------------------------------
    local folder=/home/learner/.local/share/Terravia
    chmod 555 "$root$folder"
    as_learner learner message --exec "$exec_line" --expect "成績を置くフォルダに書き込めません: $folder" \
        --shot "$shots/message" || fail "the read-only learner's folder"
    chmod 755 "$root$folder"
    in_root install -d -o learner2 -g learner2 -m 555 /home/learner2/.local/share
    as_learner learner2 message --exec "$exec_line" \
        --expect "成績を置くフォルダを作れません: /home/learner2/.local/share/Terravia" ||
        fail "~/.local/share not writable"
    mv "$root/usr/share/terravia/world" "$root/usr/share/terravia/world.away"
    as_learner learner message --exec "$exec_line" \
        --expect "ゲームのデータフォルダがありません: /usr/share/terravia/world （インストールし直してください）" ||
        fail "the shared data gone"
    picture "$root$shots/message" "$results/deb-message.png"
    mv "$root/usr/share/terravia/world.away" "$root/usr/share/terravia/world"
    pass "the launcher's window for a read-only folder, an unwritable ~/.local/share, no data"

    # --- remove and purge ----------------------------------------------------------------------
    # Everything but what changes by itself (logs, caches, package lists and the users' files).
    snapshot() {
        (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./home \
            -o -path ./run -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/apt \
            -o -path ./var/lib/dpkg \) -prune -o -print | sed 's/^\.//' | sort)
    }
    # what: the package's files are gone, nothing else is, nothing came, the learner's log is kept.
    only_the_package_gone() {
        local what=$1 f
        snapshot >"$work/files-after.txt"
        comm -23 "$work/files-installed.txt" "$work/files-after.txt" >"$work/removed.txt"
        comm -13 "$work/files-installed.txt" "$work/files-after.txt" >"$work/added.txt"
        [ ! -s "$work/added.txt" ] || fail "$what added files: $(head "$work/added.txt")"
        f=$(comm -23 "$work/removed.txt" "$work/package-files.txt" | head)
        [ -z "$f" ] || fail "$what removed what the package did not install: $f"
        f=$(while read -r f; do [ -d "$root$f" ] || [ ! -e "$root$f" ] || printf '%s\n' "$f"
            done <"$work/package-files.txt" | head)
        [ -z "$f" ] || fail "$what left the package's files: $f"
        [ "$(in_root dpkg-query -W -f '${db:Status-Abbrev}' terravia 2>/dev/null || true)" != "ii " ] ||
            fail "terravia is still installed after $what"
        [ "$(sha256sum <"$log")" = "$log_sum" ] || fail "$what changed the learner's log"
    }
    in_root dpkg -L terravia | sort >"$work/package-files.txt"
    snapshot >"$work/files-installed.txt"
    local log_sum
    log_sum=$(sha256sum <"$log")
    apt_in_root remove -y terravia
    only_the_package_gone "apt-get remove"
    local removed
    removed=$(wc -l <"$work/removed.txt")
    # The package has no configuration files, so remove forgets it whole; installed again, it is
    # purged from the installed state.
    apt_in_root install -y --no-install-recommends "/tmp/${deb##*/}"
    snapshot | cmp -s - "$work/files-installed.txt" || fail "installed again, the files differ"
    apt_in_root purge -y terravia
    only_the_package_gone "apt-get purge"
    pass "apt-get remove, then purge: $removed paths removed, all the package's; the learner's log kept"
}

if [ "${1:-}" = --inside ]; then
    top=$2 build=$3 version=$4 begun=$5
    shift 5
    results=$build/tests/install/package-test
    inside "$@"
    exit 0
fi
top=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
results=$build/tests/install/package-test
begun=$SECONDS

# ---------------------------------------------------------------------------------------------
# Outside: the package, the chroot, then the rest in a mount namespace of its own
# ---------------------------------------------------------------------------------------------
can_make_a_chroot dpkg-buildpackage lintian Xvfb xdotool convert desktop-file-validate appstreamcli
mirror=$(debian_mirror)

mkdir -p "$results"
rm -f -- "$results"/deb-*.png
work=$(mktemp -d "$build/tests/install/package-test.XXXXXX")
cleanup() {
    # Nothing can be mounted there once the namespace is gone; look all the same before
    # removing a tree that held a chroot, and never cross into another file system.
    if grep -qF " $work/" /proc/self/mountinfo; then
        echo "package test: something is still mounted under $work; it is left in place" >&2
        return
    fi
    rm -rf --one-file-system -- "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^project(terravia VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
"$top/tools/package" "$work/package" >"$work/package.log" 2>&1 ||
    { tail -n 40 "$work/package.log" >&2; fail "tools/package"; }
cp "$work/package/lintian.txt" "$results/lintian.txt"
deb=$(ls "$work/package"/terravia_"$version"_*.deb)
pass "tools/package built ${deb##*/}; lintian: $(grep -c '^[EW]:' "$results/lintian.txt" || true) errors and warnings"

debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$suite" "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; fail "debootstrap $suite from $mirror"; }
pass "debootstrap --variant=minbase $suite from $mirror"

unshare --mount --fork -- bash "$0" --inside "$top" "$build" "$version" "$((begun - SECONDS))" \
    "$work" "$deb" "$mirror"
pass "the package on a clean Debian 12: all checks passed in $((SECONDS - begun)) s"
