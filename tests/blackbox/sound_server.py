# SPDX-License-Identifier: GPL-3.0-or-later
"""A private sound server for a test, reached through the PulseAudio protocol on a socket of its
own: one null sink at the rate of the game's WAV files, the default sink, whose monitor is what
the programs played. Two kinds, with the same interface (start, freeze, thaw, kill, start again
on the same socket):

  - `pulseaudio`: Debian's `pulseaudio` without its default configuration (-n).
  - `pipewire`: Debian's `pipewire`, `wireplumber` and `pipewire-pulse` (its PulseAudio
    service), with their packaged configuration and a few private drop-ins beside it.

Programs reach the server through PULSE_SERVER. Every process of it is a child of the test, in a
session of its own, never daemonized, never exiting on its own when idle, and has a private
HOME, XDG_RUNTIME_DIR and configuration, so nothing of the machine's own sound setup is touched
or used. They run as root too (CI is root): the only objection is a warning. Only the processes
started here are ever stopped, continued or killed.
"""

import os
import shutil
import signal
import subprocess
import tempfile

from waits import wait_until

SINK = "listen"
RATE = 44100

class SoundServer:
    """What both kinds share: the private folders, the client's environment, the processes."""

    kind = None

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix=f"terravia-{self.kind}-")
        os.chmod(self.dir, 0o700)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.dir, "runtime")
        self.config = os.path.join(self.home, ".config")
        for d in (self.home, self.runtime, self.config):
            os.mkdir(d, 0o700)
        self.socket = self._socket_path()
        self.address = "unix:" + self.socket
        self.processes = []  # (name, Popen) of the server, in the order started
        self.helpers = []    # (name, Popen) of what a desktop has beside the server
        self.log_path = os.path.join(self.dir, "server.log")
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

    def _server_environment(self):
        env = dict(os.environ)
        env.update({"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                    "XDG_CONFIG_HOME": self.config,
                    "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local", "share")})
        for name in ("DISPLAY",  # no X11 bell or session modules, no D-Bus autolaunch
                     "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER", "PULSE_CLIENTCONFIG",
                     "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_CONFIG_DIR"):
            env.pop(name, None)
        return env

    def _spawn(self, name, argv, helper=False):
        with open(self.log_path, "a") as log:
            log.write(f"--- {name} (start {self.starts + 1}) ---\n")
            log.flush()
            process = subprocess.Popen(argv, env=self._server_environment(),
                                       stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, start_new_session=True)
        (self.helpers if helper else self.processes).append((name, process))
        return process

    def start(self):
        """Starts the server (again, on the same socket) and waits until it answers."""
        if os.path.exists(self.socket):
            os.unlink(self.socket)
        self.processes = []
        self._launch()
        self.starts += 1
        wait_until(self.answers, 15, f"the private {self.kind} server answers")
        return self

    def _alive(self):
        """True while every process runs; an AssertionError (ending any wait) once one ended."""
        for name, process in self.helpers + self.processes:
            if process.poll() is not None:
                raise AssertionError(f"{name} ended with status {process.returncode}:\n"
                                     + self.log())
        return True

    def answers(self):
        self._alive()
        return subprocess.run(["pactl", "info"], env=self.environment(),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=5).returncode == 0

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def _signal_all(self, sig):
        for _, process in self.processes:
            if process.poll() is None:
                os.kill(process.pid, sig)

    def freeze(self):
        self._signal_all(signal.SIGSTOP)

    def thaw(self):
        self._signal_all(signal.SIGCONT)

    def cpu_seconds(self):
        """User and system CPU time all of the server's processes have used so far."""
        total = 0
        for _, process in self.processes:
            with open(f"/proc/{process.pid}/stat") as f:
                fields = f.read().rpartition(")")[2].split()
            total += int(fields[11]) + int(fields[12])
        return total / os.sysconf("SC_CLK_TCK")

    def kill(self):
        # Last started first: the services before the server they are clients of.
        for _, process in reversed(self.processes):
            if process.poll() is None:
                os.kill(process.pid, signal.SIGKILL)  # also ends a stopped process
                process.wait()

    def close(self):
        self.kill()
        for _, process in self.helpers:
            process.kill()
            process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()
        return False


class PulseAudioServer(SoundServer):
    kind = "pulseaudio"
    # A null sink renders ahead and, when a new stream comes, rewinds to mix it in at once; its
    # monitor has sent the rendered silence already, so a recording would lose the first few
    # milliseconds of each new stream (a sound card would play them). Without rewinds the
    # monitor holds exactly what was played; the stream waits for the sink's next block instead,
    # which the recording's own latency keeps short.
    NULL_SINK = f"module-null-sink sink_name={SINK} rate={RATE} channels=2 norewinds=1"

    def _socket_path(self):
        return os.path.join(self.runtime, "native")

    def _launch(self):
        # Niced as a desktop's server is (there through rtkit), so that a busy machine delays
        # it less than the test's other work; never real-time.
        self._spawn("pulseaudio", [
            "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            "--system=no", "--realtime=no", "--high-priority=yes", "--disallow-exit",
            "--log-target=stderr", "--log-level=info",
            "-L", self.NULL_SINK,
            "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1"])


