#!/usr/bin/python3
"""Accessibility: the same session as the end-to-end test, played through
real X input, while an assistive tool reads the program through AT-SPI on
a private D-Bus session. At every step the texts it reads (the grids as
tables of named cells, the status panels, Label3, the indicators, the
boxes) must agree with what the player did and with what the screen shows.

    a11y_atspi_test.py --executable build/src/zalponos --output build/tests/a11y_atspi
"""
import os
import sys
import time

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle_layout as L  # noqa: E402
from game_play import GamePlay, Observer, box_ok_centre, parse_command_line  # noqa: E402
from game_texts import SPLASH_NAME  # noqa: E402
from xsession import SessionError, XSession, expect  # noqa: E402

# Bound in main(), once the private session bus is up: AT-SPI finds its
# bus through the session bus when it is first loaded.
AccessibleGame = ANNOUNCEMENTS = extents = sunk_ships = texts = wait_for = None
cell_spoken = cell_heard = labelled = LAST_SHOT = PANEL_LABELS = None

PLACE_SHIPS_PROMPT = "Расставьте свои корабли."
PLACE_SHIPS = "Расставьте свои корабли"
YOUR_MOVE = "Ваш ход"
HIT = "Вы попали по кораблю противника"
KILLED = ["Вы убили %d - трубный" % n for n in range(1, 5)]
WRONG_POSITION = "Выбрана неправильная позиция корабля."
FLEETS_PLACED = "Флоты игрока и противника расставлены"
BREAK_OFF = "Вы хотите прервать игру и начать заново?"
VICTORY = "Поздравляю вы победили!"
# The captions of the controls that are never visible: the two buttons that
# code clicks and the hidden menu item.
NEVER_VISIBLE = ("РАССТАВИТЬ ФЛОТ ПРОТИВНИКА", "Начать игру", "Установить флот")
DEFEAT = "Победил противник!"


def box_text(lines):
    # The box's own label; Qt may read the CR of a two-line text as a
    # line break. A plain box's empty icon label reads nothing.
    return [line.replace("\r\n", "\n").replace("\r", "\n") for line in lines if line]


