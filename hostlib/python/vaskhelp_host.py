"""Start the vaskhelp help viewer and steer it from a Python program.

A Host stands for one help window, known by its title: it finds the
viewer, starts it with the title and the program's help files, and sends
it requests (show a topic by its text or its number, close) through the
viewer's host control file, an INI file that the viewer polls for, reads
and deletes. The module writes that file whole (under another name, then
renamed), names every file by its absolute path, and tells whether the
viewer took a request (the file disappeared) within a timeout.

    import vaskhelp_host
    help = vaskhelp_host.Host("MyApp Help", "/usr/share/myapp/help/myapp.htm")
    help.show_topic("Main Screen", timeout=5)   # True: the viewer took it

This is the Python twin of the C library libvaskhelp-host: the same
protocol, checks and results, in pure Python (3.7 or later, Linux).
Failures raise vaskhelp_host.Error with a status and a message naming the
file. A Host is used from one thread at a time.
"""

import errno
import os
import stat
import subprocess
import tempfile
import time

__all__ = ["Host", "Error", "OK", "PENDING", "NO_VIEWER", "NO_HELP", "NO_INDEX", "NO_NUMBERS",
           "NO_CONTROL", "BAD_VALUE", "START_FAILED", "WRITE_FAILED", "ENDED"]

OK = 0
PENDING = 1
NO_VIEWER = -1
NO_HELP = -2
NO_INDEX = -3
NO_NUMBERS = -4
NO_CONTROL = -5
BAD_VALUE = -6
START_FAILED = -7
WRITE_FAILED = -8
ENDED = -9

_STATUS_TEXTS = {
    OK: "taken",
    PENDING: "not taken yet",
    NO_VIEWER: "viewer program missing",
    NO_HELP: "help file missing",
    NO_INDEX: "help index file missing",
    NO_NUMBERS: "topic numbers file missing",
    NO_CONTROL: "control folder not writable",
    BAD_VALUE: "value the viewer cannot be given",
    START_FAILED: "viewer could not be started",
    WRITE_FAILED: "control file not written",
    ENDED: "viewer ended",
}

# The installed viewer, for a program whose PATH lacks /usr/bin.
_INSTALLED_VIEWER = "/usr/bin/vaskhelp"
_LONGEST_VALUE = 2047
_CHECK_INTERVAL = 0.01
_DEFAULT_POLL_INTERVAL_MS = 1000


def status_text(status):
    """A short text for a status ("help file missing")."""
    return _STATUS_TEXTS.get(status, "unknown status")


class Error(Exception):
    """A failure: .status (one of the module's constants) and .message."""

    def __init__(self, status, message):
        super().__init__(message)
        self.status = status
        self.message = message


def topic_number(text):
    """The number the viewer reads from a find request's value: blanks are
    skipped, a minus sign anywhere makes it negative, and the digits are read
    up to the first other character, wrapping as a 32-bit integer. Greater
    than 0 asks for that topic number; anything else is a topic text."""
    value = 0
    negative = False
    for c in text:
        if c == " ":
            continue
        if c == "-":
            negative = True
            continue
        if not "0" <= c <= "9":
            break
        value = (value * 10 + ord(c) - ord("0")) & 0xFFFFFFFF
    if negative:
        value = (-value) & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def value_fits(value):
    """True when the viewer reads the value back exactly: no control
    character, no blank at either end, not enclosed in a pair of quotes, at
    most 2,047 bytes."""
    data = value.encode("utf-8", "surrogateescape")
    if len(data) > _LONGEST_VALUE or any(b < 0x20 or b == 0x7F for b in data):
        return False
    if value[:1] == " " or value[-1:] == " ":
        return False
    return not (len(value) >= 2 and value[0] in "\"'" and value[-1] == value[0])


def request_text(find=None, close=False, help_files=None, poll_interval_ms=0):
    """The control file's bytes for one request: "[options]" and key=value
    lines ended by CR LF; the help files (help, index, numbers; absolute) as
    the folder they share and their names below it."""
    lines = ["[options]"]
    if help_files:
        folder = os.path.commonprefix(list(help_files))
        folder = folder[:folder.rfind("/") + 1]
        for key, path in zip(("helpname", "helpidx", "helpnumb"), help_files):
            lines.append("%s=%s" % (key, path[len(folder):]))
        lines.insert(1, "helpdir=" + folder)
    if poll_interval_ms > 0:
        lines.append("timer_interval=%d" % poll_interval_ms)
    if find is not None:
        lines.append("pleasefind=" + find)
    if close:
        lines.append("close=1")
    return "".join(line + "\r\n" for line in lines).encode("utf-8", "surrogateescape")


