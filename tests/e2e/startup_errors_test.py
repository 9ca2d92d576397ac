#!/usr/bin/env python3
"""Start-up where it goes wrong, as a newcomer meets it:

    startup_errors_test.py program --executable build/src/zalponos --output DIR
        no display, one that does not answer, a screen the server does not
        have, a server that accepts and never answers: one line that says
        which and what to set, and exit code 1 (not Qt's abort, not a hang);
        a bare server that resets when its last client leaves: the game's
        window
    startup_errors_test.py hostile --executable build/src/zalponos --output DIR
        a table of hostile starts: screen numbers no server has, a server
        that refuses the connection, a stopped Wayland compositor, a platform
        Qt does not have, densities the game cannot draw: each the one line and exit code 1 within the
        limit, and the densest it draws the battle window
    startup_errors_test.py play --source . --output DIR
        scripts/play with a display that does not answer falls back to the
        virtual one; with one that answers it starts the game there
    startup_errors_test.py setup --source . --output DIR
        scripts/setup while another process holds apt's or dpkg's lock: says
        what it installs, waits for the lock, and gives up after its bound
"""
import argparse
import fcntl
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_texts import BATTLE_TITLE, SPLASH_TITLE  # noqa: E402
from xsession import (PATIENCE, SessionError, XSession, expect, read_reported_line, stretched,  # noqa: E402
                      wait_until)

# No X server listens on this display number here (the tests' own servers
# take the lowest free numbers).
DEAD_DISPLAY = ":4093"
# The first build of the game for scripts/play may take a while on a busy
# machine.
BUILD_PATIENCE = stretched(500)
SKIPPED = 77


def clean_environment(**values):
    """The caller's environment without any display, plus values."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                        "XDG_SESSION_TYPE")}
    env.update(values)
    return env


class BareXvfb:
    """An Xvfb alone, with no window manager or any other client; by default
    it resets whenever its last client leaves, as xvfb-run starts it."""

    def __init__(self, output, reset=True, auth=None):
        read_end, write_end = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1280x800x24"]
        if auth is not None:
            argv += ["-auth", auth]
        log = open(os.path.join(output, "bare-xvfb.log"), "ab")
        self.process = subprocess.Popen(argv + ([] if reset else ["-noreset"]), pass_fds=(write_end,),
                                        stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        os.close(write_end)
        log.close()
        try:
            self.display = ":" + read_reported_line(read_end, "Xvfb", "its display number")
        finally:
            os.close(read_end)

    def clients(self):
        """How many clients are connected now, seen from the kernel's list of
        Unix sockets (the server's end of each connection carries its path)
        without connecting to the server."""
        path = "/tmp/.X11-unix/X" + self.display[1:]
        with open("/proc/net/unix") as table:
            return sum(1 for line in table
                       if line.split()[-1].lstrip("@") == path and line.split()[5] == "03")

    def stop(self):
        os.killpg(self.process.pid, signal.SIGCONT)
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(PATIENCE)


def run_refused(args, what, env, says, limit=PATIENCE, opening="cannot open a window: "):
    """The program ends within limit seconds with exit code 1 and one line on
    its error stream that begins with opening and says all of says."""
    started = time.monotonic()
    result = subprocess.run([args.executable], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=limit + PATIENCE)
    took = time.monotonic() - started
    err = result.stderr.decode(errors="replace")
    lines = err.splitlines()
    print("%s: exit %d after %.1f s, %r" % (what, result.returncode, took, err), flush=True)
    expect(result.returncode == 1, "%s: exit code %d", what, result.returncode)
    expect(took <= limit, "%s: ended after %.1f s", what, took)
    expect(len(lines) == 1, "%s: %d lines on the error stream", what, len(lines))
    name = os.path.basename(args.executable)
    expect(lines[0].startswith(name + ": " + opening), "%s: %r", what, lines[0])
    for part in says:
        expect(part in lines[0], "%s: %r does not say %r", what, lines[0], part)
    expect(not result.stdout, "%s: printed %r", what, result.stdout)


def check_program(args):
    cases = [
        ("no display", clean_environment(), ["DISPLAY is not set", "set DISPLAY"]),
        ("a display that does not answer", clean_environment(DISPLAY=DEAD_DISPLAY),
         ['the X display "%s" (DISPLAY) does not answer' % DEAD_DISPLAY, "set DISPLAY"]),
        ("X11 asked for by name", clean_environment(DISPLAY=DEAD_DISPLAY, QT_QPA_PLATFORM="xcb"),
         ['"%s"' % DEAD_DISPLAY]),
    ]
    for what, env, says in cases:
        run_refused(args, what, env, says)

    server = BareXvfb(args.output, reset=False)
    try:
        run_refused(args, "a screen the server does not have", clean_environment(DISPLAY=server.display + ".5"),
                    ['the X display "%s.5" (DISPLAY) has no screen 5' % server.display,
                     "set DISPLAY to one of its screens (for example DISPLAY=%s)" % server.display])
        # Stopped, its socket still takes connections and nothing answers.
        os.killpg(server.process.pid, signal.SIGSTOP)
        run_refused(args, "a server that never answers", clean_environment(DISPLAY=server.display),
                    ['the X display "%s" (DISPLAY) does not answer' % server.display, "set DISPLAY"])
    finally:
        server.stop()

    check_resetting_server(args)


def write_authority(path, cookie):
    """An authority file of one MIT-MAGIC-COOKIE-1 key, as xauth writes it."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    with open(path, "wb") as out:
        out.write(struct.pack(">H", 256) + counted(socket.gethostname().encode()) + counted(b"0")
                  + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))


