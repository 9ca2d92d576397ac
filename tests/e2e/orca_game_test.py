#!/usr/bin/python3
"""A whole game by ear: Orca, the desktop's screen reader, listens to the real
program on a private X server, D-Bus session and accessibility bus; the game
is played by keys alone, and what Orca says is read back from its log.

The clock is frozen (libfaketime), so the computer lays out the same fleet
and answers the same way every run. The test places a fleet with a refusal
of each kind, then sinks the enemy fleet with two misses on the way, and
checks for every shot that Orca said the player's cell and result and then
the computer's cell and result, in that order, each within a second of the
key press; that no enemy ship cell was ever spoken as anything but open water
before it was hit; and what the keys of our own (F5 to F8) say. It goes on
past the end: the last exchange and the end of the game heard once the box
has gone, the keys still answering, About opened and closed, then a second
game whose placement and battle open with no news of the first. It listens
for the game's words in the language the program speaks under the test's
environment (game_texts).

    orca_game_test.py --executable build/src/zalponos --output build/tests/a11y_orca
"""
import os
import re
import sys
import time

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle_layout as L  # noqa: E402
from game_play import parse_command_line  # noqa: E402
from game_texts import (ABOUT_TITLE, CELL_DAMAGED, CELL_MISS, CELL_SUNK, CELL_UNKNOWN, COLUMN_LETTERS,  # noqa: E402
                        FLEETS_PLACED, KIND_COMPLETE, LANGUAGE, PLACE_SHIPS, SEA_NAMES, SHIPS, VICTORY,
                        WRONG_POSITION)
from screen_reader import ScreenReader, seconds_of_day  # noqa: E402
from xsession import PATIENCE, XSession, expect  # noqa: E402

FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
# The time of day the program reads for its random draws: 10:00:00.000 UTC.
FROZEN = "2026-01-01 10:00:00"
# The fleet the computer lays out at that reading (recorded from the game):
# (first column, first row, last column, last row).
ENEMY_FLEET = [
    (3, 2, 3, 5), (5, 5, 7, 5), (7, 1, 7, 3), (9, 6, 10, 6), (5, 2, 5, 3),
    (9, 4, 10, 4), (9, 1, 9, 1), (5, 8, 5, 8), (8, 9, 8, 9), (1, 6, 1, 6),
]
# The player's fleet, along rows for short ways by the arrows.
FLEET = [
    (1, 1, 4, 1), (6, 1, 8, 1), (1, 3, 3, 3), (5, 3, 6, 3), (8, 3, 9, 3),
    (1, 5, 2, 5), (4, 5, 4, 5), (6, 5, 6, 5), (8, 5, 8, 5), (10, 5, 10, 5),
]
# Misses first, then every enemy ship cell row by row.
MISSES = [(1, 1), (2, 1)]
# Everything said of one shot must come this soon after its key.
PROMPT = 1.0
# The short form, in characters Orca speaks: an arrow says the one cell it
# comes to ("Д3, попадание, убит 2-трубный."), and a return from a box the
# window, the sea and the current cell, whatever news follows the cell.
ARROW_MOST = 40
# About's first credit line, which Orca reads when About opens.
ABOUT_CREDIT = "Student project, group PI-21" if LANGUAGE == "en" else "Курсовая работа, группа ПИ-21"
# The braille display's width.
BRAILLE_CELLS = 32
RETURN_MOST = 110

