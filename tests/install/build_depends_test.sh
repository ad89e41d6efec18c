#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's Build-Depends are all the build needs: in a fresh Debian 12 chroot of the buildd
# variant (build-essential and nothing more), apt-get build-dep installs what debian/control
# names, and dpkg-buildpackage -us -uc -b must then build terravia_<version>_<arch>.deb from the
# checkout's files (tools/package --copy-to). Skipped like package_test.sh where no chroot can be
# made; its mounts live in a mount namespace of their own.
#
# usage: build_depends_test.sh SOURCE_DIR BUILD_DIR
set -Eeuo pipefail
trap 'printf "FAIL: line %s: %s\n" "$LINENO" "$BASH_COMMAND" >&2' ERR

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=chroot_common.sh
. "$here/chroot_common.sh"

if [ "${1:-}" = --inside ]; then
    root=$2 work=$3 begun=$4
    mount -t proc proc "$root/proc"
    mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
    for node in "null c 1 3" "zero c 1 5" "full c 1 7" "random c 1 8" "urandom c 1 9"; do
        set -- $node
        mknod -m 666 "$root/dev/$1" "$2" "$3" "$4"
    done
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    chroot "$root" apt-get -o DPkg::Lock::Timeout=600 update >"$work/apt.log" 2>&1 ||
        { tail -n 20 "$work/apt.log" >&2; fail "apt-get update"; }
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y \
        --no-install-recommends build-dep /src >>"$work/apt.log" 2>&1 ||
        { tail -n 20 "$work/apt.log" >&2; fail "apt-get build-dep: debian/control's Build-Depends"; }
    pass "apt-get build-dep: the Build-Depends installed"
    chroot "$root" sh -c "cd /src && dpkg-buildpackage -us -uc -b -j$(nproc)" >"$work/build.log" 2>&1 ||
        { grep -m 3 -A 6 -e '^CMake Error' -e ' error: ' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
          fail "dpkg-buildpackage with the Build-Depends alone"; }
    exit 0
fi

top=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
begun=$SECONDS
can_make_a_chroot
mirror=$(debian_mirror)

mkdir -p "$build/tests/install"
work=$(mktemp -d "$build/tests/install/build-depends-test.XXXXXX")
cleanup() {
    if grep -qF " $work/" /proc/self/mountinfo; then
        echo "build-depends test: something is still mounted under $work; it is left in place" >&2
        return
    fi
    rm -rf --one-file-system -- "$work"
}
trap cleanup EXIT

root=$work/root
debootstrap --variant=buildd --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; fail "debootstrap --variant=buildd $suite from $mirror"; }
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb ${mirror%/debian}/debian-security $suite-security main
EOF
pass "debootstrap --variant=buildd $suite from $mirror"

"$top/tools/package" --copy-to "$root/src"
unshare --mount --fork -- bash "$0" --inside "$root" "$work" "$((begun - SECONDS))"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
ls "$root"/terravia_"$version"_*.deb >/dev/null 2>&1 || fail "no terravia_${version}_*.deb was built"
pass "dpkg-buildpackage in the chroot built $(basename "$(ls "$root"/terravia_"$version"_*.deb)") with the Build-Depends alone"