def default_control_file(title):
    """The control file of a title in the user's runtime folder
    ($XDG_RUNTIME_DIR/vaskhelp-host, else /tmp/vaskhelp-host-<uid>)."""
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    if runtime.startswith("/"):
        folder = os.path.join(runtime, "vaskhelp-host")
    else:
        folder = "/tmp/vaskhelp-host-%d" % os.getuid()
    name = []
    for byte in title.encode("utf-8", "surrogateescape"):
        c = chr(byte)
        if "A" <= c <= "Z":
            name.append(c.lower())
        elif "a" <= c <= "z" or "0" <= c <= "9" or c in "-.":
            name.append(c)
        elif c in " _":
            name.append("_")
        else:
            name.append("%%%02X" % byte)
    text = ""
    for part in name:  # at most 200 bytes, as the C library
        if len(text) + len(part) > 200:
            break
        text += part
    return os.path.join(folder, text + ".ini")


def _absolute(path):
    # "./x" names x in the current folder, as the C library has it.
    if path.startswith("/"):
        return path
    while path.startswith("./"):
        path = path[2:].lstrip("/")
    return os.path.join(os.getcwd(), path)


def _beside(path, extension):
    stem, dot, _ = os.path.basename(path).rpartition(".")
    if not dot or not stem:
        return path + extension
    return os.path.join(os.path.dirname(path), stem + extension)


def _find_program(name):
    if "/" in name:
        return _absolute(name)
    for folder in (os.environ.get("PATH") or "/usr/local/bin:/usr/bin:/bin").split(":"):
        candidate = os.path.join(folder or ".", name)
        if os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            return _absolute(candidate)
    return None


class _Written:
    """Which file the control file's path held when it was written."""

    def __init__(self, info):
        self.key = (info.st_dev, info.st_ino, info.st_mtime_ns)

    def held_by(self, path):
        try:
            info = os.lstat(path)
        except OSError:
            return False
        return (info.st_dev, info.st_ino, info.st_mtime_ns) == self.key


