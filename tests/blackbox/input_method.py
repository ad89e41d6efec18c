# SPDX-License-Identifier: GPL-3.0-or-later
"""A real Japanese input method on the private desktop, mozc as Debian ships it, behind one of
the two frameworks a learner may have: fcitx5 (on the desktop's session bus, reached through
Qt's fcitx5 plugin from fcitx5-frontend-qt6) or ibus (a daemon with a bus of its own, reached
through Qt 6.4's own ibus plugin). Each gets a profile of its own under the learner's
XDG_CONFIG_HOME that starts every input box with mozc active, in its default hiragana
composition: romaji keys compose kana, Space converts, F7 turns the composition into katakana
and Enter commits it.

mozc_server, which the framework starts, refuses to run as root: whoever starts this must be
an ordinary user. Each framework is stopped with its process group, which holds mozc too.
"""

import os
import signal
import subprocess

from waits import wait_until


class InputMethod:
    name = None
    program_environment = {}  # what a program started on the desktop needs to type through it

    def __init__(self, desktop, home):
        self.desktop = desktop
        self.home = home
        self.env = desktop.game_environment(home)
        self.log_path = os.path.join(home, self.name + ".log")
        self.process = None

    def __enter__(self):
        try:
            self._write_profile(os.path.join(self.home, ".config"))
            with open(self.log_path, "ab") as log:
                self.process = subprocess.Popen(
                    self._command(), env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                    stderr=subprocess.STDOUT, start_new_session=True)
            self._wait_ready()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def stop(self):
        if self.process is None:
            return
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                break
            try:
                self.process.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                continue
        self.process.wait()
        self.process = None

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              check=True).stdout.strip()

    def output(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def _name_on_session_bus(self, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True)
        return result.returncode == 0 and "boolean true" in result.stdout


def _write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


class Fcitx5(InputMethod):
    name = "fcitx5"
    program_environment = {"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"}

    PROFILE = """\
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
"""
    # Active from the start in every input context, each with a state of its own.
    CONFIG = "[Behavior]\nActiveByDefault=True\nShareInputState=No\n"
    # Only what the game's input needs: the bus and the Qt plugin's front end on it, the X
    # connection, the candidate window, the keyboard and mozc. The others (the ibus and XIM
    # front ends, Wayland, the tray) would only look for things this desktop does not have.
    ADDONS = "dbus,dbusfrontend,xcb,classicui,keyboard,mozc"

    def _write_profile(self, config):
        _write(os.path.join(config, "fcitx5", "profile"), self.PROFILE)
        _write(os.path.join(config, "fcitx5", "config"), self.CONFIG)

    def _command(self):
        return ["fcitx5", "--disable=all", "--enable=" + self.ADDONS]

    def _wait_ready(self):
        wait_until(lambda: self._name_on_session_bus("org.fcitx.Fcitx5"), 30,
                   "fcitx5 takes its name on the session bus")

    def composing_in_focus(self):
        """True when a program's input box has the input focus and mozc composes in it."""
        return self.run("fcitx5-remote") == "2" and self.run("fcitx5-remote", "-n") == "mozc"


class IBus(InputMethod):
    name = "ibus"
    program_environment = {"QT_IM_MODULE": "ibus", "XMODIFIERS": "@im=ibus"}
    ENGINE = "mozc-jp"
    # ibus-mozc reads its engine list from here; active_on_launch starts it in hiragana rather
    # than in direct input.
    MOZC_CONFIG = """\
engines {
  name: "mozc-jp"
  longname: "Mozc"
  layout: "default"
  layout_variant: ""
  layout_option: ""
  rank: 80
}
active_on_launch: True
"""

    def __init__(self, desktop, home):
        super().__init__(desktop, home)
        # Its settings in memory: no dconf service on this bus.
        self.env["GSETTINGS_BACKEND"] = "memory"

    def _write_profile(self, config):
        _write(os.path.join(config, "mozc", "ibus_config.textproto"), self.MOZC_CONFIG)

    def _command(self):
        # No panel, no emoji window, no XIM server: the game reaches it through Qt's plugin.
        return ["ibus-daemon", "--panel=disable", "--emoji-extension=disable"]

    def _wait_ready(self):
        # The daemon writes its bus address under XDG_CONFIG_HOME, where Qt's plugin reads it.
        # Setting the engine fails with no word after it has set it (it then tries to apply
        # the engine's keyboard layout): what counts is the engine it reports afterwards.
        def engine_set():
            address = subprocess.run(["ibus", "address"], env=self.env, capture_output=True,
                                     text=True).stdout.strip()
            if not address or address == "(null)":
                return False
            subprocess.run(["ibus", "engine", self.ENGINE], env=self.env, capture_output=True)
            return self.composing_in_focus()
        wait_until(engine_set, 30, "ibus-daemon is up with mozc as its engine")

    def composing_in_focus(self):
        """True when mozc is the engine; ibus does not tell which box has its focus."""
        return self.run("ibus", "engine") == self.ENGINE


FRAMEWORKS = {cls.name: cls for cls in (Fcitx5, IBus)}