class PipeWireServer(SoundServer):
    kind = "pipewire"
    # Drop-ins read after the packaged files, each under XDG_CONFIG_HOME.
    #
    # PipeWire: the graph runs at the WAV files' rate, so nothing is resampled between the game
    # and the recording, and the sink is a null sink that drives the graph on the system clock.
    PIPEWIRE_CONF = f"""
context.properties = {{
    default.clock.rate          = {RATE}
    default.clock.allowed-rates = [ {RATE} ]
}}
context.objects = [
    {{ factory = adapter
        args = {{
            factory.name     = support.null-audio-sink
            node.name        = "{SINK}"
            node.description = "listening test"
            media.class      = Audio/Sink
            audio.rate       = {RATE}
            audio.channels   = 2
            audio.position   = [ FL FR ]
            node.driver      = true
            priority.driver  = 30000
            priority.session = 3000
            object.linger    = true
            monitor.channel-volumes = true
        }}
    }}
]
"""
    # WirePlumber: no devices of the machine (sound cards, cameras, Bluetooth), so the null sink
    # is the only sink, and so the default one.
    WIREPLUMBER_MAIN = """
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
"""
    WIREPLUMBER_BLUETOOTH = "bluez_monitor.enabled = false\n"

    def _socket_path(self):
        return os.path.join(self.runtime, "pulse", "native")  # pipewire-pulse's "unix:native"

    def _write_config(self):
        files = {
            "pipewire/pipewire.conf.d/50-terravia-listen.conf": self.PIPEWIRE_CONF,
            "wireplumber/main.lua.d/51-terravia-listen.lua": self.WIREPLUMBER_MAIN,
            "wireplumber/bluetooth.lua.d/51-terravia-listen.lua": self.WIREPLUMBER_BLUETOOTH,
        }
        for name, text in files.items():
            path = os.path.join(self.config, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)

    def _launch(self):
        self._write_config()
        if not self.helpers:
            self._start_bus()
        self._spawn("pipewire", self._not_real_time(["pipewire"]))
        socket = os.path.join(self.runtime, "pipewire-0")
        wait_until(lambda: self._alive() and os.path.exists(socket), 15,
                   "pipewire makes its socket")
        self._spawn("wireplumber", self._not_real_time(["wireplumber"]))
        self._spawn("pipewire-pulse", self._not_real_time(["pipewire-pulse"]))

    def _start_bus(self):
        """WirePlumber will not run without a session bus; a desktop has one. A private one,
        with no services to start, keeps it away from the desktop's. It is the desktop's, not
        the server's: it is never stopped or killed with the server, nor counted in its CPU."""
        bus = os.path.join(self.runtime, "bus")
        self.bus_address = "unix:path=" + bus
        self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    "--nosyslog", f"--address={self.bus_address}"], helper=True)
        wait_until(lambda: self._alive() and os.path.exists(bus), 15,
                   "the private session bus makes its socket")

    @staticmethod
    def _not_real_time(argv):
        """Each process's rt module makes its data thread SCHED_FIFO where it may: as root
        directly, elsewhere through RTKit (none on the private bus). Never real-time, as the
        PulseAudio server is not either, but niced as a desktop's server is: started at nice
        -11, then without CAP_SYS_NICE, and with a real-time limit of 0 that it cannot raise
        (no CAP_SYS_RESOURCE either). Each wrapper execs the next, so the process started is
        the server itself."""
        if os.geteuid() != 0:
            return argv
        caps = "-sys_nice,-sys_resource"
        return ["prlimit", "--rtprio=0:0", "--", "nice", "-n", "-11",
                "setpriv", f"--inh-caps={caps}", f"--bounding-set={caps}", "--", *argv]

    def _server_environment(self):
        env = super()._server_environment()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        # Nor the machine's system bus: its RTKit would make them real-time after all.
        env["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.dir, "no-system-bus")
        return env

    def answers(self):
        # The PulseAudio service answers before WirePlumber has set the default sink: a stream
        # opened then would go nowhere.
        if not super().answers():
            return False
        info = subprocess.run(["pactl", "get-default-sink"], env=self.environment(),
                              capture_output=True, text=True, timeout=5)
        return info.returncode == 0 and info.stdout.strip() == SINK


SERVERS = {cls.kind: cls for cls in (PulseAudioServer, PipeWireServer)}


def add_argument(parser):
    """The --server choice of a script that listens."""
    parser.add_argument("--server", choices=sorted(SERVERS), default=PulseAudioServer.kind,
                        help="the sound server to listen through (default: %(default)s)")


def make(kind):
    """A server of the given kind, not yet started."""
    return SERVERS[kind]()