class AccessibilityChecks(Observer):
    def __init__(self):
        self.game = None
        self.enemy = {}
        self.player = {}
        self.label3 = ""
        self.status = ["", ""]
        self.checked_shots = 0
        self.checked_cells = 0
        self.checked_events = 0
        self.heard = []

    def attach(self, play):
        if self.game is None:
            self.game = AccessibleGame(play.pid)

    # ---- helpers ----------------------------------------------------------

    def read_seas(self):
        return self.game.grid_texts("enemy"), self.game.grid_texts("player")

    def same_as_screen(self, play, enemy, player, cover=None):
        """Every sea cell shows a text on screen exactly when its accessible
        text is not empty."""
        image = play.grids_image()
        for grid, cells in (("enemy", enemy), ("player", player)):
            seen = play.marks(image, grid)
            told = {cell for cell, text in cells.items() if text}
            if cover is not None:
                seen = play.cells_outside(grid, seen, cover)
                told = play.cells_outside(grid, told, cover)
            expect(seen == told, "%s sea: the screen shows texts at %s, the accessible cells at %s",
                   grid, sorted(L.cell_name(c) for c in seen - told),
                   sorted(L.cell_name(c) for c in told - seen))
            self.checked_cells += len(cells)

    def expect_box(self, wanted):
        box, lines = self.game.alert()
        expect(box_text(lines) == [wanted], "box reads %r, expected %r", lines, wanted)
        ok = self.game.button(box, "OK")
        self.nothing_behind_box()
        return box, ok

    def nothing_behind_box(self):
        """The box blocks the other windows for assistive tools as for the
        mouse: nothing there acts or takes text (what the test finds next
        shows that nothing changed)."""
        offered = self.game.act_behind_box()
        expect(not offered, "behind the box, offered and carried out: %r", offered)

    def expect_announced(self, names, what):
        """Each new text reached assistive tools as an event, not only by
        being read: the cells' new names, the status panels', Label3's."""
        def heard():
            self.heard += self.game.announcements()
            return not missing()

        def missing():
            # A cell is told by its place and what its words mean.
            cells = {cell_heard(h) for h in self.heard}
            return [n for n in names if n not in (cells if isinstance(n, tuple) else self.heard)]
        try:
            wait_for(heard, "announcements")
        except SessionError:
            raise SessionError("after %s, not announced: %r (announced: %r)"
                               % (what, missing(), self.heard))
        self.heard = []
        self.checked_events += len(names)

    def indicators_match(self, enemy, player, victory=False):
        shown = self.game.indicators()
        for block, cells in (("enemy", enemy), ("player", player)):
            sunk = sunk_ships(cells)
            if victory and block == "enemy":
                # The tenth ship gets no ring; all twenty hits are there.
                expect(sum(1 for t in cells.values() if t == "X") == 20, "victory with fewer than 20 hits")
                sunk = {1: 4, 2: 3, 3: 2, 4: 1}
            for length in range(1, 5):
                expect(shown.get((block, length), 0) == sunk.get(length, 0),
                       "%s block shows %d %d-deck indicators, the sea shows %d sunk",
                       block, shown.get((block, length), 0), length, sunk.get(length, 0))

    # ---- the steps --------------------------------------------------------

    def before(self, play, action):
        # Only what this action announces counts.
        if self.game is not None:
            self.game.announcements()
        self.heard = []

    def splash(self, play, window):
        self.attach(play)
        splash = self.game.window(SPLASH_NAME)
        expect(texts(splash) == ["Залпонос"], "splash labels %r", texts(splash))
        ok = self.game.button(splash, "OK")
        expect(extents(ok).centre() == L.button_centre(play.session.client_rect(window), L.SPLASH_OK,
                                                       play.scale), "splash OK at %r", extents(ok))
        names = [name for role, name, acc in self.game.windows()]
        expect(names == [SPLASH_NAME], "showing at start-up: %r", names)
        self.game.out_of_reach_check(NEVER_VISIBLE)

    def prompt(self, play, box, reason):
        self.attach(play)
        acc, ok = self.expect_box(PLACE_SHIPS_PROMPT)
        # The X test clicks the box's OK where this reading puts it.
        expect(extents(ok).contains(box_ok_centre(play.session.client_rect(box))),
               "box OK at %r, box at %r", extents(ok), play.session.client_rect(box))
        if self.game.battle is None:
            self.game.attach_battle(play.layout)
            headers = self.game.headers("enemy")
            expect(headers == (list(L.COLUMN_LETTERS), [str(n) for n in range(1, 11)]),
                   "headers %r", headers)
            expect(self.game.headers("player") == headers, "player headers differ")
            self.game.out_of_reach_check(NEVER_VISIBLE)

    def prompt_closed(self, play, reason):
        wait_for(lambda: self.game.status() == ["", PLACE_SHIPS],
                 "status panels empty and %r after the prompt (%s), read %r"
                 % (PLACE_SHIPS, reason, self.game.status()))

    def ship_placed(self, play, index, ship):
        placed = {}
        for s in L.FLEET[:index + 1]:
            for cell in L.ship_cells(s):
                placed[cell] = str(L.ship_length(s))
        expected = {(c, r): placed.get((c, r), "") for c in range(1, 11) for r in range(1, 11)}
        wait_for(lambda: self.game.grid_texts("player") == expected,
                 "the player's sea to show ships 1 to %d" % (index + 1))
        self.expect_announced([cell_spoken(c, str(L.ship_length(ship))) for c in L.ship_cells(ship)],
                              "placing %s" % L.cell_name(ship[:2]))
        enemy, player = self.read_seas()
        expect(not any(enemy.values()), "the enemy's sea is not empty during placement")
        selected = self.game.selected_cells("player")
        expect(selected == set(L.ship_cells(ship)), "selection %r after placing %r",
               sorted(selected), ship)
        if index < len(L.FLEET) - 1:
            expect(self.game.grid_enabled("player") and not self.game.grid_enabled("enemy"),
                   "placement: only the player's sea takes input")
            expect(self.game.status() == ["", PLACE_SHIPS], "status %r", self.game.status())
            self.same_as_screen(play, enemy, player)
            self.player = player

    def refused(self, play, box, run):
        self.expect_box(WRONG_POSITION)
        expect(self.game.grid_texts("player") == self.player, "a refused run changed the player's sea")

    def battle_started(self, play, box):
        acc, lines = self.game.alert()
        expect(box_text(lines) == [FLEETS_PLACED + "\n" + YOUR_MOVE],
               "start-of-battle box reads %r", lines)
        self.nothing_behind_box()

    def battle_on(self, play):
        wait_for(lambda: self.game.status() == [YOUR_MOVE, ""], "status %r once the battle is on"
                 % (self.game.status(),))
        expect(self.game.grid_enabled("enemy") and not self.game.grid_enabled("player"),
               "battle: only the enemy's sea takes input")
        self.enemy, self.player = self.read_seas()
        # The enemy fleet is laid out, and nothing of it can be read.
        expect(not any(self.enemy.values()), "the enemy's sea reads %r before a shot", self.enemy)
        self.game.out_of_reach_check(NEVER_VISIBLE)
        self.same_as_screen(play, self.enemy, self.player)
        self.label3 = self.game.label3_text()
        expect(self.label3 == "", "Label3 reads %r before the first shot", self.label3)
        self.status = self.game.status()

    def question(self, play, box):
        acc, lines = self.game.alert()
        expect(box_text(lines) == [BREAK_OFF], "new-game question reads %r", lines)
        self.nothing_behind_box()
        self.game.button(acc, "Yes")
        self.game.button(acc, "No")

    def question_refused(self, play):
        enemy, player = self.read_seas()
        expect((enemy, player) == (self.enemy, self.player), "refusing a new game changed a sea")
        expect(self.game.status() == self.status, "refusing a new game changed the status bar")
        expect(self.game.grid_enabled("enemy"), "the battle stopped after refusing a new game")

    def shot(self, play, number, cell, game_over_box):
        before_enemy, before_player = self.enemy, self.player
        enemy, player = self.read_seas()
        status = self.game.status()
        label3 = self.game.label3_text()
        name = L.cell_name(cell)
        mark = enemy[cell]
        expect(mark in ("X", "*"), "the shot at %s reads %r on the enemy's sea", name, mark)
        if game_over_box is None:
            expect(play.last_shot_hit == (mark == "X"), "the screen shows %s at %s, the cell reads %r",
                   "a hit" if play.last_shot_hit else "a miss", name, mark)
        for c, text in enemy.items():
            if c != cell and text != before_enemy[c]:
                # Only a sinking puts anything else there: its ring.
                expect(mark == "X" and before_enemy[c] == "" and text == "*",
                       "shot at %s changed %s from %r to %r", name, L.cell_name(c), before_enemy[c], text)
        # Panel 0: the player's news, unless the computer's hit on a ship it
        # already had in its sights wrote "Ваш ход" over it.
        sunk_before, sunk_now = sunk_ships(before_enemy), sunk_ships(enemy)
        if mark == "X":
            expect(status[0] in [HIT, YOUR_MOVE] + KILLED, "status after a hit: %r", status)
            if status[0] in KILLED and game_over_box is None:
                length = KILLED.index(status[0]) + 1
                expect(sunk_now.get(length, 0) == sunk_before.get(length, 0) + 1,
                       "%r but no new sunk %d-deck ship on the enemy's sea", status[0], length)
            if status[0] == HIT:
                expect(sunk_now == sunk_before, "a sinking reported as a mere hit")
        else:
            expect(status[0] in (self.status[0], YOUR_MOVE),
                   "status after a miss: %r (was %r)", status, self.status)

        if game_over_box is None:
            # Label3 names the computer's answer, which shows on the player's sea.
            expect(len(label3) >= 2 and label3[0] in L.COLUMN_LETTERS and label3[1:].isdigit(),
                   "Label3 names %r", label3)
            letter, row = label3[0], label3[1:]
            target = (L.COLUMN_LETTERS.index(letter) + 1, int(row))
            expect(label3 != self.label3 or number == 1, "Label3 still reads %r", label3)
            was, now = before_player[target], player[target]
            expect((was in "1234" and was != "" and now == "X") or (was == "" and now == "*"),
                   "the computer's shot at %s turned %r into %r", label3, was, now)
            for c, text in player.items():
                if c != target and text != before_player[c]:
                    expect(before_player[c] == "" and text == "*",
                           "the computer's turn changed %s from %r to %r", L.cell_name(c),
                           before_player[c], text)
            # Panel 1: the computer's news.
            lost_before, lost_now = sunk_ships(before_player), sunk_ships(player)
            if lost_now != lost_before:
                lengths = [n for n in range(1, 5) if lost_now.get(n, 0) > lost_before.get(n, 0)]
                expect(status[1] == "Противник убил %d-трубный корабль" % lengths[0],
                       "status after the computer sank a %d-deck ship: %r", lengths[0], status)
            elif now == "X":
                expect(status[1] in (self.status[1], "Я попал"), "status after the computer's hit: %r",
                       status)
            else:
                expect(status[1] == self.status[1], "status after the computer's miss: %r (was %r)",
                       status, self.status)
            self.same_as_screen(play, enemy, player)
            self.indicators_match(enemy, player)
            news = [cell_spoken(cell, mark), cell_spoken(target, now), labelled(LAST_SHOT, label3)]
            news += [labelled(PANEL_LABELS[i], text)
                     for i, (text, was) in enumerate(zip(status, self.status)) if text != was]
            self.expect_announced(news, "the shot at %s" % name)
        self.enemy, self.player, self.label3 = enemy, player, label3
        self.status = status
        self.checked_shots += 1

    def game_over(self, play, box):
        acc, lines = self.game.alert()
        lines = box_text(lines)
        enemy_hits = sum(1 for t in self.enemy.values() if t == "X")
        player_hits = sum(1 for t in self.player.values() if t == "X")
        if lines == [VICTORY]:
            play.outcome = "victory"
            expect(enemy_hits == 20, "victory with %d hits on the enemy", enemy_hits)
            self.indicators_match(self.enemy, self.player, victory=True)
        elif lines == [DEFEAT]:
            play.outcome = "defeat"
            # The twentieth hit shows only once the box is closed.
            expect(player_hits == 19, "defeat box with %d hits showing", player_hits)
        else:
            raise SessionError("game-over box reads %r" % lines)
        self.nothing_behind_box()
        self.same_as_screen(play, self.enemy, self.player, cover=play.session.frame_rect(box))

    def after_game_over(self, play):
        enemy, player = self.read_seas()
        if play.outcome == "defeat":
            expect(sum(1 for t in player.values() if t == "X") == 20, "defeat: 20 hits after the box")
            expect(self.game.label3_text() == self.label3, "Label3 changed at the defeat")
        expect(not self.game.grid_enabled("enemy") and not self.game.grid_enabled("player"),
               "game over: both seas still take input")
        self.same_as_screen(play, enemy, player)

    def new_game(self, play):
        wait_for(lambda: self.game.status() == ["", PLACE_SHIPS], "status after a new game")
        enemy, player = self.read_seas()
        expect(not any(enemy.values()) and not any(player.values()), "seas not empty after a new game")
        expect(self.game.label3_text() == "", "Label3 not cleared by a new game")
        expect(self.game.indicators() == {}, "indicators shown after a new game")
        expect(self.game.grid_enabled("player") and not self.game.grid_enabled("enemy"),
               "new game: only the player's sea takes input")

    def about(self, play, window):
        about = self.game.window("О программе")
        labels = texts(about)
        expect(labels[:1] == ["Залпонос"] and len(labels) == 5 and all(labels), "About reads %r", labels)
        ok = self.game.button(about, "OK")
        expect(extents(ok).centre() == L.button_centre(play.session.client_rect(window), L.ABOUT_OK,
                                                       play.scale), "About OK at %r", extents(ok))
        self.game.out_of_reach_check(NEVER_VISIBLE)

    def rules(self, play, window):
        rules = self.game.window("Правила игры")
        text = "\n".join(texts(rules))
        for line in ("<- Залпонос ->", "Правила игры", "Игра предназначена для детей от 3 до 32 лет",
                     "выделите левой кнопкой мыши необходимый диапазон,",
                     "того ранит или убит корабль."):
            expect(line in text, "the rules text lacks %r", line)
        button = self.game.button(rules, "Всё ясно %-)")
        expect(extents(button).centre() == L.button_centre(play.session.client_rect(window), L.RULES_OK,
                                                           play.scale), "Rules button at %r", extents(button))
        self.game.out_of_reach_check(NEVER_VISIBLE)


