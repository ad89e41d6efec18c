"""A real Japanese input method on the private desktop: fcitx5 with mozc, as Debian ships them,
on the desktop's session bus, with a profile of its own under the learner's XDG_CONFIG_HOME.

The profile has two input methods, the US keyboard and mozc, and starts every input context
with mozc active, in its default hiragana composition: romaji keys compose kana, Space converts,
F7 turns the composition into katakana and Enter commits it. mozc_server, which fcitx5 starts,
refuses to run as root: whoever starts this must be an ordinary user.

Programs reach it through Qt's fcitx5 plugin (fcitx5-frontend-qt6), chosen by QT_IM_MODULE.
"""

import os
import signal
import subprocess

from waits import wait_until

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
CONFIG = """\
[Behavior]
ActiveByDefault=True
ShareInputState=No
"""

# Only what the game's input needs: the bus and the Qt plugin's front end on it, the X
# connection, the candidate window, the keyboard and mozc. The others (the ibus and XIM front
# ends, Wayland, the tray) would only look for things this desktop does not have.
ADDONS = "dbus,dbusfrontend,xcb,classicui,keyboard,mozc"

# What a program started on this desktop needs to type through it.
PROGRAM_ENVIRONMENT = {"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"}


class Fcitx5:
    def __init__(self, desktop, home):
        self.desktop = desktop
        self.home = home
        self.log_path = os.path.join(home, "fcitx5.log")
        self.process = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def _start(self):
        config = os.path.join(self.home, ".config", "fcitx5")
        os.makedirs(config, exist_ok=True)
        for name, text in (("profile", PROFILE), ("config", CONFIG)):
            with open(os.path.join(config, name), "w") as f:
                f.write(text)
        env = self.desktop.game_environment(self.home)
        with open(self.log_path, "ab") as log:
            # A session of its own: stopping it stops the mozc_server it started, which runs
            # in its process group.
            self.process = subprocess.Popen(
                ["fcitx5", "--disable=all", "--enable=" + ADDONS], env=env,
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True)
        wait_until(self._on_bus, 30, "fcitx5 takes its name on the session bus")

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

    def _on_bus(self):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.fcitx.Fcitx5"], capture_output=True, text=True)
        return result.returncode == 0 and "boolean true" in result.stdout

    def remote(self, *args):
        return subprocess.run(["fcitx5-remote", *args], capture_output=True, text=True,
                              check=True).stdout.strip()

    def composing_in_focus(self):
        """True when a program's input box has the input focus and mozc composes in it."""
        return self.remote() == "2" and self.remote("-n") == "mozc"

    def output(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()
