#!/usr/bin/env python3
"""End-to-end: the real program on its own X server with a window manager,
played only through real X input, a screenshot saved at every phase. With
--wayland the same game is played in a Wayland session, where the program
runs through Xwayland and weston manages its windows.

    e2e_window_test.py --executable build/src/zalponos --output build/tests/e2e_window
                       [--desktop-entry resources/org.zalponos.Zalponos.desktop] [--wayland]
"""
import os
import re
import sys
import time

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_play import GamePlay, Observer, parse_command_line  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402
from xsession import SessionError, XSession  # noqa: E402


class WindowClassCheck(Observer):
    """Docks tie a window to its launcher by the window's class (WM_CLASS):
    the splash and the battle window carry the class the desktop entry
    names in StartupWMClass."""

    def __init__(self, desktop_entry):
        with open(desktop_entry, encoding="utf-8") as entry:
            found = re.search(r"^StartupWMClass=(.*)$", entry.read(), re.M)
        if not found:
            raise SessionError("%s names no StartupWMClass" % desktop_entry)
        self.wm_class = found.group(1)

    def check(self, play, window, what):
        out = play.session.run(["xprop", "-id", str(window), "WM_CLASS"])
        names = re.findall(r'"([^"]*)"', out)
        if len(names) != 2 or names[1] != self.wm_class:
            raise SessionError("the %s's WM_CLASS is %s, the desktop entry names %r"
                               % (what, out.strip(), self.wm_class))

    def splash(self, play, window):
        self.check(play, window, "splash")

    def battle_on(self, play):
        self.check(play, play.battle, "battle window")


def main():
    args = parse_command_line(__doc__)
    started = time.monotonic()
    observer = WindowClassCheck(args.desktop_entry) if args.desktop_entry else None
    with (WaylandSession if args.wayland else XSession)(args.output) as session:
        print("X display %s%s" % (session.display, " (Xwayland)" if args.wayland else ""), flush=True)
        play = GamePlay(session, args.executable, args.output, observer,
                        log=lambda t: print(t, flush=True))
        play.run()
    print("passed: %d shots, %s, %.1f s; screenshots in %s"
          % (play.shots, play.outcome or "game over", time.monotonic() - started, args.output))


if __name__ == "__main__":
    main()
