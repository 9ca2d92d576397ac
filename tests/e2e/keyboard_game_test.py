#!/usr/bin/python3
"""The whole game by keyboard alone: the real program on a private X server
with a window manager, driven by X key events only (not one mouse event),
and read back through AT-SPI, which knows nothing of where things are on
screen. It reads the texts of the language the program chooses under this
environment (game_texts). Enter on the splash and on the prompt; the fleet chosen with the
arrows and Shift and offered with Enter, with one refusal of each kind; the
battle fired to its end with the arrows and Enter; "Новая игра" refused in
mid-battle and taken after it, About and Rules opened through F10 and closed
with Enter, and "Выход" chosen from the menu reached by a lone Alt.

    keyboard_game_test.py --executable build/src/zalponos --output build/tests/e2e_keyboard
"""
import os
import random
import sys
import time

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle_layout as L  # noqa: E402
from game_play import application_title, parse_command_line  # noqa: E402
from game_texts import (ABOUT_TITLE, BATTLE_TITLE, BREAK_OFF, CONFIRM_TITLE, DEFEAT, FLEETS_PLACED,  # noqa: E402
                        KIND_COMPLETE, NEVER_VISIBLE, PLACE_SHIPS, RULES_TITLE, SPLASH_NAME, SPLASH_TITLE,
                        VICTORY, WARNING_TITLE, WRONG_POSITION, YOUR_MOVE)
from xsession import PATIENCE, SessionError, XSession, expect, wait_until  # noqa: E402

# Bound in main(), once the private session bus is up.
AccessibleGame = sunk_ships = None

# Offers refused on the way, each after the ship at its index is placed:
# (run, the warning it brings or None for a silent refusal).
REFUSALS = {
    0: [(L.TOUCHING_RUN, WRONG_POSITION), ((7, 8, 10, 8), KIND_COMPLETE)],
    2: [((1, 7, 2, 8), None)],     # a block of 2 x 2
    3: [((1, 10, 5, 10), None)],   # five cells
}