def run_drawn(args, what, env, display):
    """The splash comes up, and after Enter the battle window, alive."""
    game = subprocess.Popen([args.executable], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            start_new_session=True)
    x_env = clean_environment(DISPLAY=display)

    def titled(title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)], env=x_env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=PATIENCE).stdout.split()
        for wid in found:
            name = subprocess.run(["xdotool", "getwindowname", wid], env=x_env, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, timeout=PATIENCE).stdout.decode().rstrip("\n")
            if name == title:
                return wid
        if game.poll() is not None:
            raise SessionError("%s: the program ended with %d: %r" % (what, game.returncode,
                                                                       game.stderr.read()[-2000:]))
        return None

    try:
        splash = wait_until(lambda: titled(SPLASH_TITLE), PATIENCE, "%s: the splash" % what)
        subprocess.run(["xdotool", "key", "--window", splash, "Return"], env=x_env, timeout=PATIENCE, check=True)
        wait_until(lambda: titled(BATTLE_TITLE), PATIENCE, "%s: the battle window" % what)
        # Its grids are painted by now; a fault there would end it.
        time.sleep(1)
        expect(game.poll() is None, "%s: ended with %s after the battle window came", what, game.returncode)
        print("%s: the battle window came up" % what, flush=True)
    finally:
        if game.poll() is None:
            os.killpg(game.pid, signal.SIGTERM)
        game.wait(PATIENCE)


