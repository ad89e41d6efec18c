# SPDX-License-Identifier: GPL-3.0-or-later
"""A private PulseAudio sound server for a test: Debian's `pulseaudio` without its default
configuration (-n), one null sink at the rate of the game's WAV files and the native protocol
on a socket of its own. Programs reach it through PULSE_SERVER; its sink's monitor is what
they played. The server is a child of the test, never daemonized, and never exits on its own
when idle. It runs as root too (CI is root): the only objection is a warning.

Only the server started here is ever stopped, continued or killed.
"""

import os
import shutil
import signal
import subprocess
import tempfile

from waits import wait_until

SINK = "listen"
RATE = 44100
# A null sink renders ahead and, when a new stream comes, rewinds to mix it in at once; its
# monitor has sent the rendered silence already, so a recording would lose the first few
# milliseconds of each new stream (a sound card would play them). Without rewinds the monitor
# holds exactly what was played; the stream waits for the sink's next block instead, which the
# recording's own 10 ms latency keeps short.
NULL_SINK = f"module-null-sink sink_name={SINK} rate={RATE} channels=2 norewinds=1"


class SoundServer:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="terravia-pulse-")
        os.chmod(self.dir, 0o700)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.dir, "runtime")
        for d in (self.home, self.runtime):
            os.mkdir(d, 0o700)
        self.socket = os.path.join(self.runtime, "native")
        self.address = "unix:" + self.socket
        self.process = None
        self.log_path = os.path.join(self.dir, "pulseaudio.log")
        self.starts = 0

    def environment(self):
        """What a client of this server needs: the address and a config that never starts
        another server of its own."""
        env = dict(os.environ)
        env.update({
            "PULSE_SERVER": self.address,
            "PULSE_CLIENTCONFIG": self._client_config(),
        })
        return env

    def _client_config(self):
        path = os.path.join(self.dir, "client.conf")
        if not os.path.exists(path):
            with open(path, "w") as f:
                f.write("autospawn = no\n")
        return path

    def start(self):
        """Starts the server (again, on the same socket) and waits until it answers."""
        if os.path.exists(self.socket):
            os.unlink(self.socket)
        env = dict(os.environ)
        env.update({"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config")})
        env.pop("DISPLAY", None)  # no X11 bell or session modules, no D-Bus autolaunch
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        log = open(self.log_path, "a")
        # Niced as a desktop's server is (there through rtkit), so that a busy machine delays
        # it less than the test's other work; never real-time.
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--system=no", "--realtime=no", "--high-priority=yes", "--disallow-exit",
             "--log-target=stderr", "--log-level=info",
             "-L", NULL_SINK,
             "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            start_new_session=True)
        log.close()
        self.starts += 1
        wait_until(self.answers, 15, "the private sound server answers")
        return self

    def answers(self):
        if self.process.poll() is not None:
            raise AssertionError(f"pulseaudio ended with status {self.process.returncode}:\n"
                                 + self.log())
        return subprocess.run(["pactl", "info"], env=self.environment(),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=5).returncode == 0

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def freeze(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def thaw(self):
        os.kill(self.process.pid, signal.SIGCONT)

    def cpu_seconds(self):
        """User and system CPU time the server has used so far."""
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rpartition(")")[2].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def kill(self):
        if self.process and self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)  # also ends a stopped server
            self.process.wait()

    def close(self):
        self.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()
        return False
