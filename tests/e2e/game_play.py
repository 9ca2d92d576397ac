"""One whole session of the real program, played through X input only: the
splash, the placement prompt, the fleet with one refused run, the battle to
its end, a new game, About and Rules, and "Выход". What a player sees is
checked from window titles and from the pixels of the screen; an observer
(the accessibility test) may check more at every step."""
import argparse
import os
import random
import time

import battle_layout as L
from xsession import PATIENCE, Rect, SessionError, wait_until

from game_texts import ABOUT_TITLE, BATTLE_TITLE, CONFIRM_TITLE, RULES_TITLE, SPLASH_TITLE, WARNING_TITLE


def application_title(executable):
    """The caption of the program's plain boxes: its file name up to the
    first dot, every letter after the first in lower case."""
    name = os.path.basename(executable).split(".")[0]
    return name[:1] + name[1:].lower()


def parse_command_line(description):
    """--executable and --output of a test script; the output directory is
    made if it is missing."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--executable", required=True)
    parser.add_argument("--output", required=True, help="directory for screenshots and logs")
    parser.add_argument("--desktop-entry", help="the program's desktop entry, to match its windows' class")
    parser.add_argument("--wayland", action="store_true",
                        help="play in a Wayland session (weston with Xwayland) instead of on Xvfb")
    args = parser.parse_args()
    os.makedirs(args.output, exist_ok=True)
    return args


def box_ok_centre(box):
    """A point on the OK button of a message box: in its bottom right
    corner, 80 x 24 with an 11-pixel margin at 96 dpi (the Qt message box on
    this desktop), a little larger at higher densities."""
    return (box.x + box.width - 11 - 40, box.y + box.height - 11 - 12)


class Observer:
    """Called at every step a player would notice; does nothing here."""

    def before(self, play, action): pass
    def splash(self, play, window): pass
    def prompt(self, play, box, reason): pass
    def prompt_closed(self, play, reason): pass
    def ship_placed(self, play, index, ship): pass
    def refused(self, play, box, run): pass
    def battle_started(self, play, box): pass
    def battle_on(self, play): pass
    def question(self, play, box): pass
    def question_refused(self, play): pass
    def shot(self, play, number, cell, game_over_box): pass
    def game_over(self, play, box): pass
    def after_game_over(self, play): pass
    def new_game(self, play): pass
    def about(self, play, window): pass
    def rules(self, play, window): pass


class GamePlay:
    def __init__(self, session, executable, shots_dir, observer=None, log=print):
        self.session = session
        self.executable = executable
        self.shots_dir = shots_dir
        self.observer = observer or Observer()
        self.log = log
        self.box_title = application_title(executable)
        self.process = None
        self.layout = None
        self.battle = None
        self.shots = 0
        self.outcome = None  # "victory" or "defeat", when an observer can read the box
        self.started = time.monotonic()

    # ---- helpers ----------------------------------------------------------

    @property
    def pid(self):
        return self.process.pid

    def step(self, text):
        self.log("[%6.2f s] %s" % (time.monotonic() - self.started, text))

    def shot_path(self, name):
        return os.path.join(self.shots_dir, name)

    def expect_client_size(self, rect, design_size, what):
        if (rect.width, rect.height) != (round(design_size[0] * self.scale),
                                         round(design_size[1] * self.scale)):
            raise SessionError("%s client area %r" % (what, rect))

    def screenshot(self, name, rect=None):
        return self.session.screenshot(self.shot_path(name), rect)

    def wait_window(self, title, timeout=PATIENCE):
        self.alive()
        return self.session.wait_window(self.pid, title, timeout)

    def alive(self):
        if self.process.poll() is not None:
            raise SessionError("the program ended with code %d" % self.process.returncode)

    def visible_titles(self):
        return sorted(self.session.windows(self.pid).values())

    def expect_no_box(self, seconds=0.4):
        """No box comes up (a box closing is no activation of the window)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            titles = self.visible_titles()
            for title in (CONFIRM_TITLE, WARNING_TITLE, self.box_title):
                if title in titles:
                    raise SessionError("unexpected box %r; windows: %r" % (title, titles))
            time.sleep(0.05)

    def close_box(self, wid, by_key=False):
        # Where the box stands once it has stopped moving, not where it
        # first showed.
        rect = self.session.settled_rect(wid)
        if by_key:
            # The OK button holds the focus.
            self.session.key("Return")
            done = "pressed Return"
        else:
            self.session.click(box_ok_centre(rect))
            done = "clicked %d,%d" % box_ok_centre(rect)
        try:
            self.session.wait_window_gone(self.pid, wid)
        except SessionError as error:
            # Whether the input missed the box or the box ignored it.
            raise SessionError("%s; %s with the box at %r, the keyboard's focus now on %s"
                               % (error, done, rect, self.session.focus_report())) from None

    def grids_image(self):
        """One picture of both seas and of Label3 below them."""
        enemy = self.layout.grid_rect("enemy")
        player = self.layout.grid_rect("player")
        label = self.label3_rect()
        right = max(player.x + player.width, label.x + label.width)
        return self.session.grab(Rect(enemy.x, enemy.y, right - enemy.x,
                                      label.y + label.height - enemy.y))

    def cell_inside(self, grid, cell):
        """A sea cell less its edges, where only its text draws."""
        r = self.layout.cell_rect(grid, *cell)
        return Rect(r.x + 3, r.y + 3, r.width - 6, r.height - 6)

    def marked(self, image, grid, cell):
        """Whether a sea cell shows a text (a digit, "X" or "*")."""
        return image.dark_pixels(self.cell_inside(grid, cell)) >= 4

    def marks(self, image, grid):
        return {(c, r) for c in range(1, 11) for r in range(1, 11) if self.marked(image, grid, (c, r))}

    def looks(self, image, grid):
        """The pixels of every sea cell, to see which ones change."""
        return {(c, r): image.reds(self.cell_inside(grid, (c, r)))
                for c in range(1, 11) for r in range(1, 11)}

    def label3_rect(self):
        x, y = self.layout.label3_point()
        return Rect(x, y, self.layout.scaled(60), self.layout.scaled(15))

    def label3_look(self, image):
        return image.reds(self.label3_rect())

    def box_up(self):
        return bool(self.session.find_windows(self.pid, self.box_title))

    def cells_outside(self, grid, cells, cover):
        """The cells that a window (a box) does not cover."""
        def clear(cell):
            r = self.layout.cell_rect(grid, *cell)
            return (r.x + r.width <= cover.x or r.x >= cover.x + cover.width
                    or r.y + r.height <= cover.y or r.y >= cover.y + cover.height)
        return {cell for cell in cells if clear(cell)}

    def settled_rect(self, wid):
        """A new window's client area once the window manager has placed it."""
        return self.session.settled_rect(wid)

    def frame(self):
        return self.session.frame_rect(self.battle)

    def wait_painted(self, wid, button):
        """A window has painted once its button's caption shows; its place is
        read again at every look, so that the wait follows a window that
        moves."""
        watched = [None]

        def caption_shows():
            watched[0] = self.session.client_rect(wid)
            face = L.button_rect(watched[0], button, self.scale)
            area = Rect(face.x + 4, face.y + 4, face.width - 8, face.height - 8)
            return self.session.grab(area).dark_pixels(area) >= 10
        wait_until(caption_shows, PATIENCE, "a window to paint",
                   seen=lambda: self.watched_report(watched[0], wid))

    def watched_report(self, rect, wid):
        """The place a wait watched and where the window is now."""
        return "watched the window at %r; it is now at %s" % (rect, self.session.rect_now(wid))

    # ---- menu -------------------------------------------------------------

    def menu_titles(self):
        """The menu bar's titles, found as runs of dark pixels: their centres
        from left to right."""
        bar = self.layout.menu_bar()
        image = self.session.grab(bar)
        columns = [any(sum(image.pixel(x, y)) < 330 for y in range(bar.y + 3, bar.y + bar.height - 3))
                   for x in range(bar.x, bar.x + bar.width)]
        runs = []
        start = None
        gap = 0
        for i, dark in enumerate(columns + [False] * 12):
            if dark:
                if start is None:
                    start = i
                gap = 0
                end = i
            elif start is not None:
                gap += 1
                if gap >= 8:
                    runs.append((bar.x + (start + end) // 2, bar.y + bar.height // 2))
                    start = None
        return runs

    def choose(self, title_index, item_index, item_count):
        """Opens a drop-down menu with the mouse and clicks one of its items."""
        before = set(self.session.windows(self.pid))
        titles = self.menu_titles()
        if len(titles) != 2:
            raise SessionError("expected two menu titles, found %d" % len(titles))
        self.session.click(titles[title_index])
        popup = wait_until(lambda: [w for w in self.session.windows(self.pid) if w not in before],
                           PATIENCE, "the drop-down menu", seen=lambda: self.session.window_report(self.pid))[0]
        rect = self.settled_rect(popup)
        self.session.click((rect.x + rect.width // 2,
                            rect.y + rect.height * (2 * item_index + 1) // (2 * item_count)))
        self.session.wait_window_gone(self.pid, popup)

    # ---- the session ------------------------------------------------------

    def run(self):
        """The whole session; on a failure, the screen as it was and the end
        of the program's output are left for the reader."""
        try:
            self.play()
        except BaseException:
            self.report_failure()
            raise

    def report_failure(self):
        if self.process is not None and self.process.poll() is None:
            self.log("screen at the failure: %s" % self.screenshot("failure.png"))
        log = self.shot_path("e2e-game.log")
        if os.path.exists(log):
            with open(log, errors="replace") as lines:
                self.log("the program's output:\n" + "".join(lines.readlines()[-30:]))

    def play(self):
        L.check_fleet(L.FLEET)
        self.process = self.session.launch([self.executable])
        self.splash()
        self.placement()
        self.fight()
        self.new_game()
        self.about()
        self.rules()
        self.exit()

    def splash(self):
        wid = self.wait_window(SPLASH_TITLE, 2 * PATIENCE)  # the first start loads Qt
        self.step("splash shown")
        titles = self.visible_titles()
        if titles != [SPLASH_TITLE]:
            raise SessionError("at start-up only the splash should show, not %r" % titles)
        rect = self.settled_rect(wid)
        self.scale = rect.width / L.SPLASH_SIZE[0]
        self.expect_client_size(rect, L.SPLASH_SIZE, "splash")
        watched = [rect]

        # Painted once the yellow "OK" stands on the photograph, wherever
        # the window is at the look.
        def painted():
            watched[0] = self.session.client_rect(wid)
            image = self.session.grab(L.button_rect(watched[0], L.SPLASH_OK, self.scale))
            area = image.rect
            return any(r > 200 and g > 200 and b < 90 for r, g, b in
                       (image.pixel(px, py) for px in range(area.x, area.x + area.width)
                        for py in range(area.y, area.y + area.height)))
        wait_until(painted, PATIENCE, "the splash to paint its OK",
                   seen=lambda: self.watched_report(watched[0], wid))
        rect = self.session.client_rect(wid)
        self.screenshot("splash.png", rect)
        self.observer.splash(self, wid)
        self.session.click(L.button_centre(self.session.client_rect(wid), L.SPLASH_OK, self.scale))
        self.session.wait_window_gone(self.pid, wid)
        self.battle = self.wait_window(BATTLE_TITLE)
        self.layout = L.BattleLayout(self.settled_rect(self.battle), self.scale)
        client = self.layout.client
        self.expect_client_size(client, L.CLIENT_SIZE, "battle window")
        if not 10 <= self.layout.menu_height <= 40:
            raise SessionError("menu bar %d pixels high" % self.layout.menu_height)
        self.step("battle window shown at %r, menu bar %d px" % (client, self.layout.menu_height))

    def placement(self):
        prompt = self.wait_window(CONFIRM_TITLE)
        self.step("placement prompt")
        if SPLASH_TITLE in self.visible_titles():
            raise SessionError("the splash came back")
        # Both seas drawn: the column letters show (the box may hide some of
        # the row numbers).
        headers = [(c, 0) for c in range(1, 11)]

        def headers_drawn():
            image = self.grids_image()
            return all(self.marked(image, grid, cell) for grid in ("enemy", "player") for cell in headers)
        wait_until(headers_drawn, PATIENCE, "the seas' headers",
                   seen=lambda: self.watched_report(self.layout.window, self.battle))
        self.screenshot("placement-prompt.png", self.frame())
        self.observer.prompt(self, prompt, "first showing")
        self.close_box(prompt)
        self.expect_no_box()
        self.observer.prompt_closed(self, "first showing")
        image = self.grids_image()
        for grid in ("enemy", "player"):
            if self.marks(image, grid):
                raise SessionError("a new game's %s sea is not empty" % grid)

        placed = set()
        for index, ship in enumerate(L.FLEET):
            first = self.layout.cell_centre("player", ship[0], ship[1])
            last = self.layout.cell_centre("player", ship[2], ship[3])
            self.observer.before(self, "ship %d" % (index + 1))
            self.session.drag(first, last)
            if index == len(L.FLEET) - 1:
                # The last run selected, not yet confirmed.
                self.screenshot("placement.png", self.frame())
            self.session.click(last, 3)
            placed |= set(L.ship_cells(ship))
            if index < len(L.FLEET) - 1:
                wait_until(lambda: self.marks(self.grids_image(), "player") == placed, PATIENCE,
                           "ship %d on the player's sea" % (index + 1))
                self.step("ship %d placed: %s-%s" % (index + 1, L.cell_name(ship[:2]), L.cell_name(ship[2:])))
                self.observer.ship_placed(self, index, ship)
            if index == 0:
                self.refused_run(placed)
        box = self.wait_window(self.box_title)
        self.step("start-of-battle box")

        def fleet_shows():
            cover = self.session.frame_rect(box)
            return (self.cells_outside("player", self.marks(self.grids_image(), "player"), cover)
                    == self.cells_outside("player", placed, cover))
        wait_until(fleet_shows, PATIENCE, "the whole fleet")
        self.screenshot("battle-start.png", self.frame())
        self.observer.ship_placed(self, len(L.FLEET) - 1, L.FLEET[-1])
        self.observer.battle_started(self, box)
        self.close_box(box, by_key=True)
        self.expect_no_box()
        self.observer.battle_on(self)

    def refused_run(self, placed):
        run = L.TOUCHING_RUN
        self.session.drag(self.layout.cell_centre("player", run[0], run[1]),
                          self.layout.cell_centre("player", run[2], run[3]))
        self.session.click(self.layout.cell_centre("player", run[2], run[3]), 3)
        box = self.wait_window(WARNING_TITLE)
        self.step("run %s-%s refused" % (L.cell_name(run[:2]), L.cell_name(run[2:])))
        self.screenshot("placement-refused.png", self.frame())
        self.observer.refused(self, box, run)
        self.close_box(box)
        self.expect_no_box()
        if self.marks(self.grids_image(), "player") != placed:
            raise SessionError("the refused run changed the player's sea")

    def shows_hit(self, image, cell):
        """On the enemy's sea: "X" (a hit) draws far more ink than "*"."""
        return image.dark_pixels(self.cell_inside("enemy", cell)) >= 20

    def next_target(self, image, order, hits):
        """Like a player: next to a hit first, else the next cell of a
        seeded order over the sea; never a cell that shows a mark."""
        for c, r in hits:
            for n in ((c - 1, r), (c + 1, r), (c, r - 1), (c, r + 1)):
                if 1 <= n[0] <= 10 and 1 <= n[1] <= 10 and not self.marked(image, "enemy", n):
                    return n, image
        while order:
            cell = order.pop(0)
            if not self.marked(image, "enemy", cell):
                return cell, image
        return None, image

    def fight(self):
        # Left presses mostly; a right and a middle press fire as well.
        buttons = {2: 3, 3: 2}
        order = [(c, r) for r in range(1, 11) for c in range(1, 11)]
        random.Random(1109).shuffle(order)
        hits = []
        box = None
        image = self.grids_image()
        while True:
            cell, image = self.next_target(image, order, hits)
            if cell is None:
                break
            before = self.looks(image, "player")
            label_before = self.label3_look(image)
            self.shots += 1
            self.observer.before(self, "shot %d" % self.shots)
            self.session.click(self.layout.cell_centre("enemy", *cell), buttons.get(self.shots, 1))

            # Answered: the shot shows on the enemy's sea, the computer's on
            # the player's sea, and Label3 names a new cell; or a box is up.
            def answered():
                if self.box_up():
                    return "box", None
                now = self.grids_image()
                if (self.marked(now, "enemy", cell) and self.looks(now, "player") != before
                        and self.label3_look(now) != label_before):
                    return "answered", now
                return None
            result, image = wait_until(answered, PATIENCE, "the exchange of fire at %s" % L.cell_name(cell))
            if result == "box":
                box = self.wait_window(self.box_title)
                image = self.grids_image()
            self.last_shot_hit = self.shows_hit(image, cell)
            if self.last_shot_hit:
                hits.insert(0, cell)
            self.observer.shot(self, self.shots, cell, box)
            if self.shots % 10 == 0 or box:
                self.screenshot("battle-%03d.png" % self.shots, self.frame())
            if box:
                break
            if self.shots == 5:
                image = self.new_game_refused(image)
        if box is None:
            raise SessionError("every cell fired at and the game has not ended")
        self.step("game over after %d shots" % self.shots)
        self.screenshot("game-over.png", self.frame())
        self.observer.game_over(self, box)
        self.close_box(box)
        self.expect_no_box()

        # Both seas are dead now: a press on a free cell changes nothing.
        image = self.grids_image()
        free = [(c, r) for r in range(1, 11) for c in range(1, 11)
                if not self.marked(image, "enemy", (c, r))]
        before = (self.marks(image, "enemy"), self.marks(image, "player"))
        if free:
            self.session.click(self.layout.cell_centre("enemy", *free[0]))
        self.session.click(self.layout.cell_centre("player", 5, 5), 3)
        self.expect_no_box(0.5)
        image = self.grids_image()
        if (self.marks(image, "enemy"), self.marks(image, "player")) != before:
            raise SessionError("a press after the end of the game changed a sea")
        self.observer.after_game_over(self)
        self.screenshot("game-over-after.png", self.frame())

    def new_game_refused(self, image):
        """"Новая игра" during a battle asks first; "No" (here Escape) keeps
        the battle as it was."""
        self.choose(0, 0, 2)
        box = self.wait_window(WARNING_TITLE)
        self.step("new game asked for in the battle")
        self.screenshot("new-game-question.png", self.frame())
        self.observer.question(self, box)
        self.session.key("Escape")
        self.session.wait_window_gone(self.pid, box)
        self.expect_no_box()
        after = self.grids_image()
        for grid in ("enemy", "player"):
            if self.looks(after, grid) != self.looks(image, grid):
                raise SessionError("refusing a new game changed the %s sea" % grid)
        self.observer.question_refused(self)
        return after

    def new_game(self):
        self.choose(0, 0, 2)  # "Меню", "Новая игра"
        # After the end of a game a new one asks nothing.
        wait_until(lambda: not self.marks(self.grids_image(), "enemy")
                   and not self.marks(self.grids_image(), "player"), PATIENCE, "empty seas")
        self.expect_no_box()
        self.step("new game")
        self.observer.new_game(self)

    def about(self):
        self.choose(1, 0, 2)  # "Справка", "О программе"
        self.help_window("About", ABOUT_TITLE, L.ABOUT_SIZE, L.ABOUT_OK, self.observer.about)

    def rules(self):
        self.choose(1, 1, 2)  # "Справка", "Правила игры"
        self.help_window("Rules", RULES_TITLE, L.RULES_SIZE, L.RULES_OK, self.observer.rules)

    def help_window(self, name, title, size, button, observe):
        """A window of the "Справка" menu: shown at its size, closed with its
        button, after which the battle window is active again."""
        wid = self.wait_window(title)
        self.step("%s shown" % name)
        rect = self.settled_rect(wid)
        self.expect_client_size(rect, size, name)
        self.wait_painted(wid, button)
        self.screenshot("%s.png" % name.lower(), self.session.frame_rect(wid))
        observe(self, wid)
        self.session.click(L.button_centre(self.session.client_rect(wid), button, self.scale))
        self.session.wait_window_gone(self.pid, wid)
        self.activation_prompt("%s closed" % name)

    def activation_prompt(self, reason):
        # The focus comes back to the battle window: an activation.
        prompt = self.wait_window(CONFIRM_TITLE)
        self.step("placement prompt again (%s)" % reason)
        self.observer.prompt(self, prompt, reason)
        self.close_box(prompt, by_key=True)
        self.expect_no_box()
        self.observer.prompt_closed(self, reason)

    def exit(self):
        self.choose(0, 1, 2)  # "Меню", "Выход"
        try:
            code = self.process.wait(PATIENCE)
        except Exception:
            raise SessionError("the program did not end after \"Выход\"")
        self.step("program ended with code %d" % code)
        if code != 0:
            raise SessionError("exit code %d after \"Выход\"" % code)