def check_hostile(args):
    server = BareXvfb(args.output, reset=False)
    runtime = tempfile.mkdtemp(prefix="zalponos-runtime-")
    try:
        # libxcb reads a screen number into an int unchecked: every one of
        # these once reached Qt as a screen it looked up out of bounds.
        for screen in ("-1", "-2", "4294967295", "99999999999"):
            run_refused(args, "screen %s" % screen, clean_environment(DISPLAY="%s.%s" % (server.display, screen)),
                        ['the X display "%s.%s" (DISPLAY) has no screen %s' % (server.display, screen, screen),
                         "(for example DISPLAY=%s)" % server.display])

        # Qt aborts on a platform it has no plugin for.
        run_refused(args, "an unknown platform", clean_environment(DISPLAY=server.display, QT_QPA_PLATFORM="bogus"),
                    ['Qt has no platform "bogus"', "unset QT_QPA_PLATFORM"])

        # Past the display check Qt warns of a session without a runtime
        # directory; a desktop session has one.
        densities = [("QT_FONT_DPI=7000", dict(QT_FONT_DPI="7000"), "7000"),
                     ("QT_SCALE_FACTOR=100", dict(QT_SCALE_FACTOR="100"), "9600"),
                     # Qt takes these as they are: windows of no size, or of
                     # a negative one.
                     ("QT_SCALE_FACTOR=0", dict(QT_SCALE_FACTOR="0"), "0"),
                     ("QT_SCALE_FACTOR=-3", dict(QT_SCALE_FACTOR="-3"), "-288")]
        for what, values, dpi in densities:
            run_refused(args, what, clean_environment(DISPLAY=server.display, XDG_RUNTIME_DIR=runtime, **values),
                        ["at %s dots per inch" % dpi, "draws at 24 to 960"], opening="cannot draw ")
        x_env = clean_environment(DISPLAY=server.display, XDG_RUNTIME_DIR=runtime)
        subprocess.run(["xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        "Xft.dpi:\t7000\n"], env=x_env, timeout=PATIENCE, check=True)
        run_refused(args, "Xft.dpi 7000", x_env, ["at 7000 dots per inch"], opening="cannot draw ")
        subprocess.run(["xprop", "-root", "-remove", "RESOURCE_MANAGER"], env=x_env, timeout=PATIENCE, check=True)
        run_drawn(args, "QT_FONT_DPI=960, the densest drawn",
                  clean_environment(DISPLAY=server.display, XDG_RUNTIME_DIR=runtime, QT_FONT_DPI="960"),
                  server.display)

        # A stopped compositor: its socket takes connections, nothing answers.
        compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        compositor.bind(os.path.join(runtime, "wayland-1"))
        compositor.listen(8)
        wayland = dict(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="wayland-1")
        stopped = 'the Wayland display "%s/wayland-1" (WAYLAND_DISPLAY) does not answer within 8 s' % runtime
        run_refused(args, "a stopped compositor", clean_environment(QT_QPA_PLATFORM="wayland", **wayland),
                    [stopped, "set WAYLAND_DISPLAY"])
        # A Wayland session whose X server is stopped as well: one limit for
        # both, and both named.
        os.killpg(server.process.pid, signal.SIGSTOP)
        run_refused(args, "a stopped session", clean_environment(XDG_SESSION_TYPE="wayland", DISPLAY=server.display,
                                                                 **wayland),
                    ['"%s" (DISPLAY) does not answer within 8 s' % server.display, stopped])
        compositor.close()
    finally:
        server.stop()
        shutil.rmtree(runtime, ignore_errors=True)

    # A server that refuses the connection: only clients with its key may.
    authority = os.path.join(args.output, "refusing.xauth")
    write_authority(authority, os.urandom(16))
    server = BareXvfb(args.output, reset=False, auth=authority)
    try:
        run_refused(args, "a server that refuses", clean_environment(DISPLAY=server.display,
                                                                   XAUTHORITY=os.path.join(args.output, "none")),
                    ['the X display "%s" (DISPLAY) refused the connection (' % server.display, "set XAUTHORITY"])
    finally:
        server.stop()


def check_resetting_server(args):
    """The program's own check of the display is not the last client to
    leave before Qt connects, which would reset the server under Qt's
    connection."""
    server = BareXvfb(args.output)
    game = None
    try:
        game = subprocess.Popen([args.executable], env=clean_environment(DISPLAY=server.display),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
        # Any client of the test's own, connecting and leaving before the
        # program holds a connection, would reset the server itself.
        wait_until(lambda: game.poll() is not None or server.clients() > 0, PATIENCE,
                   "the program to connect to %s" % server.display, interval=0.001)
        # Nor should one take the slot that tells (below) before Qt does.
        time.sleep(1)
        def shown():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)],
                                   env=clean_environment(DISPLAY=server.display), stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, timeout=PATIENCE).stdout.split()
            return game.poll() is not None or [int(w) for w in found]
        wid = wait_until(shown, PATIENCE, "the splash on a server that resets")
        if game.poll() is not None:
            raise SessionError("the program ended: %r" % game.stderr.read()[-2000:])
        # The server hands each new client the lowest free slot, and the
        # slot stands in bits 21 and up of every resource id the client
        # makes. Slot 1 is the check's while it stays open; had it left
        # first, the server would have reset and given Qt slot 1 again.
        slot = wid[0] >> 21
        print("the splash came up on a resetting server: window %#x, client slot %d" % (wid[0], slot), flush=True)
        expect(slot >= 2, "Qt connected after the check had left (window %#x)", wid[0])
    finally:
        if game is not None and game.poll() is None:
            os.killpg(game.pid, signal.SIGTERM)
            game.wait(PATIENCE)
        server.stop()