class KeyboardGame:
    def __init__(self, session, executable, output):
        self.session = session
        self.executable = executable
        self.output = output
        self.box_title = application_title(executable)
        self.process = None
        self.game = None
        self.started = time.monotonic()
        self.current = {"player": (1, 1), "enemy": (1, 1)}
        self.shots = 0
        self.outcome = None

    # ---- helpers ----------------------------------------------------------

    def step(self, text):
        print("[%6.2f s] %s" % (time.monotonic() - self.started, text), flush=True)

    def key(self, *names):
        self.session.key(*names)

    def alive(self):
        if self.process.poll() is not None:
            raise SessionError("the program ended with code %d" % self.process.returncode)

    def wait_window(self, title):
        self.alive()
        return self.session.wait_window(self.process.pid, title)

    def wait_active(self, wid, what):
        """Keys go to the window with the focus: wait until that is wid."""
        wait_until(lambda: self.session.run(["xdotool", "getactivewindow"], check=False).strip() == str(wid),
                   PATIENCE, "%s to take the focus" % what)

    def answer_box(self, title, text, key="Return"):
        """A box comes up with this text; a key answers it."""
        wid = self.wait_window(title)
        box, lines = self.game.alert()
        lines = [line.replace("\r\n", "\n").replace("\r", "\n") for line in lines if line]
        expect(lines == [text], "the %r box reads %r, expected %r", title, lines, text)
        self.wait_active(wid, "the %r box" % title)
        self.key(key)
        self.session.wait_window_gone(self.process.pid, wid)

    def expect_no_box(self, seconds=0.4):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            titles = set(self.session.windows(self.process.pid).values())
            for title in (CONFIRM_TITLE, WARNING_TITLE, self.box_title):
                expect(title not in titles, "unexpected box %r", title)
            time.sleep(0.05)

    def walk(self, grid, to, extend=False):
        """Moves a sea's current cell with the arrows, Shift held to extend."""
        (c, r), (tc, tr) = self.current[grid], to
        shift = "shift+" if extend else ""
        keys = [shift + ("Right" if tc > c else "Left")] * abs(tc - c)
        keys += [shift + ("Down" if tr > r else "Up")] * abs(tr - r)
        if keys:
            self.key(*keys)
        self.current[grid] = to

    def menu(self, title_index, item_index, way="F10"):
        """F10 (or a lone Alt), then the arrows to an item of a drop-down,
        and Enter."""
        self.key(way, *(["Right"] * title_index), "Down", *(["Down"] * item_index), "Return")

    def tab_stays_on(self, grid):
        """Tab and Shift+Tab reach no hidden control: the sea in use keeps
        the focus."""
        for key in ("Tab", "Tab", "shift+Tab", "shift+Tab"):
            self.key(key)
            wait_until(lambda: self.game.focused_sea() == grid, PATIENCE,
                       "the %s sea to keep the focus after %s" % (grid, key))

    def seas(self):
        return self.game.grid_texts("enemy"), self.game.grid_texts("player")

    # ---- the session ------------------------------------------------------

    def play(self):
        L.check_fleet(L.FLEET)
        self.process = self.session.launch([self.executable])
        for part in (self.splash, self.placement, self.fight, self.new_game):
            part()
        for item, title in enumerate((ABOUT_TITLE, RULES_TITLE)):
            self.side_window(1, item, title)  # "Справка"
        self.exit()

    def splash(self):
        wid = self.session.wait_window(self.process.pid, SPLASH_TITLE, 2 * PATIENCE)
        self.game = AccessibleGame(self.process.pid)
        names = [name for role, name, acc in self.game.windows()]
        expect(names == [SPLASH_NAME], "showing at start-up: %r", names)
        self.game.out_of_reach_check(NEVER_VISIBLE)
        self.wait_active(wid, "the splash")
        self.step("splash shown; Enter")
        self.key("Return")
        self.session.wait_window_gone(self.process.pid, wid)
        self.battle = self.wait_window(BATTLE_TITLE)
        self.answer_box(CONFIRM_TITLE, PLACE_SHIPS + ".")
        self.step("prompt answered with Enter")
        self.game.attach_battle_by_name()
        self.game.out_of_reach_check(NEVER_VISIBLE)

    def placement(self):
        wait_until(lambda: self.game.status() == ["", PLACE_SHIPS], PATIENCE, "the placement prompt in the status bar")
        enemy, player = self.seas()
        expect(not any(enemy.values()) and not any(player.values()), "a new game's seas are not empty")
        expect(self.game.focused_sea() == "player", "the player's sea lacks the focus at placement")
        self.tab_stays_on("player")
        self.key("ctrl+Home")
        self.current["player"] = (1, 1)
        placed = {}
        for index, ship in enumerate(L.FLEET):
            self.offer(ship)
            for cell in L.ship_cells(ship):
                placed[cell] = str(L.ship_length(ship))
            if index == len(L.FLEET) - 1:
                break
            expected = {(c, r): placed.get((c, r), "") for c in range(1, 11) for r in range(1, 11)}
            wait_until(lambda: self.game.grid_texts("player") == expected, PATIENCE,
                       "ship %d on the player's sea" % (index + 1))
            self.step("ship %d placed: %s-%s" % (index + 1, L.cell_name(ship[:2]), L.cell_name(ship[2:])))
            for run, warning in REFUSALS.get(index, []):
                self.offer(run)
                if warning:
                    self.answer_box(WARNING_TITLE, warning)
                else:
                    self.expect_no_box()
                expect(self.game.grid_texts("player") == expected, "a refused run %r changed the sea", run)
                self.step("run %s-%s refused%s" % (L.cell_name(run[:2]), L.cell_name(run[2:]),
                                                   " with %r" % warning if warning else " silently"))
        self.answer_box(self.box_title, FLEETS_PLACED + "\n" + YOUR_MOVE)
        wait_until(lambda: self.game.status() == [YOUR_MOVE, ""], PATIENCE, "the battle's status")
        enemy, player = self.seas()
        expect(player == {(c, r): placed.get((c, r), "") for c in range(1, 11) for r in range(1, 11)},
               "the whole fleet is not on the player's sea")
        # The enemy fleet is laid out, and nothing of it can be read.
        expect(not any(enemy.values()), "the enemy's sea reads %r before a shot", enemy)
        expect(self.game.grid_enabled("enemy") and not self.game.grid_enabled("player"),
               "battle: only the enemy's sea takes input")
        self.game.out_of_reach_check(NEVER_VISIBLE)
        expect(self.game.focused_sea() == "enemy", "the enemy's sea lacks the focus in the battle")
        self.tab_stays_on("enemy")
        self.step("battle on")

    def offer(self, run):
        """The run's first cell made current, Shift and the arrows to its last,
        the selection checked, and Enter."""
        self.walk("player", run[:2])
        self.walk("player", run[2:], extend=True)
        cells = {(c, r) for c in range(min(run[0], run[2]), max(run[0], run[2]) + 1)
                 for r in range(min(run[1], run[3]), max(run[1], run[3]) + 1)}
        wait_until(lambda: self.game.selected_cells("player") == cells, PATIENCE,
                   "the selection %s-%s" % (L.cell_name(run[:2]), L.cell_name(run[2:])))
        self.key("Return")

    def next_target(self, enemy, order, hits):
        """Next to a hit first, else the next cell of a seeded order; never a
        cell that shows a mark."""
        for c, r in hits:
            for n in ((c - 1, r), (c + 1, r), (c, r - 1), (c, r + 1)):
                if 1 <= n[0] <= 10 and 1 <= n[1] <= 10 and not enemy[n]:
                    return n
        while order:
            cell = order.pop(0)
            if not enemy[cell]:
                return cell
        return None

    def fight(self):
        order = [(c, r) for r in range(1, 11) for c in range(1, 11)]
        random.Random(1109).shuffle(order)
        order.remove((1, 1))
        order.insert(0, (1, 1))  # the first shot where the focus starts: А1
        hits = []
        enemy, player = self.seas()
        label3 = self.game.label3_text()
        while True:
            cell = self.next_target(enemy, order, hits)
            expect(cell is not None, "every cell fired at and the game has not ended")
            self.walk("enemy", cell)
            self.key("Return")
            self.shots += 1

            def answered():
                if self.session.find_windows(self.process.pid, self.box_title):
                    return "over"
                now_enemy, now_player = self.seas()
                if now_enemy[cell] and now_player != player and self.game.label3_text() != label3:
                    return "answered"
                return None
            result = wait_until(answered, PATIENCE, "the exchange of fire at %s" % L.cell_name(cell))
            now_enemy, now_player = self.seas()
            mark = now_enemy[cell]
            expect(mark in ("X", "*"), "the shot at %s reads %r", L.cell_name(cell), mark)
            for c, text in now_enemy.items():
                if c != cell and text != enemy[c]:
                    expect(mark == "X" and enemy[c] == "" and text == "*",
                           "the shot at %s changed %s", L.cell_name(cell), L.cell_name(c))
            if mark == "X":
                hits.insert(0, cell)
            enemy = now_enemy
            if result == "over":
                break
            changed = [c for c in now_player if now_player[c] != player[c]]
            expect(all(now_player[c] in ("X", "*") for c in changed), "the computer's answer wrote %r",
                   [now_player[c] for c in changed])
            player, label3 = now_player, self.game.label3_text()
            shown = self.game.shown_indicators()
            sunk = sum(sunk_ships(enemy).values()) + sum(sunk_ships(player).values())
            expect(shown == sunk, "%d indicators show, %d ships are sunk", shown, sunk)
            if self.shots == 5:
                self.new_game_refused(enemy, player)
        box, lines = self.game.alert()
        lines = [line for line in lines if line]
        expect(lines in ([VICTORY], [DEFEAT]), "the game-over box reads %r", lines)
        self.outcome = "victory" if lines == [VICTORY] else "defeat"
        self.answer_box(self.box_title, lines[0])
        self.step("%s after %d shots fired by keys" % (self.outcome, self.shots))
        enemy, player = self.seas()
        if self.outcome == "victory":
            expect(sum(1 for t in enemy.values() if t == "X") == 20, "victory with fewer than 20 hits")
        else:
            expect(sum(1 for t in player.values() if t == "X") == 20, "defeat with fewer than 20 hits")
        expect(not self.game.grid_enabled("enemy") and not self.game.grid_enabled("player"),
               "game over: a sea still takes input")

    def new_game_refused(self, enemy, player):
        """"Новая игра" in mid-battle asks; Escape keeps the battle as it was."""
        status = self.game.status()
        self.menu(0, 0)
        self.answer_box(WARNING_TITLE, BREAK_OFF, key="Escape")
        self.expect_no_box()
        expect(self.seas() == (enemy, player), "refusing a new game changed a sea")
        expect(self.game.status() == status, "refusing a new game changed the status bar")
        expect(self.game.focused_sea() == "enemy", "the enemy's sea lost the focus")
        self.step("new game refused from the menu by keys")

    def new_game(self):
        self.menu(0, 0)  # "Меню", "Новая игра": after the end, no question
        wait_until(lambda: not any(self.seas()[0].values()) and not any(self.seas()[1].values()),
                   PATIENCE, "empty seas")
        self.expect_no_box()
        expect(self.game.status() == ["", PLACE_SHIPS], "status after a new game: %r", self.game.status())
        expect(self.game.label3_text() == "", "Label3 not cleared by a new game")
        expect(self.game.shown_indicators() == 0, "indicators show after a new game")
        wait_until(lambda: self.game.focused_sea() == "player", PATIENCE, "the player's sea to take the focus")
        self.step("new game from the menu by keys")

    def side_window(self, title_index, item_index, title):
        self.menu(title_index, item_index)
        wid = self.wait_window(title)
        self.wait_active(wid, title)
        self.game.out_of_reach_check(NEVER_VISIBLE)
        self.key("Return")
        self.session.wait_window_gone(self.process.pid, wid)
        self.step("%s opened through F10 and closed with Enter" % title)
        # The focus is back in the battle window: an activation, and its prompt.
        self.answer_box(CONFIRM_TITLE, PLACE_SHIPS + ".")

    def exit(self):
        self.menu(0, 1, way="alt")  # "Меню", "Выход"
        try:
            code = self.process.wait(PATIENCE)
        except Exception:
            raise SessionError("the program did not end after \"Выход\"")
        expect(code == 0, "exit code %d after \"Выход\"", code)
        self.step("\"Выход\" chosen after a lone Alt; exit code 0")


def main():
    args = parse_command_line(__doc__)
    with XSession(args.output, accessibility=True) as session:
        os.environ.update({k: v for k, v in session.env.items()
                           if k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        global AccessibleGame, sunk_ships
        try:
            from accessible_game import AccessibleGame, sunk_ships
        except ImportError as error:  # python3-pyatspi belongs to Debian's own python3
            sys.exit("cannot read AT-SPI: %s (install python3-pyatspi; run with /usr/bin/python3)" % error)
        game = KeyboardGame(session, args.executable, args.output)
        try:
            game.play()
        except BaseException:
            if game.process is not None and game.process.poll() is None:
                print("screen at the failure: %s" % session.screenshot(os.path.join(args.output, "failure.png")))
            raise
    print("passed: %d shots by keys, %s, %.1f s" % (game.shots, game.outcome, time.monotonic() - game.started))


if __name__ == "__main__":
    main()