class Host:
    """One help window, known by its title (as the caption shows it).

    help_file: the help file; its index file and topic numbers file are by
    default the files beside it ending in .idx and .num (the numbers file
    may then be missing). Without a help file the viewer shows its own
    default help and nothing is checked.
    viewer: the viewer program, a path or a name on PATH; default vaskhelp
    on PATH, else /usr/bin/vaskhelp.
    control_file: default a file named after the title in the user's runtime
    folder, so that every program of one title shares it as it shares the
    title's one viewer.
    poll_interval_ms: how often the viewer looks for the control file (at
    least 4; 0 leaves the viewer's 1000 ms).
    autostart: a request starts the viewer when none this Host started runs.
    Relative file names are taken from the current folder now.
    """

    def __init__(self, title, help_file=None, index_file=None, numbers_file=None, viewer=None,
                 control_file=None, poll_interval_ms=0, autostart=True):
        if poll_interval_ms < 0 or 0 < poll_interval_ms < 4:
            raise Error(BAD_VALUE, "poll interval %d ms: 0 or at least 4 ms" % poll_interval_ms)
        self.title = title
        self.help_file = _absolute(help_file) if help_file else None
        self.index_file = _absolute(index_file) if index_file else None
        self.numbers_file = _absolute(numbers_file) if numbers_file else None
        self.viewer = (viewer if "/" not in viewer else _absolute(viewer)) if viewer else None
        self.control_file = _absolute(control_file) if control_file else None
        self.poll_interval_ms = poll_interval_ms
        self.autostart = autostart
        # On the clock of file times (Linux's CLOCK_REALTIME_COARSE, 5).
        self._made_ns = time.clock_gettime_ns(getattr(time, "CLOCK_REALTIME_COARSE", 5))
        self._viewers = []
        self._started_any = False
        self._pending = None  # (_Written, is a close request)

    # --- checks -------------------------------------------------------------

    def _check_title(self):
        if any(ord(c) < 0x20 or ord(c) == 0x7F for c in self.title):
            raise Error(BAD_VALUE, 'title "%s": holds a control character' % self.title)
        if len(self.title) < 2:
            raise Error(BAD_VALUE, 'title "%s": the viewer needs at least two characters' % self.title)

    def _resolve_viewer(self):
        if self.viewer:
            found = _find_program(self.viewer)
            if not found:
                raise Error(NO_VIEWER, "viewer %s: not found on PATH" % self.viewer)
        else:
            found = _find_program("vaskhelp") or _INSTALLED_VIEWER
        try:
            info = os.stat(found)
        except OSError as e:
            raise Error(NO_VIEWER, "viewer %s: %s" % (found, e.strerror)) from None
        if not stat.S_ISREG(info.st_mode) or not os.access(found, os.X_OK):
            raise Error(NO_VIEWER, "viewer %s: not an executable file" % found)
        return found

    @staticmethod
    def _check_path_value(what, path):
        if "\\" in path or not value_fits(path):
            raise Error(BAD_VALUE, "%s %s: a name the viewer cannot be given" % (what, path))

    def _help_files(self):
        """The three help files, checked, or None."""
        if not self.help_file:
            return None
        files = (self.help_file, self.index_file or _beside(self.help_file, ".idx"),
                 self.numbers_file or _beside(self.help_file, ".num"))
        checks = (("help file", NO_HELP, True), ("help index file", NO_INDEX, True),
                  ("topic numbers file", NO_NUMBERS, self.numbers_file is not None))
        for path, (what, status, required) in zip(files, checks):
            self._check_path_value(what, path)
            if not required:
                continue
            try:
                fd = os.open(path, os.O_RDONLY | os.O_CLOEXEC | os.O_NONBLOCK)
            except OSError as e:
                raise Error(status, "%s %s: %s" % (what, path, e.strerror)) from None
            try:
                regular = stat.S_ISREG(os.fstat(fd).st_mode)
            finally:
                os.close(fd)
            if not regular:
                raise Error(status, "%s %s: not a regular file" % (what, path))
        return files

    def _control(self):
        path = self.control_file or default_control_file(self.title)
        self._check_path_value("control file", path)
        return path

    def _prepare_control_folder(self, path, probe):
        folder = os.path.dirname(path) or "/"
        try:
            if not self.control_file:
                try:
                    os.mkdir(folder, 0o700)
                except FileExistsError:
                    pass
                info = os.lstat(folder)
                if not stat.S_ISDIR(info.st_mode) or info.st_uid != os.getuid():
                    raise OSError(errno.EPERM, os.strerror(errno.EPERM))
            if probe:
                fd, name = tempfile.mkstemp(prefix=".vaskhelp-host.", dir=folder)
                os.close(fd)
                os.unlink(name)
        except OSError as e:
            raise Error(NO_CONTROL, "control folder %s: %s" % (folder, e.strerror)) from None

    def check(self):
        """Checks everything before anything starts: the title, the viewer,
        the help files, and that the control file's folder exists (the
        default one is made) and can be written. Raises Error."""
        self._check_title()
        self._resolve_viewer()
        self._help_files()
        self._prepare_control_folder(self._control(), probe=True)

    # --- the viewer's process --------------------------------------------------

    def is_running(self):
        """True while a viewer that this Host started runs."""
        self._viewers = [p for p in self._viewers if p.poll() is None]
        return bool(self._viewers)

    def _start_viewer(self, viewer, control):
        # The viewer takes a relative control file name relative to its own
        # program folder: the bare name when the file lies there, else the
        # absolute path.
        argument = control
        name = os.path.basename(control)
        try:
            if ":" not in name and os.path.dirname(os.path.realpath(viewer)) == \
                    os.path.realpath(os.path.dirname(control)):
                argument = name
        except OSError:
            pass
        try:
            process = subprocess.Popen([viewer, self.title.replace(" ", "_"), argument],
                                       stdin=subprocess.DEVNULL, close_fds=True)
        except OSError as e:
            raise Error(START_FAILED, "viewer %s: %s" % (viewer, e.strerror)) from None
        self.is_running()
        self._viewers.append(process)
        self._started_any = True

    def start(self):
        """Starts the viewer (checked as check() does, but for the control
        folder). A viewer of the same title that runs already is brought to
        the front by the new one, which then ends. A close request this Host
        left, or a control file left by an earlier run, is removed first; a
        topic request this Host wrote is left for the new viewer."""
        self._check_title()
        viewer = self._resolve_viewer()
        self._help_files()
        control = self._control()
        self._remove_stale_request(control)
        self._start_viewer(viewer, control)

    def _remove_stale_request(self, control):
        try:
            info = os.lstat(control)
        except OSError:
            return
        ours = self._pending is not None and self._pending[0].held_by(control)
        if (ours and self._pending[1]) or (not ours and info.st_mtime_ns < self._made_ns):
            try:
                os.unlink(control)
                if ours:
                    self._pending = None
            except OSError:
                pass

    # --- requests --------------------------------------------------------------

    def show_topic(self, topic, timeout=0):
        """Shows a topic by its text as the topic list shows it. True when the
        viewer took the request within timeout seconds (0: no wait, None: no
        limit), False when it is still to take it. A text the viewer would
        read as a topic number raises Error(BAD_VALUE)."""
        text = topic.strip(" ")
        if not text or not value_fits(text):
            raise Error(BAD_VALUE, 'topic "%s": a text the viewer cannot be given' % topic)
        number = topic_number(text)
        if number > 0:
            raise Error(BAD_VALUE, 'topic "%s": the viewer reads it as topic number %d' % (topic, number))
        return self._request(text, False, timeout)

    def show_number(self, number, timeout=0):
        """Shows the topic with this number (greater than 0); as show_topic."""
        if number <= 0:
            raise Error(BAD_VALUE, "topic number %d: not greater than 0" % number)
        return self._request("%d" % number, False, timeout)

    def close(self, timeout=0):
        """Closes the viewer. Written even when no viewer of this Host runs
        (one of the same title may run for another program); never starts
        one. True when taken, as show_topic."""
        return self._request(None, True, timeout)

    def wait(self, timeout=None):
        """Waits for the last request to be taken: True, or False when the
        timeout passed first; Error(ENDED) when the viewer ended first."""
        if self._pending is None:
            return True
        return self._wait_taken(self._control(), timeout)

    def _request(self, find, close, timeout):
        self._check_title()
        start = not close and self.autostart and not self.is_running()
        viewer = self._resolve_viewer() if start else None
        files = self._help_files()
        control = self._control()
        self._prepare_control_folder(control, probe=False)
        data = request_text(find, close, files, self.poll_interval_ms)
        folder = os.path.dirname(control) or "/"
        name = None
        try:
            fd, name = tempfile.mkstemp(prefix="." + os.path.basename(control) + ".", dir=folder)
            try:
                os.write(fd, data)
                info = os.fstat(fd)
            finally:
                os.close(fd)
            os.rename(name, control)
        except OSError as e:
            if name:
                try:
                    os.unlink(name)
                except OSError:
                    pass
            status = NO_CONTROL if e.errno in (errno.EACCES, errno.EROFS, errno.ENOENT, errno.EPERM) \
                else WRITE_FAILED
            raise Error(status, "control file %s: %s" % (control, e.strerror)) from None
        self._pending = (_Written(info), close)
        # Written first, then started: the new viewer reads the file at start.
        if start:
            self._start_viewer(viewer, control)
        return self._wait_taken(control, timeout)

    def _wait_taken(self, control, timeout):
        begun = time.monotonic()
        # A viewer of the same title started for another program may still
        # take the file after ours ended: it looks once per poll interval.
        interval = self.poll_interval_ms or _DEFAULT_POLL_INTERVAL_MS
        grace = (2 * interval + 500) / 1000
        none_since = None
        restarted = False
        while True:
            written, close = self._pending
            if not written.held_by(control):
                self._pending = None
                return True
            if timeout is not None and time.monotonic() - begun >= timeout:
                return False
            if self.is_running():
                none_since = None
            elif close and self._started_any:
                # The viewer is closed, as asked; the request must not close
                # the next one.
                self._unlink(control)
                self._pending = None
                return True
            elif not close and self.autostart and self._started_any and not restarted:
                # It ended before it took a topic request: a new one takes it
                # at start.
                restarted = True
                self._start_viewer(self._resolve_viewer(), control)
                continue
            elif none_since is None:
                none_since = time.monotonic()
            elif time.monotonic() - none_since > grace:
                if close:
                    self._unlink(control)
                self._pending = None
                raise Error(ENDED, "no viewer took the request in %s" % control)
            time.sleep(_CHECK_INTERVAL)

    @staticmethod
    def _unlink(path):
        try:
            os.unlink(path)
        except OSError:
            pass
