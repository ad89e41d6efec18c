#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program's command line, run as a learner's shell runs it: --version and --help
answer on stdout with status 0 and read nothing of the game (a bad stored 表示の大きさ would be
told), with or without a screen; a start without a screen says so in one line on stderr and
ends with status 1.

    command_line.py PROGRAM VERSION
"""

import os
import subprocess
import sys
import tempfile


def unused_display():
    number = 90
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def main():
    program, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="terravia-command-line-") as home:
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "Terravia"))
        with open(os.path.join(config, "Terravia", "Terravia.ini"), "w") as f:
            f.write("[Startup]\ndisplayScale=abc\n")
        bare = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        bare.update(HOME=home, XDG_CONFIG_HOME=config, LC_ALL="C.UTF-8")
        no_answer = unused_display()
        # The start without a screen reads the settings store before it looks for the screen:
        # there a good store, so that its one line is the only one.
        good = {"XDG_CONFIG_HOME": os.path.join(home, "none")}
        # (what, arguments, extra environment, status, stdout's first line, stdout contains,
        #  stderr's one line or "" for none)
        cases = [
            ("--version without a screen", ["--version"], {}, 0,
             f"terravia (テラヴィア) {version}", "無保証", ""),
            ("--version on a screen that does not answer", ["--version"],
             {"DISPLAY": no_answer}, 0, f"terravia (テラヴィア) {version}", "GPL", ""),
            ("--help without a screen", ["--help"], {}, 0,
             "使い方: terravia [--help | --version]", "--version", ""),
            ("no screen at all", [], good, 1, None, None,
             "terravia: 画面に接続できないため起動できません "
             "(DISPLAY も WAYLAND_DISPLAY も設定されていません)。"),
            ("a DISPLAY that does not answer", [], {**good, "DISPLAY": no_answer}, 1, None, None,
             f"terravia: 画面に接続できないため起動できません (DISPLAY={no_answer})。"),
        ]
        for what, arguments, extra, status, first, contains, error in cases:
            try:
                run = subprocess.run([program, *arguments], env={**bare, **extra},
                                     capture_output=True, text=True, timeout=60,
                                     stdin=subprocess.DEVNULL, cwd=home)
            except subprocess.TimeoutExpired:
                failures.append(f"{what}: still running after 60 s (the game opened?)")
                continue
            said = []
            if run.returncode != status:
                said.append(f"status {run.returncode}, not {status}")
            lines = run.stdout.splitlines()
            if first is None and run.stdout:
                said.append(f"stdout {run.stdout!r}, none expected")
            if first is not None and (not lines or lines[0] != first):
                said.append(f"stdout begins {lines[:1]!r}, not {first!r}")
            if contains is not None and contains not in run.stdout:
                said.append(f"stdout lacks {contains!r}")
            if run.stderr.splitlines() != ([error] if error else []):
                said.append(f"stderr {run.stderr!r}, not {error!r}")
            print(("ok: " if not said else "FAIL: ") + what + ("" if not said else
                                                                ": " + "; ".join(said)))
            if said:
                failures.append(what)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
