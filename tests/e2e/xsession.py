"""A private X desktop for driving the real program: an Xvfb server, the
openbox window manager, optionally a D-Bus session with the accessibility
bus, and helpers that send real X input and read windows and pixels back.

Standard library only; the X tools come from Debian (xvfb, openbox, xdotool,
x11-utils, imagemagick; dbus and at-spi2-core for accessibility).
"""
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

# The screen at the design density; denser screens have more pixels, as a
# laptop's with a scale of 2 on its desktop.
SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 800


def time_factor():
    """How many times slower than a usual machine this one is taken to be: a
    whole number from ZALPONOS_TEST_TIME_FACTOR, 1 when it is unset. Every
    wait and limit of these scripts is multiplied by it, as the CTest limits
    are when it is set at configuration."""
    text = os.environ.get("ZALPONOS_TEST_TIME_FACTOR", "").strip() or "1"
    if not text.isdigit() or int(text) < 1:
        raise SystemExit("ZALPONOS_TEST_TIME_FACTOR must be a whole number of at least 1, not %r" % text)
    return int(text)


TIME_FACTOR = time_factor()


def stretched(seconds):
    """A wait or limit of a usual machine, on this one."""
    return seconds * TIME_FACTOR


# How long to wait for something a player expects to see. Every wait ends as
# soon as it shows; only a failing run waits this long, and a busy CI machine
# (the sanitizers, valgrind and the fuzzer run beside these tests) needs room.
PATIENCE = stretched(15)
# The density the layouts were drawn for: at it a design pixel is a screen
# pixel, so the tests can check the designed figures as they stand.
DESIGN_DPI = 120


class SessionError(AssertionError):
    """Something a player would notice: a window that does not come, a box
    that does not close, a picture that does not change."""


def expect(condition, message, *args):
    """Fails the session with message % args unless condition holds."""
    if not condition:
        raise SessionError(message % args if args else message)


