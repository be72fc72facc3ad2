"""A private desktop session for one program under test: its own session
D-Bus (which starts the accessibility bus and its registry when asked), a
temporary home and XDG folders, and the program itself, started on the X
display given in DISPLAY with its accessibility bridge on.

Every process the session starts, and every process those start (the
accessibility bus daemons detach from their parents), ends when the session
closes: this process adopts every orphan of its descendants, so that none of
them outlives the test however it ends.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_CHILD_SUBREAPER = 36


def _adopt_orphans():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "cannot adopt the orphans of the processes this test starts")


def _children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The command name in brackets may hold spaces: the fields follow its closing one.
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if parent == pid:
            found.append(int(entry))
    return found


def _descendants():
    found, queue = [], [os.getpid()]
    while queue:
        children = _children(queue.pop())
        found += children
        queue += children
    return found


def _reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _end_descendants(grace_seconds=3.0):
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in _descendants():
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + grace_seconds
        while time.monotonic() < deadline:
            _reap()
            if not _descendants():
                return
            time.sleep(0.02)


class Session:
    """`environment` is added to every process's; `before_program(session)`
    runs once the buses are up, before the program starts."""

    def __init__(self, program, environment=None, before_program=None):
        self.program = program
        self.environment = environment or {}
        self.before_program = before_program
        self.process = None
        self.env = None
        self.work = None

    def __enter__(self):
        _adopt_orphans()
        self.work = tempfile.mkdtemp(prefix="velmora-atspi.")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        _end_descendants()
        if self.work:
            shutil.rmtree(self.work, ignore_errors=True)
        return False

    def folder(self, name):
        """A new private folder of the session's."""
        return self._folder(name)

    def _folder(self, name):
        path = os.path.join(self.work, name)
        os.makedirs(path, mode=0o700)
        return path

    def _start(self):
        env = dict(os.environ)
        env.update(HOME=self._folder("home"), XDG_DATA_HOME=self._folder("data"),
                   XDG_CONFIG_HOME=self._folder("config"), XDG_CACHE_HOME=self._folder("cache"),
                   XDG_RUNTIME_DIR=self._folder("runtime"))
        env.update(self.environment)
        for name in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._session_bus(env)
        self.env = env
        # The accessibility library reads the buses from the environment.
        os.environ.update(env)
        if self.before_program:
            self.before_program(self)
        game = self._folder("game")
        program_env = dict(env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen([self.program], cwd=game, env=program_env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _session_bus(self, env):
        read_end, write_end = os.pipe()
        subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                         pass_fds=[write_end], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as printed:
            address = printed.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        return address


def run_test(run):
    """Runs run(program) for a test script started as `script <program>`:
    its status is 1 and its last line says why when a check fails. Ended
    from outside, the session still ends everything it started."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: ended from outside"))
    try:
        run(sys.argv[1])
    except AssertionError as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0