# The game's sentences this test waits for, in the language the program
# speaks under this environment.
SAID = {
    "ru": {
        "placed": "Поставлен %s на %s.",
        "block": "Не поставлен, блок клеток не корабль.",
        "long": "Не поставлен, корабль длиннее четырёх клеток.",
        "kind": "Не поставлен, все четырёхтрубные уже поставлены.",
        "touching": "Не поставлен, корабль стоит на другом или касается его.",
        "to place": "Осталось поставить трёхтрубных 2, двухтрубных 3, однотрубных 4.",
        "won": "Победа.",
        "you sank": "Вы убили %s.",
        "answer": r"Ответ ([%s]\d+), (ранен|убит|мимо)\.",
        "miss": "мимо",
        "enemy fleet": "У противника",
        "your fleet": "У вас на плаву четырёхтрубных 1",
        "enemy fleet sunk": "У противника ничего.",
        "your shot": "Ваш выстрел ",
        "enemy shots": "Выстрелов противника ",
        "over": "Игра окончена.",
        "menu": "Меню",
        "ship word": "трубн",
        "old news": r"Поставлен|Не поставлен|Вы убили|Ответ|Победа|Игра окончена",
    },
    "en": {
        "placed": "Placed a %s on %s.",
        "block": "Not placed, a block of cells is no ship.",
        "long": "Not placed, the ship is longer than four cells.",
        "kind": "Not placed, all four cell ships are placed already.",
        "touching": "Not placed, it overlaps or touches another ship.",
        "to place": "Still to place 2 three cell ships, 3 two cell ships, 4 one cell ships.",
        "won": "You won.",
        "you sank": "You sank a %s.",
        "answer": r"Enemy ([%s]\d+), (hit|sunk|miss)\.",
        "miss": "miss",
        "enemy fleet": "The enemy has",
        "your fleet": "You have 1 four cell ship",
        "enemy fleet sunk": "The enemy has nothing.",
        "your shot": "Your shot ",
        "enemy shots": "Enemy shots ",
        "over": "Game over.",
        "menu": "Game",
        "ship word": "cell ship",
        "old news": r"Placed a|Not placed|You sank|Enemy [A-J]|You won|Game over",
    },
}[LANGUAGE]

# A cell as spoken, with the news it may carry after it.
CELL_SPOKEN = re.compile(r"^([%s])(\d+), ([^.]+)\." % COLUMN_LETTERS)
# Orca 43 names a table cell's column header first when the column changes;
# the seas' cells are items, read alone, so none is said: stripped if it were.
HEADER_SAID = re.compile(r"^\S+ column header ")
ANSWER = re.compile(SAID["answer"] % COLUMN_LETTERS)
# Words of the first game that the second must not hear before its own news.
OLD_NEWS = re.compile(SAID["old news"])


def name(cell):
    return L.cell_name(cell)


def cell_said(text):
    """An utterance from the cell on: without the column header Orca may say first."""
    return HEADER_SAID.sub("", text)


def says_cell(prefix):
    return lambda heard: any(cell_said(u.text).startswith(prefix) for u in heard)


def cells_of(ships):
    return [cell for ship in ships for cell in L.ship_cells(ship)]


