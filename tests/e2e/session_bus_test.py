#!/usr/bin/python3
"""The game on an X server with no session bus: no bus address set and none
at its standard place, where libdbus would start one for the display. The
game is started, taken to its battle window and ended by "Выход"; nothing it
started may be left running then (every process is found by a mark in the
environment it inherits). Then a bus started for the display by an earlier
program (dbus-launch --autolaunch, as libdbus does it): the game joins that
one, and again leaves nothing of its own.

    session_bus_test.py --executable build/src/zalponos --output build/tests/e2e_session_bus
"""
import glob
import os
import re
import sys
import time
import uuid

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_play import parse_command_line  # noqa: E402
from game_texts import BATTLE_TITLE, CONFIRM_TITLE, SPLASH_TITLE  # noqa: E402
from xsession import (PATIENCE, SessionError, XSession, expect, require_tools, stretched,  # noqa: E402
                      wait_until)


def marked(mark):
    """The processes whose environment carries the mark: {pid: command line}."""
    found = {}
    for path in glob.glob("/proc/[0-9]*/environ"):
        try:
            with open(path, "rb") as environ:
                if mark not in environ.read().split(b"\0"):
                    continue
            pid = int(path.split("/")[2])
            with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
                found[pid] = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except (OSError, ValueError):
            pass  # gone meanwhile, or not ours to read
    return found


def end(pids):
    for pid in pids:
        try:
            os.kill(pid, 15)
        except ProcessLookupError:
            pass


class NoBusGame:
    def __init__(self, session, executable):
        self.session = session
        self.executable = executable
        # No address, and no bus at $XDG_RUNTIME_DIR/bus, the session's own.
        session.env.pop("DBUS_SESSION_BUS_ADDRESS")
        self.env = session.env

    def answer(self, process, title):
        wid = self.session.wait_window(process.pid, title, 2 * PATIENCE)
        wait_until(lambda: self.session.run(["xdotool", "getactivewindow"], check=False).strip() == str(wid),
                   PATIENCE, "the %r window to take the focus" % title)
        self.session.key("Return")
        self.session.wait_window_gone(process.pid, wid)

    def play_and_quit(self, mark, while_on=lambda process: None):
        """The game to its battle window and out by "Выход"; returns what of
        the mark is left running."""
        process = self.session.launch([self.executable], env={"ZALPONOS_TEST_MARK": mark})
        self.answer(process, SPLASH_TITLE)
        self.answer(process, CONFIRM_TITLE)
        self.session.wait_window(process.pid, BATTLE_TITLE)
        while_on(process)
        # «Меню», «Выход».
        self.session.key("F10", "Down", "Down", "Return")
        code = process.wait(PATIENCE)
        expect(code == 0, "the game ended with code %d", code)
        # A daemon is forked off in its own time: give it that time.
        time.sleep(stretched(0.5))
        return marked(b"ZALPONOS_TEST_MARK=" + mark.encode())

    def bus_pids(self, address):
        """The processes connected to the bus."""
        def ask(*call):
            return self.session.run(["dbus-send", "--bus=" + address, "--print-reply",
                                     "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus." + call[0]] + list(call[1:]), check=False)
        names = re.findall(r'string "(:[0-9.]+)"', ask("ListNames"))
        # A name may have gone meanwhile (the asking dbus-send's own).
        pids = (ask("GetConnectionUnixProcessID", "string:" + name).split() for name in names)
        return {int(pid[-1]) for pid in pids if pid and pid[-1].isdigit()}

    def run(self):
        left = self.play_and_quit("alone-%s" % uuid.uuid4())
        end(left)
        expect(not left, "left running after the game: %r", left)
        print("no bus: nothing left running", flush=True)

        # An earlier program on the display had libdbus start a bus.
        earlier = "earlier-%s" % uuid.uuid4()
        self.session.run(["dbus-send", "--session", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus.Peer.Ping"], env=dict(self.env, ZALPONOS_TEST_MARK=earlier))
        bus = marked(b"ZALPONOS_TEST_MARK=" + earlier.encode())
        try:
            expect(any("dbus-daemon" in command for command in bus.values()), "no bus autolaunched: %r", bus)
            address = self.session.run(["dbus-launch", "--autolaunch", self.machine_id()], env=self.env)
            address = re.search(r"DBUS_SESSION_BUS_ADDRESS='?([^'\n;]+)", address).group(1)
            joined = []
            left = self.play_and_quit("with-%s" % uuid.uuid4(),
                                      lambda game: joined.append(game.pid in self.bus_pids(address)))
            end(left)
            expect(joined == [True], "the game did not join the bus already on the display")
            expect(not left, "left running after the game: %r", left)
            print("a bus on the display: joined, nothing left running", flush=True)
        finally:
            end(bus)

    def machine_id(self):
        for path in ("/var/lib/dbus/machine-id", "/etc/machine-id"):
            if os.path.exists(path):
                with open(path) as machine:
                    return machine.read().strip()
        raise SessionError("no machine id")


def main():
    args = parse_command_line(__doc__)
    require_tools("dbus-launch", "dbus-send")
    with XSession(args.output) as session:
        print("X display %s" % session.display, flush=True)
        NoBusGame(session, args.executable).run()
    print("passed")


if __name__ == "__main__":
    main()