def check_play(args):
    play = os.path.join(args.source, "scripts", "play")
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise SessionError("%s is not installed (scripts/setup test installs it)" % tool)

    # A display that does not answer: the virtual display and its screenshot.
    started = time.time()
    result = subprocess.run([play], env=clean_environment(DISPLAY=DEAD_DISPLAY), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=BUILD_PATIENCE)
    out = result.stdout.decode(errors="replace")
    print(out, flush=True)
    expect(result.returncode == 0, "scripts/play exit code %d: %s", result.returncode,
           result.stderr.decode(errors="replace")[-2000:])
    expect("The display %s does not answer." % DEAD_DISPLAY in out, "no word of the dead display")
    expect("starting the game on a virtual display" in out, "no fall-back to the virtual display")
    shot = out.strip().splitlines()[-1].split("Screenshot saved to ", 1)[-1]
    expect(os.path.isfile(shot) and os.path.getmtime(shot) >= started - 1, "no new screenshot at %r", shot)
    shutil.copy(shot, os.path.join(args.output, "play-virtual-display.png"))

    # A display that answers: the game starts there (scripts/play becomes it).
    with XSession(args.output) as session:
        env = dict(session.env)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        log = open(os.path.join(args.output, "play-live.log"), "wb")
        process = subprocess.Popen([play], env=env, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            wid = session.wait_window(process.pid, SPLASH_TITLE, BUILD_PATIENCE)
            print("the splash came up on %s (window %#x)" % (session.display, wid), flush=True)
        finally:
            os.killpg(process.pid, 15)
            process.wait(PATIENCE)
            log.close()
    with open(os.path.join(args.output, "play-live.log"), errors="replace") as lines:
        text = lines.read()
    expect("does not answer" not in text and "virtual display" not in text,
           "scripts/play doubted a display that answers: %r", text[-500:])


class HeldLock:
    """Holds one of apt's or dpkg's locks as another package manager would
    (they lock with fcntl)."""

    def __init__(self, path):
        self.fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o640)
        # A real package manager may be at work on this machine: wait for it.
        deadline = time.monotonic() + stretched(120)
        while True:
            try:
                fcntl.lockf(self.fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return
            except OSError:
                if time.monotonic() > deadline:
                    raise SessionError("%s stays locked by another package manager" % path)
                time.sleep(0.5)

    def release(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None


def check_setup(args):
    if os.geteuid() != 0 or shutil.which("apt-get") is None:
        print("skipped: scripts/setup installs only as root, with apt-get")
        sys.exit(SKIPPED)
    setup = os.path.join(args.source, "scripts", "setup")
    # A dpkg-query that finds one installed package (a font) missing, so
    # that scripts/setup asks apt-get for it; apt-get finds nothing to do.
    stubs = tempfile.mkdtemp(prefix="zalponos-stubs-")
    try:
        query = os.path.join(stubs, "dpkg-query")
        with open(query, "w") as stub:
            stub.write('#!/bin/sh\nfor last; do :; done\n[ "$last" = fonts-dejavu-core ] && exit 1\n'
                       'exec %s "$@"\n' % shutil.which("dpkg-query"))
        os.chmod(query, 0o755)
        env = dict(os.environ, PATH=stubs + os.pathsep + os.environ["PATH"])

        # Held while it installs: it says what it installs, waits, and goes
        # on once the lock is free. Another package manager on the machine
        # (apt's daily timer) may hold a lock of its own first, which
        # scripts/setup waits for and names before it comes to ours.
        held = "/var/lib/dpkg/lock-frontend"
        lock = HeldLock(held)
        process = subprocess.Popen([setup, "play"], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            said = []
            while not (said and said[-1].startswith("Waiting up to") and held in said[-1]):
                line = process.stderr.readline().decode(errors="replace")
                expect(line, "scripts/setup ended without waiting for %s: %r", held, said)
                said.append(line)
            time.sleep(3)
            expect(process.poll() is None, "scripts/setup went on while the lock was held")
        finally:
            lock.release()
        out, err = process.communicate(timeout=BUILD_PATIENCE)
        err = "".join(said) + err.decode(errors="replace")
        out = out.decode(errors="replace")
        print("waited: exit %d\n%s" % (process.returncode, err[:2000]), flush=True)
        expect(process.returncode == 0, "scripts/setup exit code %d", process.returncode)
        expect(said[0] == "Installing: fonts-dejavu-core\n", "the package being installed is not named first: %r", said)
        # The word of our lock names the bound of the wait too.
        expect("Waiting up to 300 s for another package manager to finish: Could not get lock "
               + held in said[-1], "no word of the lock: %r", said)
        expect(out.strip().splitlines()[-1].endswith("/build/play"), "last line %r", out[-200:])

        # Held for longer than it may wait (here apt's lists, at the update).
        lock = HeldLock("/var/lib/apt/lists/lock")
        try:
            result = subprocess.run([setup, "play"], env=dict(env, ZALPONOS_LOCK_WAIT="2"),
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=stretched(60))
        finally:
            lock.release()
        err = result.stderr.decode(errors="replace")
        print("gave up: exit %d\n%s" % (result.returncode, err), flush=True)
        expect(result.returncode != 0, "scripts/setup went on without the lock")
        expect("Installing: fonts-dejavu-core" in err and "Could not get lock /var/lib/apt/lists/lock" in err
               and "Gave up after waiting" in err, "no clear word of giving up")
        expect(not result.stdout.strip(), "printed %r as if it had built", result.stdout)
    finally:
        shutil.rmtree(stubs, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("part", choices=("program", "hostile", "play", "setup"))
    parser.add_argument("--executable")
    parser.add_argument("--source")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    os.makedirs(args.output, exist_ok=True)
    {"program": check_program, "hostile": check_hostile, "play": check_play, "setup": check_setup}[args.part](args)
    print("passed: %s" % args.part)


if __name__ == "__main__":
    main()