class EarGame:
    def __init__(self, session, reader, executable, output):
        self.session = session
        self.reader = reader
        self.executable = executable
        self.output = output
        self.current = (1, 1)
        self.transcript = []  # (what was pressed, what was said)
        self.started = time.monotonic()
        self.battle_from = None  # where the battle's utterances begin
        self.hit_at = {}  # enemy cell -> index of the utterance of its hit

    def log(self, text):
        print("[%6.2f s] %s" % (time.monotonic() - self.started, text), flush=True)

    # ---- keys and what they bring ----------------------------------------

    def press(self, key, until, what):
        """Presses a key; waits until condition(utterances since) holds;
        returns (utterances, the moment of the press)."""
        mark = self.reader.mark()
        at = seconds_of_day()
        self.session.key(key)
        said = self.reader.wait_for(mark, lambda heard: until(heard) and heard, what)
        self.transcript.append((key, said))
        return said, at

    def said(self, text):
        return lambda heard: any(u.text == text for u in heard)

    def saying(self, part):
        return lambda heard: any(part in u.text for u in heard)

    def at_sea(self, sea, cell=CELL_SPOKEN.match):
        """A return to a sea: its name and then a cell, so that the press's
        record, which the short form checks, ends with the cell."""
        return lambda heard: self.said(SEA_NAMES[sea] + ".")(heard) and any(cell(u.text) for u in heard)

    def move_to(self, cell, extend=False):
        """The arrows to a cell, each move heard as the cell's name."""
        while self.current != cell:
            col, row = self.current
            if col != cell[0]:
                key, step = ("Right", (col + 1, row)) if cell[0] > col else ("Left", (col - 1, row))
            else:
                key, step = ("Down", (col, row + 1)) if cell[1] > row else ("Up", (col, row - 1))
            prefix = name(step) + ", "
            self.press(("shift+" if extend else "") + key,
                       says_cell(prefix),
                       "the move to %s" % name(step))
            self.current = step

    def select(self, run):
        self.move_to(run[:2])
        self.move_to(run[2:], extend=True)

    # ---- the game -------------------------------------------------------

    def run(self):
        env = {"LD_PRELOAD": FAKETIME, "FAKETIME": FROZEN, "FAKETIME_DONT_FAKE_MONOTONIC": "1",
               "TZ": "UTC",
               # The sanitizers' runtime would refuse a library loaded before it.
               "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
        self.process = self.session.launch([self.executable], env=env)
        mark = self.reader.mark()
        self.reader.wait_for(mark, lambda heard: any("frame" in u.text for u in heard),
                             "the splash", timeout=4 * PATIENCE)
        self.press("Return", self.saying(PLACE_SHIPS + "."), "the placement prompt")
        self.press("Return", self.at_sea("player"), "the player's sea and its cell")
        self.log("placement")
        self.placement()
        self.log("battle")
        self.battle()
        self.log("victory")
        self.after_the_game()
        self.log("second game")
        self.second_game()

    def placement(self, first_game=True):
        for index, ship in enumerate(FLEET):
            self.select(ship)
            cells = ", ".join(name(c) for c in L.ship_cells(ship))
            placed = SAID["placed"] % (SHIPS[L.ship_length(ship) - 1], cells)
            if index == len(FLEET) - 1:
                # The box comes at once and speaks for the last ship.
                self.press("Return", self.saying(FLEETS_PLACED),
                           "the start of the battle")
                break
            self.press("Return", self.saying(placed), "ship %d placed" % (index + 1))
            if index == 0 and first_game:
                self.refusals()

    def refusals(self):
        """A refusal of each kind, heard with its reason."""
        # A block of cells and a run of five: refused without a box.
        self.select((6, 6, 7, 7))
        self.press("Return", self.saying(SAID["block"]), "a block refused")
        self.select((1, 8, 5, 8))
        self.press("Return", self.saying(SAID["long"]), "a long run refused")
        # A second four-deck ship, and a run touching the first one: their
        # boxes, then the reason at the sea.
        self.select((6, 9, 9, 9))
        self.press("Return", self.saying(KIND_COMPLETE), "a fifth kind refused")
        # F1 in the box: its text and how to answer it, heard and brailled.
        again = KIND_COMPLETE + " Enter, OK."
        self.press("F1", self.saying(again), "the box's text again")
        expect(any(again in line for line in self.reader.brailled()), "braille never showed %r", again)
        self.back_from_box(SAID["kind"])
        self.select((5, 2, 6, 2))
        self.press("Return", self.saying(WRONG_POSITION), "a touching run refused")
        self.back_from_box(SAID["touching"])
        # F6 repeats the last news spoken at the sea; F5 tells what is left to place.
        self.press("F6", self.saying(SAID["touching"]), "the news repeated")
        self.press("F5", self.saying(SAID["to place"]), "the ships left to place")

    def back_from_box(self, reason):
        self.press("Return", self.saying(reason), "the reason at the sea after the box")

    def battle(self):
        said, _ = self.press("Return", self.at_sea("enemy"), "the enemy's sea and its cell")
        self.current = (1, 1)
        self.battle_from = len(self.reader.heard) - len(said)
        enemy = set(cells_of(ENEMY_FLEET))
        targets = MISSES + sorted(enemy, key=lambda c: (c[1], c[0]))
        ours = set(cells_of(FLEET))
        sunk = set()
        for number, cell in enumerate(targets, 1):
            self.move_to(cell)
            last = number == len(targets)
            hit = cell in enemy
            ship = next((s for s in ENEMY_FLEET if cell in L.ship_cells(s)), None)
            sinks = hit and all(c in sunk or c == cell for c in L.ship_cells(ship))
            # The cell fired at says a sinking alone: its news names the ship.
            words = CELL_SUNK if sinks else CELL_DAMAGED if hit else CELL_MISS
            mine = "%s, %s." % (name(cell), words)
            if last:
                # The victory box comes at once; the last shot is told when it has gone.
                self.hit_at[cell] = len(self.reader.heard)
                said, at = self.press("Return", self.saying(VICTORY), "the victory")
                box = next(u for u in said if VICTORY in u.text)
                expect(box.at - at <= PROMPT, "the victory box came %.2f s after the key", box.at - at)
                said, _ = self.press("Return", self.saying(SAID["won"]), "the end told")
                texts = [u.text for u in said]
                expect(any(cell_said(t).startswith(mine) for t in texts), "the last shot %r unheard after the box: %r",
                       mine, texts)
                expect(any(SAID["won"] + " " + SAID["you sank"] % SHIPS[L.ship_length(ship) - 1] in t for t in texts),
                       "the last sinking: %r", texts)
                break
            until = lambda heard: any(ANSWER.search(u.text) for u in heard)
            said, at = self.press("Return", until, "the exchange at %s" % name(cell))
            texts = [u.text for u in said]
            # The cell and its result, then the news, in one utterance or more.
            first = next((i for i, t in enumerate(texts) if cell_said(t).startswith(mine)), None)
            expect(first is not None, "shot %d at %s: %r unheard in %r", number, name(cell), mine, texts)
            expect(said[first].at - at <= PROMPT, "shot %d: %r came %.2f s after the key",
                   number, mine, said[first].at - at)
            if hit:
                self.hit_at[cell] = len(self.reader.heard) - len(said) + first
                sunk.add(cell)
            if sinks:
                kill = SAID["you sank"] % SHIPS[L.ship_length(ship) - 1]
                expect(any(kill in t for t in texts[first:]), "shot %d: no %r in %r",
                       number, kill, texts)
            answer = next(i for i, t in enumerate(texts) if ANSWER.search(t))
            expect(answer >= first, "shot %d: the computer's answer came first: %r", number, texts)
            expect(said[answer].at - at <= PROMPT, "shot %d: the answer came %.2f s after the key",
                   number, said[answer].at - at)
            where, result = ANSWER.search(texts[answer]).groups()
            target = (COLUMN_LETTERS.index(where[0]) + 1, int(where[1:]))
            expect((result != SAID["miss"]) == (target in ours), "the computer's shot at %s: %r",
                   where, result)
            if number == 5:
                self.fleets_and_repeat(texts[answer], sunk)
        self.check_no_leak(enemy)

    def fleets_and_repeat(self, answer, sunk):
        said, _ = self.press("F5", self.saying(SAID["enemy fleet"]), "the fleets")
        fleets = [u.text for u in said if SAID["enemy fleet"] in u.text][0]
        expect(SAID["your fleet"] in fleets, "fleets: %r", fleets)
        said, _ = self.press("F6", self.saying(SAID["your shot"]), "the last exchange repeated")
        again = [u.text for u in said if SAID["your shot"] in u.text][0]
        tail = answer[ANSWER.search(answer).start():]
        expect(again.endswith(tail), "F6 said %r, the exchange ended %r", again, tail)

    def check_no_leak(self, enemy):
        """From the start of the battle on, every cell of the enemy's sea
        spoken before its hit was open water: the hidden fleet is never heard."""
        for index, u in enumerate(self.reader.heard[self.battle_from:], self.battle_from):
            spoken = CELL_SPOKEN.match(cell_said(u.text))
            if not spoken:
                continue
            cell = (COLUMN_LETTERS.index(spoken.group(1)) + 1, int(spoken.group(2)))
            words = spoken.group(3)
            expect(SAID["ship word"] not in words or words.startswith(CELL_SUNK), "a ship afloat named on the enemy's sea: %r", u.text)
            if cell in enemy and index < self.hit_at.get(cell, len(self.reader.heard)):
                expect(words == CELL_UNKNOWN, "enemy ship cell %s heard as %r before its hit",
                       name(cell), u.text)

    def after_the_game(self):
        """The keys still answer after the end box, About is read, and the
        keyboard comes home when it closes."""
        self.press("F5", self.saying(SAID["enemy fleet sunk"]), "the fleets after the game")
        col, row = self.current
        left = name((col - 1, row)) + ", "
        self.press("Left", says_cell(left), "a move after the game")
        self.current = (col - 1, row)
        self.press("F8", self.saying(SAID["enemy shots"]), "the computer's shots")
        self.press("F1", self.saying(SAID["over"]), "the keys after the game")
        # «Справка», «О программе»; its button closes it, and the battle
        # window's prompt comes at its activation.
        self.press("F10", self.saying(SAID["menu"]), "the menu bar")
        for key in ("Right", "Down"):
            self.session.key(key)
        # About is read as it opens, its credit lines with its title.
        self.press("Return", self.saying(ABOUT_TITLE + " dialog " + ABOUT_CREDIT), "About read on arrival")
        self.press("Return", self.saying(PLACE_SHIPS + "."), "the prompt after About")
        here = name(self.current) + ", "
        self.press("Return", says_cell(here), "the keyboard home")
        self.press("F6", self.saying(SAID["won"]), "the last news again")
        # Braille showed the news too, the computer's answers among them,
        # each whole on the first 32 cells of the display, which begin at
        # the cell: the player's result, then the answer's cell and result.
        answers = [line for line in self.reader.brailled() if ANSWER.search(line)]
        expect(len(answers) >= 10, "%d braille lines carry the computer's answer", len(answers))
        exchanges = 0
        for line in answers:
            cell = line.split(" table ", 1)[-1]
            spoken = CELL_SPOKEN.match(cell)
            if not (spoken and ANSWER.match(cell[spoken.end():].lstrip())):
                continue  # the answer repeated after other news (F6)
            exchanges += 1
            shown = cell[:BRAILLE_CELLS]
            expect(ANSWER.search(shown), "braille showed %r of %r", shown, line)
        expect(exchanges >= 10, "%d braille lines of an exchange", exchanges)

    def second_game(self):
        """«Новая игра»: the placement and the battle open with nothing of
        the first game, the enemy's sea at А1."""
        mark = self.reader.mark()
        self.press("F10", self.saying(SAID["menu"]), "the menu bar")
        self.session.key("Down")
        self.press("Return", self.said(SEA_NAMES["player"] + "."), "the player's sea in the second game")
        self.reader.quiet()
        opened = [u.text for u in self.reader.since(mark)]
        expect(not any(OLD_NEWS.search(t) for t in opened), "the second game opened with %r", opened)
        # The sea keeps its last selection, the tenth ship: its cell is current.
        self.current = FLEET[-1][2:]
        self.placement(first_game=False)
        mark = self.reader.mark()
        first = "%s1, %s" % (COLUMN_LETTERS[0], CELL_UNKNOWN)
        self.press("Return", self.at_sea("enemy", lambda text: cell_said(text).startswith(first)),
                   "the enemy's sea and A1 in the second game")
        self.reader.quiet()
        opened = [u.text for u in self.reader.since(mark)]
        expect(not any(OLD_NEWS.search(t) for t in opened), "the second battle opened with %r", opened)

    def check_short_form(self):
        """Each arrow said one cell; each return from a box, the window, the
        sea and the cell. Returns the figures: the characters of each."""
        arrows, returns = [], []
        for key, said in self.transcript:
            texts = [u.text for u in said]
            if key in ("Left", "Right", "Up", "Down"):
                expect(len(texts) == 1 and CELL_SPOKEN.match(texts[0]),
                       "%s said more than its cell: %r", key, texts)
                arrows.append(len(texts[0]))
                continue
            # A return from a box to a sea, from the window on: what comes
            # before it is the box's, and the news after the cell the game's.
            window = next((i for i, t in enumerate(texts) if t.endswith(" frame.")), None)
            if window is not None and any(t == SEA_NAMES[sea] + "." for t in texts for sea in SEA_NAMES):
                texts = texts[window:]
                cell = next((CELL_SPOKEN.match(t) for t in texts if CELL_SPOKEN.match(t)), None)
                expect(cell is not None, "a return from a box without its cell: %r", texts)
                returns.append(sum(len(t) for t in texts if not CELL_SPOKEN.match(t)) + len(cell.group(0)))
        expect(arrows and max(arrows) <= ARROW_MOST, "an arrow said %d characters", max(arrows or [0]))
        expect(returns and max(returns) <= RETURN_MOST, "a return from a box said %d characters",
               max(returns or [0]))
        return arrows, returns

    def write_transcript(self):
        path = os.path.join(self.output, "transcript.txt")
        with open(path, "w", encoding="utf-8") as out:
            for key, said in self.transcript:
                out.write("%s\n" % key)
                for u in said:
                    out.write("    %s\n" % u.text)
        return path


def main():
    args = parse_command_line(__doc__)
    started = time.monotonic()
    with XSession(args.output, accessibility=True) as session:
        print("X display %s" % session.display, flush=True)
        reader = ScreenReader(session, args.output).start()
        game = EarGame(session, reader, args.executable, args.output)
        try:
            game.run()
            arrows, returns = game.check_short_form()
            print("short form: %d arrows, at most %d characters (median %d); %d returns from a box, "
                  "at most %d characters" % (len(arrows), max(arrows), sorted(arrows)[len(arrows) // 2],
                                             len(returns), max(returns)), flush=True)
        finally:
            print("transcript: %s" % game.write_transcript(), flush=True)
    print("passed: %d key presses, %d utterances, %.1f s"
          % (len(game.transcript), len(reader.heard), time.monotonic() - started))


if __name__ == "__main__":
    main()
