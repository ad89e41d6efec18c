# SPDX-License-Identifier: GPL-3.0-or-later
# What the tests that make a Debian 12 chroot share (sourced): their report lines, the machine's
# Debian mirror, and the skip where no chroot can be made.

suite=bookworm

skip() {
    printf 'SKIP: the test needs a Debian 12 chroot, and %s\n' "$1"
    exit 77
}
fail() {
    printf 'FAIL: %s\n' "$1" >&2
    exit 1
}
pass() { printf 'ok (%3d s): %s\n' "$((SECONDS - begun))" "$1"; }

# The machine's own Debian mirror: the first URI of a deb822 or one-line source for the suite.
debian_mirror() {
    local f uri
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        uri=$(awk -v suite="$suite" '
            /^[ \t]*$/ { if (ok && uri) { print uri; exit } ok = 0; uri = "" }
            /^URIs:/ { uri = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) ok = 1 }
            END { if (ok && uri) print uri }' "$f" | head -n 1)
        [ -n "$uri" ] && { printf '%s\n' "${uri%/}"; return; }
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        uri=$(awk -v suite="$suite" '$1 == "deb" { for (i = 2; i < NF; i++)
            if ($i !~ /^\[/ && $(i + 1) == suite) { print $i; exit } }' "$f")
        [ -n "$uri" ] && { printf '%s\n' "${uri%/}"; return; }
    done
    printf 'http://deb.debian.org/debian\n'
}

# can_make_a_chroot TOOL...: skips unless this runs as root, with debootstrap and the given
# tools, and the machine's Debian mirror answers.
can_make_a_chroot() {
    [ "$(id -u)" -eq 0 ] || skip "it must run as root (debootstrap, chroot, mounts)"
    local tool
    for tool in debootstrap unshare chroot "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is missing (tools/install-deps installs it)"
    done
    local release
    release=$(debian_mirror)/dists/$suite/Release
    if command -v wget >/dev/null; then
        wget -q --spider --timeout=20 --tries=2 "$release" || skip "$release cannot be reached"
    fi
}
