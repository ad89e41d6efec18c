# SPDX-License-Identifier: GPL-3.0-or-later
"""A private headless desktop for driving the built game from outside: an X server (Xvfb), a
session bus and the accessibility bus, each started here and stopped here again.

pyatspi reads DBUS_SESSION_BUS_ADDRESS when it is first imported, so a test starts the desktop
before importing anything that uses it. Only the processes started here are ever stopped.
"""

import os
import shutil
import signal
import subprocess
import tempfile

from waits import wait_until


class Desktop:
    def __init__(self, width=1280, height=1024):
        self.width = width
        self.height = height
        self.processes = []  # in start order; stopped in reverse order, the bus last
        self.runtime_dir = None
        self.display = None
        self.bus_address = None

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

    def _spawn(self, args, **kwargs):
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, start_new_session=True,
                                   **kwargs)
        self.processes.append(process)
        return process

    def _start(self):
        self.runtime_dir = tempfile.mkdtemp(prefix="terravia-desktop-")
        os.chmod(self.runtime_dir, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = self.runtime_dir

        # Xvfb picks a free display number itself and writes it to the pipe: parallel test
        # runs never collide on a fixed number.
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        os.environ["DISPLAY"] = self.display
        wait_until(lambda: subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL).returncode == 0,
                   10, "the X server answers")

        address_file = os.path.join(self.runtime_dir, "bus.addr")
        with open(address_file, "w") as out:
            self._spawn(["dbus-daemon", "--session", "--nofork",
                         "--address=unix:path=" + os.path.join(self.runtime_dir, "bus"),
                         "--print-address=1"], stdout=out, stderr=subprocess.DEVNULL)

        def bus_address():
            with open(address_file) as f:
                return f.readline().strip()

        self.bus_address = wait_until(bus_address, 10, "the session bus prints its address")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(self._accessibility_bus_ready, 10, "the accessibility bus is up")
        self._spawn(["/usr/libexec/at-spi2-registryd"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _accessibility_bus_ready(self):
        # Asking whether the name has an owner, not calling it: a call would have the bus start
        # a second launcher of its own before ours has taken the name.
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.a11y.Bus"], capture_output=True, text=True)
        return result.returncode == 0 and "boolean true" in result.stdout

    def game_environment(self, home):
        """The environment of a game started on this desktop, with its own HOME (settings)."""
        env = dict(os.environ)
        env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "ja_JP.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        return env

    def stop(self):
        # The X server first, so that nothing draws into a bus that is going away; the session
        # bus last. Each is a process of its own session, started here.
        order = self.processes[:1] + self.processes[:0:-1]
        for process in order:
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in order:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        self.processes = []
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None