def main():
    args = parse_command_line(__doc__)
    started = time.monotonic()
    checks = AccessibilityChecks()
    with XSession(args.output, accessibility=True) as session:
        os.environ.update({k: v for k, v in session.env.items()
                           if k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        global AccessibleGame, ANNOUNCEMENTS, extents, sunk_ships, texts, wait_for
        global cell_spoken, cell_heard, labelled, LAST_SHOT, PANEL_LABELS
        try:
            from accessible_game import (ANNOUNCEMENTS, LAST_SHOT, PANEL_LABELS, AccessibleGame, cell_heard,
                                         cell_spoken, extents, labelled, sunk_ships, texts, wait_for)
        except ImportError as error:  # python3-pyatspi belongs to Debian's own python3
            sys.exit("cannot read AT-SPI: %s (install python3-pyatspi; run with /usr/bin/python3)"
                     % error)
        print("X display %s, AT-SPI on %s" % (session.display, session.env["DBUS_SESSION_BUS_ADDRESS"]),
              flush=True)
        ANNOUNCEMENTS.listen()
        play = GamePlay(session, args.executable, args.output, checks, log=lambda t: print(t, flush=True))
        play.run()
    print("passed: %d shots checked, %d cell readings compared with the screen, %d announcements"
          " heard, %s, %.1f s" % (checks.checked_shots, checks.checked_cells, checks.checked_events,
                                  play.outcome, time.monotonic() - started))


if __name__ == "__main__":
    main()
