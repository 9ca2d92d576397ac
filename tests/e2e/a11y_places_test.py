#!/usr/bin/python3
"""Places for assistive tools at the densities desktops set: a tool that
clicks where AT-SPI says a control is must hit it, as a magnifier following
the focus or a screen reader's mouse review rely on. At 96, 120, 192 and 288
dpi the game is played by clicks at the centres AT-SPI gives, in screen
coordinates, and nothing else: the splash's OK, the boxes' OK, cells of the
player's sea (each must come out selected, and be the object AT-SPI finds at
that point in both coordinate types), the menus and their items, About's OK, the
letters of the rules and the Rules button.
Every window's extents must be its client area as X has it, and every object
the bus offers must give the same place in window coordinates as in screen
coordinates less its window's corner.

    a11y_places_test.py --executable build/src/zalponos --output build/tests/a11y_places
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_play import parse_command_line  # noqa: E402
from game_texts import ABOUT_TITLE, BATTLE_TITLE, RULES_TITLE, SPLASH_NAME  # noqa: E402
from xsession import PATIENCE, Rect, SessionError, XSession, expect, wait_until  # noqa: E402

DENSITIES = (96, 120, 192, 288)
# Set for the process that reads one density's session.
DENSITY_VARIABLE = "ZALPONOS_PLACES_DPI"
# Cells of the player's sea clicked at every density: the corners and one
# within.
CELLS = ((1, 1), (10, 1), (4, 3), (1, 10), (10, 10))


class Places:
    def __init__(self, session, executable, dpi, pyatspi, AccessibleGame):
        self.session = session
        self.dpi = dpi
        self.pyatspi = pyatspi
        self.process = session.launch([executable])
        self.game = AccessibleGame(self.process.pid)
        self.checked = 0

    def log(self, text):
        print("[%d dpi] %s" % (self.dpi, text), flush=True)

    def extents(self, acc, coords=None):
        e = acc.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS if coords is None else coords)
        return Rect(e.x, e.y, e.width, e.height)

    def x_window(self, title):
        return self.session.wait_window(self.process.pid, title)

    def check_window(self, acc, wid):
        """The window where X has it, and every object in it the same in
        both coordinate types."""
        seen = []

        def same():
            seen[:] = [self.extents(acc), self.session.client_rect(wid)]
            return seen[1] if seen[0] == seen[1] else None
        try:
            client = wait_until(same, PATIENCE, "%r where X has it" % acc.name)
        except SessionError:
            raise SessionError("%d dpi: %r at %r for AT-SPI, at %r for X" % (self.dpi, acc.name, *seen))
        for obj in [acc] + self.descendants(acc):
            if not obj.getState().contains(self.pyatspi.STATE_SHOWING):
                continue  # a closed drop-down menu and its items are nowhere
            on_screen = self.extents(obj)
            in_window = self.extents(obj, self.pyatspi.WINDOW_COORDS)
            expect(Rect(in_window.x + client.x, in_window.y + client.y, in_window.width, in_window.height)
                   == on_screen, "%d dpi: %s %r at %r on the screen, %r in its window at %r",
                   self.dpi, obj.getRoleName(), obj.name, on_screen, in_window, client)
            self.checked += 1

    def descendants(self, acc):
        found = []
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                found.append(child)
                if child.getRoleName() != "table":
                    found += self.descendants(child)
        return found

    def click(self, acc):
        centre = self.extents(acc).centre()
        self.session.click(centre)
        return centre

    def answer_box(self):
        box, _ = self.game.alert()
        self.check_window(box, self.x_window("Confirm"))
        self.click(self.game.button(box, "OK"))
        wait_until(lambda: all(role != "alert" for role, _, _ in self.game.windows()), PATIENCE,
                   "the box to close after a click on its OK")

    def run(self):
        splash = self.game.window(SPLASH_NAME)
        self.check_window(splash, self.x_window(" "))
        self.click(self.game.button(splash, "OK"))
        battle = self.game.window(BATTLE_TITLE)
        self.answer_box()
        self.check_window(battle, self.x_window(BATTLE_TITLE))
        self.game.attach_battle_by_name()
        corner = self.extents(battle)
        for cell in CELLS:
            acc = self.game.cell("player", cell)
            x, y = self.click(acc)
            expect(wait_until(lambda: self.game.selected_cells("player") == {cell}, PATIENCE,
                              "cell %r selected" % (cell,)), "")
            table = self.game.tables["player"].queryComponent()
            for point, coords in (((x, y), self.pyatspi.DESKTOP_COORDS),
                                  ((x - corner.x, y - corner.y), self.pyatspi.WINDOW_COORDS)):
                found = table.getAccessibleAtPoint(point[0], point[1], coords)
                expect(found is not None and found.name == acc.name,
                       "%d dpi: at %r (coordinate type %d) AT-SPI finds %r, not %r",
                       self.dpi, point, coords, found and found.name, acc.name)
        self.log("cells %r hit where AT-SPI places them" % (CELLS,))
        self.choose(1, 0)  # "Справка", "О программе"
        about = self.game.window(ABOUT_TITLE)
        self.check_window(about, self.x_window(ABOUT_TITLE))
        self.click(self.game.button(about, "OK"))
        self.answer_box()  # the battle window activated again
        self.choose(1, 1)  # "Справка", "Правила игры"
        rules = self.game.window(RULES_TITLE)
        self.check_window(rules, self.x_window(RULES_TITLE))
        self.check_text(rules)
        self.click([acc for acc in self.descendants(rules) if acc.getRoleName() == "push button"][0])
        self.answer_box()
        self.choose(0, 1)  # "Меню", "Выход"
        expect(self.process.wait(PATIENCE) == 0, "the program did not end with 0 after the exit item")
        self.log("menus, About, Rules and the boxes clicked where AT-SPI places them; %d places compared"
                 % self.checked)

    def check_text(self, window):
        """The rules' first letters where their text box is, in both
        coordinate types, and found again where AT-SPI placed them."""
        corner = self.extents(window)
        for acc in [acc for acc in self.descendants(window) if acc.getRoleName() == "text"]:
            box, text = self.extents(acc), acc.queryText()
            for offset in range(min(3, text.characterCount)):
                letter = Rect(*text.getCharacterExtents(offset, self.pyatspi.DESKTOP_COORDS))
                in_window = Rect(*text.getCharacterExtents(offset, self.pyatspi.WINDOW_COORDS))
                expect(letter.width > 0 and box.contains((letter.x, letter.y))
                       and box.contains((letter.x + letter.width - 1, letter.y + letter.height - 1)),
                       "%d dpi: letter %d of the rules at %r, outside their box %r", self.dpi, offset, letter, box)
                expect(Rect(in_window.x + corner.x, in_window.y + corner.y, in_window.width, in_window.height)
                       == letter, "%d dpi: letter %d at %r on the screen, %r in its window at %r",
                       self.dpi, offset, letter, in_window, corner)
                # Qt finds the nearest place between letters: a point in a
                # letter's first quarter is before it.
                point = (letter.x + letter.width // 4, letter.y + letter.height // 2)
                found = text.getOffsetAtPoint(point[0], point[1], self.pyatspi.DESKTOP_COORDS)
                expect(found == offset, "%d dpi: at %r in letter %d at %r AT-SPI finds letter %d",
                       self.dpi, point, offset, letter, found)
                self.checked += 1

    def choose(self, menu_index, item_index):
        bar = [acc for acc in self.descendants(self.game.window(BATTLE_TITLE)) if acc.getRoleName() == "menu bar"][0]
        menu = bar.getChildAtIndex(menu_index)
        self.click(menu)
        showing = self.pyatspi.STATE_SHOWING
        # The title's drop-down, and in it the items shown.
        popup = wait_until(lambda: (lambda p: p if p is not None and p.getState().contains(showing) else None)(
            menu.getChildAtIndex(0)), PATIENCE, "the menu %r to open" % menu.name)
        items = [popup.getChildAtIndex(i) for i in range(popup.childCount)]
        items = [item for item in items if item.getState().contains(showing)]
        self.click(items[item_index])


def one_density(args, dpi):
    with XSession(args.output, accessibility=True, dpi=dpi) as session:
        os.environ.update({k: v for k, v in session.env.items()
                           if k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        try:
            import pyatspi
            from accessible_game import AccessibleGame
        except ImportError as error:  # python3-pyatspi belongs to Debian's own python3
            sys.exit("cannot read AT-SPI: %s (install python3-pyatspi; run with /usr/bin/python3)" % error)
        places = Places(session, args.executable, dpi, pyatspi, AccessibleGame)
        try:
            places.run()
        except BaseException:
            session.screenshot(os.path.join(args.output, "failure-%ddpi.png" % dpi))
            raise


def main():
    args = parse_command_line(__doc__)
    if DENSITY_VARIABLE in os.environ:
        one_density(args, int(os.environ[DENSITY_VARIABLE]))
        return
    # AT-SPI keeps the accessibility bus it first found for the life of the
    # process: each density's session is read by a process of its own.
    for dpi in DENSITIES:
        code = subprocess.call([sys.executable] + sys.argv, env=dict(os.environ, **{DENSITY_VARIABLE: str(dpi)}))
        expect(code == 0, "%d dpi failed (exit code %d)", dpi, code)
    print("passed: %s dpi" % ", ".join(str(d) for d in DENSITIES))


if __name__ == "__main__":
    main()