def wait_until(condition, timeout, what, interval=0.02, seen=None):
    """Polls condition() until it gives a true value, which is returned. On a
    timeout the failure says what seen() (if given) tells of the moment."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            message = "timed out after %.1f s waiting for %s" % (timeout, what)
            if seen is not None:
                try:
                    message += "; " + seen()
                except Exception as error:  # the reason of the failure comes first
                    message += "; (nothing more could be read: %s)" % error
            raise SessionError(message)
        time.sleep(interval)


def require_tools(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            raise SessionError("%s is not installed (scripts/setup test installs it)" % tool)


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def centre(self):
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains(self, point):
        return (self.x <= point[0] < self.x + self.width
                and self.y <= point[1] < self.y + self.height)

    def __repr__(self):
        return "%dx%d+%d+%d" % (self.width, self.height, self.x, self.y)

    def __eq__(self, other):
        return isinstance(other, Rect) and (self.x, self.y, self.width, self.height) == (
            other.x, other.y, other.width, other.height)


class Image:
    """An RGB picture of part of the screen, read from a binary PPM."""

    def __init__(self, rect, data):
        self.rect = rect
        self.data = data

    def pixel(self, x, y):
        """The colour at screen position (x, y)."""
        offset = ((y - self.rect.y) * self.rect.width + (x - self.rect.x)) * 3
        return self.data[offset], self.data[offset + 1], self.data[offset + 2]

    def row_reds(self, rect, y):
        """The red values of one row of rect (text is black, faces and
        highlights are light: red alone tells them apart)."""
        if not (self.rect.x <= rect.x and rect.x + rect.width <= self.rect.x + self.rect.width
                and self.rect.y <= y < self.rect.y + self.rect.height):
            raise SessionError("%r row %d lies outside the picture %r" % (rect, y, self.rect))
        start = ((y - self.rect.y) * self.rect.width + (rect.x - self.rect.x)) * 3
        return self.data[start:start + rect.width * 3:3]

    def dark_pixels(self, rect):
        """How many pixels of rect are dark (text and lines, not faces or
        highlights)."""
        return sum(self.row_reds(rect, y).translate(DARK).count(1)
                   for y in range(rect.y, rect.y + rect.height))

    def reds(self, rect):
        """The red values of rect, row by row: enough to see a change."""
        return b"".join(self.row_reds(rect, y) for y in range(rect.y, rect.y + rect.height))


# Red values below 110 count as dark.
DARK = bytes(1 if value < 110 else 0 for value in range(256))


def parse_ppm(raw):
    fields = []
    position = 0
    while len(fields) < 4:
        while raw[position:position + 1].isspace():
            position += 1
        if raw[position:position + 1] == b"#":
            position = raw.index(b"\n", position) + 1
            continue
        end = position
        while not raw[end:end + 1].isspace():
            end += 1
        fields.append(raw[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SessionError("unexpected picture format from import: %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    data = raw[position + 1:position + 1 + width * height * 3]
    return width, height, data


def read_reported_line(read_end, program, what):
    """The line a helper writes on a pipe once it is ready, whole: Xvfb
    writes its display number and the newline apart, and dies if the pipe
    has been closed between the two."""
    line = b""
    deadline = time.monotonic() + PATIENCE
    while not line.endswith(b"\n"):
        if not select.select([read_end], [], [], max(0, deadline - time.monotonic()))[0]:
            raise SessionError("%s did not report %s" % (program, what))
        chunk = os.read(read_end, 256)
        if not chunk:
            raise SessionError("%s exited before it was ready" % program)
        line += chunk
    return line.decode().strip()


class XSession:
    # How long a window's place must stay the same to count as settled: a
    # window manager places a window before it maps it, but the program may
    # still move it once shown (see WaylandSession for a compositor).
    SETTLE_QUIET = stretched(0.2)

    def __init__(self, workdir, accessibility=False, dpi=DESIGN_DPI, screen=None, monitors=()):
        """screen: (width, height) in pixels; by default the design density's
        screen, grown with denser screens. monitors: Rects that split it into
        monitors as RandR does for a desktop of several, the first the
        primary; the screen is then just large enough to hold them."""
        self.workdir = workdir
        self.accessibility = accessibility
        self.dpi = dpi
        grow = max(1.0, dpi / DESIGN_DPI)
        self.monitors = tuple(monitors)
        if self.monitors:
            screen = (max(m.x + m.width for m in self.monitors), max(m.y + m.height for m in self.monitors))
        self.screen = screen or (int(SCREEN_WIDTH * grow), int(SCREEN_HEIGHT * grow))
        self.processes = []  # (name, Popen), stopped in reverse order
        self.tmp = tempfile.mkdtemp(prefix="zalponos-x-")
        self.env = dict(os.environ)
        self.display = None

    # ---- start and stop ---------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start(self):
        require_tools("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import")
        if self.monitors:
            require_tools("xrandr")
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        # Nothing of the user's desktop leaks in, nothing is written to it.
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER",
                     "DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                     "QT_ACCESSIBILITY", "NO_AT_BRIDGE", "QT_SCALE_FACTOR", "QT_FONT_DPI"):
            self.env.pop(name, None)
        self.env.update(XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                        XDG_CACHE_HOME=os.path.join(self.tmp, "cache"),
                        XDG_DATA_HOME=os.path.join(self.tmp, "data"),
                        QT_QPA_PLATFORM="xcb")
        self._start_xvfb()
        self._set_monitors()
        self._set_density()
        self._start_openbox()
        if self.accessibility:
            self._start_accessibility_bus()
        else:
            # No session bus at all: libdbus must not autolaunch one.
            self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.tmp, "no-bus")

    def _spawn(self, name, argv, **kwargs):
        log = open(os.path.join(self.workdir, "e2e-%s.log" % name), "wb")
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, **kwargs)
        self.processes.append((name, process))
        return process

    def _spawn_reporting(self, name, argv, what):
        """Starts a helper that writes one line, once it is ready, on the
        descriptor that argv(descriptor) names on its command line; returns
        the line."""
        read_end, write_end = os.pipe()
        command = argv(write_end)
        try:
            try:
                self._spawn(name, command, pass_fds=(write_end,))
            finally:
                os.close(write_end)
            return read_reported_line(read_end, command[0], what)
        finally:
            os.close(read_end)

    def _start_xvfb(self):
        # Xvfb picks a free display number itself.
        number = self._spawn_reporting(
            "xvfb", lambda fd: ["Xvfb", "-displayfd", str(fd), "-nolisten", "tcp",
                                "-screen", "0", "%dx%dx24" % self.screen,
                                "-dpi", str(self.dpi), "-noreset"],
            "its display number")
        self.display = ":" + number
        self.env["DISPLAY"] = self.display

    def _set_monitors(self):
        # The first takes over Xvfb's one output, so that RandR lists no
        # monitor for the whole screen beside them; the others have none, as
        # xrandr --setmonitor allows. Sizes in millimetres at the density.
        for index, monitor in enumerate(self.monitors):
            millimetres = lambda pixels: max(1, round(pixels * 25.4 / self.dpi))  # noqa: E731
            geometry = "%d/%dx%d/%d+%d+%d" % (monitor.width, millimetres(monitor.width), monitor.height,
                                               millimetres(monitor.height), monitor.x, monitor.y)
            self.run(["xrandr", "--setmonitor", ("*" if index == 0 else "") + "monitor-%d" % index,
                      geometry, "screen" if index == 0 else "none"])

    def _set_density(self):
        # As a desktop sets it: the Xft.dpi resource in the root window's
        # RESOURCE_MANAGER property, which is where xrdb and the desktops'
        # settings daemons put it and where Qt reads it.
        self.run(["xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set",
                  "RESOURCE_MANAGER", "Xft.dpi:\t%d\n" % self.dpi])

    def _start_openbox(self):
        # openbox announces itself (_NET_SUPPORTING_WM_CHECK) some tens of
        # milliseconds before it handles events, and a window asking to be
        # mapped in between is never mapped. It runs its --startup command
        # once it manages windows: that command's file is the sign.
        ready = os.path.join(self.tmp, "openbox-ready")
        openbox = self._spawn("openbox", ["openbox", "--sm-disable",
                                          "--startup", "touch " + shlex.quote(ready)])
        wait_until(lambda: os.path.exists(ready) or openbox.poll() is not None, PATIENCE,
                   "openbox to run its start-up command",
                   seen=lambda: "window manager check on the root window: %s"
                   % self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).strip())
        expect(openbox.poll() is None, "openbox ended at start-up with code %s (see e2e-openbox.log)",
               openbox.returncode)

    def _start_accessibility_bus(self):
        require_tools("dbus-daemon", "/usr/libexec/at-spi-bus-launcher")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._spawn_reporting(
            "dbus", lambda fd: ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--print-address=%d" % fd],
            "the session bus's address")
        self._spawn("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_until(lambda: "org.a11y.Bus" in self.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"], check=False),
            PATIENCE, "the accessibility bus")
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def launch(self, argv, env=None):
        """Starts the program; env adds to the session's environment for it
        alone."""
        return self._spawn("game", argv, **({"env": dict(self.env, **env)} if env else {}))

    def stop(self):
        while self.processes:
            name, process = self.processes.pop()
            if process.poll() is None:
                # Each helper leads its own process group (the accessibility
                # launcher starts its bus and registry under it).
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    # ---- tools ------------------------------------------------------------

    def run(self, argv, check=True, binary=False, env=None):
        result = subprocess.run(argv, env=env or self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=stretched(20))
        if check and result.returncode != 0:
            raise SessionError("%s failed: %s" % (" ".join(argv), result.stderr.decode(errors="replace")))
        return result.stdout if binary else result.stdout.decode(errors="replace")

    def screen_env(self):
        """The environment of the tools that read the screen and send input:
        the program's own X display here; in a Wayland session, the display
        the compositor draws on and takes its input from."""
        return self.env

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args], env=self.screen_env())

    # ---- windows ----------------------------------------------------------

    def windows(self, pid):
        """The visible top-level windows of a process: {window id: title}."""
        out = self.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], check=False)
        found = {}
        for line in out.split():
            found[int(line)] = self.title(line)
        return found

    def find_windows(self, pid, title):
        """The visible windows of a process with this exact title (xdotool
        matches names regardless of case)."""
        pattern = "^" + re.sub(r"([][.^$*+?(){}|\\])", r"\\\1", title) + "$"
        out = self.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", pattern],
                       check=False)
        found = []
        for line in out.split():
            if self.title(line) == title:
                found.append(int(line))
        return found

    def wait_window(self, pid, title, timeout=PATIENCE):
        return wait_until(lambda: (self.find_windows(pid, title) or [None])[0], timeout,
                          "a window titled %r" % title, seen=lambda: self.window_report(pid))

    def wait_window_gone(self, pid, wid, timeout=PATIENCE):
        wait_until(lambda: wid not in self.windows(pid), timeout, "window %#x to close" % wid,
                   seen=lambda: self.window_report(pid))

    def window_report(self, pid):
        """What the server knows of a process's windows, for a wait that
        failed: those shown, those it has but are not shown (never mapped, or
        withdrawn), and the window manager's list of the windows it manages."""
        shown = self.windows(pid)
        every = self.run(["xdotool", "search", "--pid", str(pid)], check=False).split()
        hidden = ["%#x %r %s" % (int(w), self.title(w), self.map_state(w))
                  for w in every if int(w) not in shown]
        managed = re.findall(r"0x[0-9a-f]+", self.run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False))
        return "the program's windows shown: %s; not shown: %s; the window manager manages: %s" % (
            ", ".join("%#x %r %s" % (w, t, self.rect_now(w)) for w, t in shown.items()) or "none",
            ", ".join(hidden) or "none",
            ", ".join("%s %r" % (w, self.title(w)) for w in managed) or "nothing")

    def rect_now(self, wid):
        """The window's client area as text, for a report: it may be gone."""
        try:
            return repr(self.client_rect(wid))
        except SessionError:
            return "gone"

    def focus_report(self):
        """The window that has the keyboard's focus, as text, for a report."""
        wid = self.run(["xdotool", "getwindowfocus"], check=False).strip()
        if not wid.isdigit():
            return "nothing"
        return "%#x %r" % (int(wid), self.title(wid))

    def title(self, wid):
        return self.run(["xdotool", "getwindowname", str(wid)], check=False).rstrip("\n")

    def map_state(self, wid):
        found = re.search(r"Map State: (\w+)", self.run(["xwininfo", "-id", str(wid)], check=False))
        return found.group(1) if found else "gone"

    def settled_rect(self, wid):
        """A window's client area once it has stayed in one place for this
        session's SETTLE_QUIET: a window is shown and may then be moved by the
        program or by a compositor."""
        last = [None, None]  # the place, and since when it has been seen there

        def settled():
            rect = self.client_rect(wid)
            now = time.monotonic()
            if rect != last[0]:
                last[:] = [rect, now]
            return rect if now - last[1] >= self.SETTLE_QUIET else None
        return wait_until(settled, PATIENCE, "window %#x to settle" % wid, 0.05,
                          seen=lambda: "last at %r" % last[0])

    def client_rect(self, wid):
        """The window's client area (below the title bar) on the screen."""
        out = self.run(["xwininfo", "-id", str(wid)])
        values = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            values[key] = int(re.search(r"%s:\s+(-?\d+)" % key, out).group(1))
        return Rect(values["Absolute upper-left X"], values["Absolute upper-left Y"],
                    values["Width"], values["Height"])

    def frame_rect(self, wid):
        """The client area with the window manager's frame around it."""
        client = self.client_rect(wid)
        out = self.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], check=False)
        found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        if not found:
            return client
        left, right, top, bottom = (int(v) for v in found.groups())
        return Rect(client.x - left, client.y - top,
                    client.width + left + right, client.height + top + bottom)

    # ---- pictures ---------------------------------------------------------

    def grab(self, rect):
        raw = self.run(["import", "-window", "root", "-crop", repr(rect), "+repage",
                        "-depth", "8", "ppm:-"], binary=True, env=self.screen_env())
        width, height, data = parse_ppm(raw)
        if (width, height) != (rect.width, rect.height):
            raise SessionError("asked for %r, import gave %dx%d" % (rect, width, height))
        return Image(rect, data)

    def screenshot(self, path, rect=None):
        """Saves what the screen shows, cropped to rect, as a PNG."""
        argv = ["import", "-window", "root"]
        if rect is not None:
            argv += ["-crop", repr(rect), "+repage"]
        self.run(argv + ["-depth", "8", "-strip", path], env=self.screen_env())
        return path

    # ---- input ------------------------------------------------------------

    def click(self, point, button=1):
        self.xdotool("mousemove", point[0], point[1], "click", button)

    def drag(self, start, end, steps=4):
        """Left button down on start, moved in steps, released on end."""
        args = ["mousemove", start[0], start[1], "mousedown", 1]
        for step in range(1, steps + 1):
            args += ["mousemove", start[0] + (end[0] - start[0]) * step // steps,
                     start[1] + (end[1] - start[1]) * step // steps]
        args += ["mouseup", 1]
        self.xdotool(*args)

    def key(self, *names):
        self.xdotool("key", *names)
