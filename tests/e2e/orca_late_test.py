#!/usr/bin/python3
"""A screen reader that comes after the game: the real program started on a
desktop whose accessibility bus is up with nothing switched on (as where the
screen reader is started later by its shortcut), played into the battle by
keys alone, and only then Orca started, which switches accessibility on. Orca
must hear the battle window within two seconds of listening, and the next key
as a move to the next cell; then Orca is stopped, a key is pressed while
nothing listens, Orca is started again and must hear the game again, and the
next key, from the cell the unheard key reached.

    orca_late_test.py --executable build/src/zalponos --output build/tests/a11y_orca_late
"""
import os
import re
import sys
import time

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle_layout as L  # noqa: E402
from game_play import application_title, parse_command_line  # noqa: E402
from game_texts import BATTLE_TITLE, COLUMN_LETTERS, CONFIRM_TITLE, SPLASH_TITLE  # noqa: E402
from screen_reader import ScreenReader, seconds_of_day  # noqa: E402
from xsession import PATIENCE, XSession, expect, wait_until  # noqa: E402

# How soon after it listens a screen reader must hear the game.
ARRIVAL = 2.0
# Orca names a column's header first when the cell changes column.
HEADER_SAID = re.compile(r"^\S+ column header ")
CELL_SAID = re.compile(r"^[%s]\d+, " % COLUMN_LETTERS)


def accessibility_status(session, name):
    """org.a11y.Status's property on the session bus: True or False."""
    out = session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                       "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status", "string:" + name])
    return out.split()[-1] == "true"


class LateReader:
    def __init__(self, session, executable, output):
        self.session = session
        self.executable = executable
        self.reader = ScreenReader(session, output)
        self.process = None
        self.current = (1, 1)
        self.started = time.monotonic()

    def step(self, text):
        print("[%6.2f s] %s" % (time.monotonic() - self.started, text), flush=True)

    def answer(self, title):
        """Enter on the window of this title once it has the focus."""
        wid = self.session.wait_window(self.process.pid, title, 2 * PATIENCE)
        wait_until(lambda: self.session.run(["xdotool", "getactivewindow"], check=False).strip() == str(wid),
                   PATIENCE, "the %r window to take the focus" % title)
        self.session.key("Return")
        self.session.wait_window_gone(self.process.pid, wid)

    def walk(self, to, extend=False):
        (c, r), (tc, tr) = self.current, to
        shift = "shift+" if extend else ""
        keys = [shift + ("Right" if tc > c else "Left")] * abs(tc - c)
        keys += [shift + ("Down" if tr > r else "Up")] * abs(tr - r)
        if keys:
            self.session.key(*keys)
        self.current = to

    def into_the_battle(self):
        """The splash, the prompt and the whole fleet by keys, with no
        screen reader: the battle opens on the enemy's sea at А1."""
        self.process = self.session.launch([self.executable])
        self.answer(SPLASH_TITLE)
        self.answer(CONFIRM_TITLE)
        self.session.key("ctrl+Home")
        for ship in L.FLEET:
            self.walk(ship[:2])
            self.walk(ship[2:], extend=True)
            self.session.key("Return")
        self.answer(application_title(self.executable))
        self.current = (1, 1)
        self.step("battle on, no screen reader yet")

    def arrive(self, how):
        """Orca started: it hears the battle window soon after it listens."""
        mark = self.reader.mark()
        self.reader.start()
        listening = seconds_of_day()
        heard = self.reader.wait_for(mark, lambda said: [u for u in said if BATTLE_TITLE in u.text],
                                     "Orca %s to hear the battle window" % how)
        late = heard[0].at - listening
        expect(late <= ARRIVAL, "Orca %s heard the battle window %.2f s after it listened", how, late)
        self.step("Orca %s heard the game %.2f s after it listened" % (how, late))
        self.reader.quiet()

    def move(self, key, to):
        """A key heard as the move to its cell: the first cell said after it."""
        mark = self.reader.mark()
        self.session.key(key)

        def cells(said):
            return [t for t in (HEADER_SAID.sub("", u.text) for u in said) if CELL_SAID.match(t)]
        first = self.reader.wait_for(mark, cells, "a cell heard after %s" % key)[0]
        expect(first.startswith(L.cell_name(to) + ", "), "%s heard as %r, not as the move to %s",
               key, first, L.cell_name(to))
        self.current = to

    def run(self):
        expect(not accessibility_status(self.session, "IsEnabled")
               and not accessibility_status(self.session, "ScreenReaderEnabled"),
               "accessibility is switched on before the screen reader comes")
        self.into_the_battle()
        self.arrive("started after the game")
        self.move("Right", (2, 1))
        self.reader.stop()
        self.step("Orca stopped; Right while nothing listens")
        self.session.key("Right")
        self.arrive("started again")
        self.move("Right", (4, 1))


def main():
    args = parse_command_line(__doc__)
    started = time.monotonic()
    with XSession(args.output, accessibility=True) as session:
        # The bus as a desktop leaves it with no screen reader running: Qt is
        # not told to come up on it regardless.
        session.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
        print("X display %s" % session.display, flush=True)
        game = LateReader(session, args.executable, args.output)
        game.run()
    print("passed: %d utterances, %.1f s" % (len(game.reader.heard), time.monotonic() - started))


if __name__ == "__main__":
    main()
