"""The running program as an assistive tool reads it through AT-SPI
(Debian's python3-pyatspi): windows, the grids as tables of named cells,
the status panels, Label3, the indicator shapes and the boxes' texts."""
import pyatspi
from gi.repository import Atspi, GLib

import battle_layout as L
from game_play import BATTLE_TITLE
from game_texts import (CELL_BESIDE_WRECK, CELL_DAMAGED, CELL_EMPTY, CELL_MISS, CELL_SUNK, CELL_UNKNOWN,
                        DAMAGED_SHIP, INDICATOR_CAPTIONS, LAST_SHOT, PANEL_LABELS, SEA_NAMES, SHIPS, SUNK_ENEMY,
                        SUNK_OURS, SUNK_SHIP)
from xsession import PATIENCE, Rect, SessionError, wait_until

# A closed drop-down and its items are listed, not showing, under their
# menu bar item.
MENU_ROLES = ("popup menu", "menu", "menu item")
# How the seas name a cell's content, for each text the grid shows there: a
# "*" is a miss or the ring around a wreck, an "X" a wounded ship or a wreck
# (with its length where the player knows it).
MARKS = {CELL_EMPTY: "", CELL_UNKNOWN: "", CELL_MISS: "*", CELL_BESIDE_WRECK: "*", CELL_DAMAGED: "X",
         CELL_SUNK: "X",
         **{words % ship: "X" for words in (DAMAGED_SHIP, SUNK_SHIP) for ship in SHIPS},
         **{ship: str(n) for n, ship in enumerate(SHIPS, 1)}}


def cell_spoken(cell, mark):
    """A sea cell as its accessible name tells it: ("Д5", "*") for "Д5,
    промах" or "Д5, рядом с убитым"."""
    return (L.cell_name(cell), mark)


def cell_heard(name):
    """What a cell's accessible name tells, as cell_spoken gives it; None
    for any other name."""
    place, comma, words = name.partition(", ")
    words = cell_words(words)
    return (place, MARKS[words]) if comma and words in MARKS else None


def cell_words(words):
    """A cell's words without the news that the current cell carries after
    them ("мимо. Ответ К10, мимо.")."""
    return words.split(". ")[0]


def labelled(label, text):
    return "%s, %s" % (label, text) if text else label


def unlabelled(label, name):
    if name == label:
        return ""
    if not name.startswith(label + ", "):
        raise SessionError("%r does not begin with %r" % (name, label))
    return name[len(label) + 2:]


def in_scroll_bar_holder(acc):
    """Qt's text box lists the empty holders of its scroll bars, with the
    bars, which the rules text never shows; they have no name and no text."""
    for holder in (acc, acc.parent):
        if (holder is not None and holder.getRoleName() == "filler" and not holder.name
                and holder.parent is not None and holder.parent.getRoleName() == "text"):
            return True
    return False


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Rect(e.x, e.y, e.width, e.height)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def descendants(acc, role=None):
    """Every descendant, depth first; a table's cells are read through the
    table instead."""
    found = []
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        child_role = child.getRoleName()
        if role is None or child_role == role:
            found.append(child)
        if child_role != "table":
            found += descendants(child, role)
    return found


def texts(acc):
    """The names of acc's labels and the text of its text boxes."""
    found = []
    for child in descendants(acc):
        if child.getRoleName() == "label":
            found.append(child.name)
        elif child.getRoleName() == "text":
            text = child.queryText()
            found.append(text.getText(0, text.characterCount))
    return found


class Announcements:
    """Every new name announced on the bus, in order. Like a screen reader,
    it listens before the program starts, so nothing is missed: a program
    already running learns of a new listener only a moment later."""

    def __init__(self):
        self.names = []

    def listen(self):
        pyatspi.Registry.registerEventListener(self._renamed, "object:property-change:accessible-name")

    def _renamed(self, event):
        # The new name, or (as Qt's events arrive here) the renamed object,
        # which reads it.
        data = event.any_data
        try:
            self.names.append(data if isinstance(data, str) else event.source.name)
        except Exception:
            pass  # gone already: a box that closed

    def take(self):
        """The names announced since the last call. Events arrive through
        GLib's main context, which nothing else runs here."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        found, self.names = self.names, []
        return found


ANNOUNCEMENTS = Announcements()


class AccessibleGame:
    def __init__(self, pid):
        self.pid = pid
        self.app = wait_until(self._find_app, 2 * PATIENCE, "the program on the accessibility bus", 0.1)
        # Read afresh every time: the program's texts change under us.
        Atspi.Accessible.set_cache_mask(self.app, Atspi.Cache.NONE)
        self.battle = None

    def announcements(self):
        return ANNOUNCEMENTS.take()

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def refresh(self):
        self.app.clear_cache()

    # ---- windows ----------------------------------------------------------

    def windows(self):
        """The program's showing top-level windows and boxes: [(role, name, acc)]."""
        self.refresh()
        found = []
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            if window is not None and showing(window):
                found.append((window.getRoleName(), window.name, window))
        return found

    def window(self, name, timeout=PATIENCE):
        def find():
            for role, title, acc in self.windows():
                if title == name and role != "alert":
                    return acc
            return None
        return wait_until(find, timeout, "an accessible window named %r" % name)

    def alert(self, timeout=PATIENCE):
        """The open message box: its text as its labels read."""
        def find():
            for role, title, acc in self.windows():
                if role == "alert":
                    return acc
            return None
        box = wait_until(find, timeout, "an accessible message box")
        return box, texts(box)

    def act_behind_box(self):
        """What an assistive tool does while a box is open: every action of
        every object of the other windows (the menu items of closed
        drop-downs included) and a write into every editable text. Returns
        what was offered; all of it has been carried out, so that its
        effect shows in the game."""
        offered = []
        for role, name, window in self.windows():
            if role == "alert":
                continue
            for acc in [window] + descendants(window):
                try:
                    action = acc.queryAction()
                except NotImplementedError:
                    action = None
                for i in range(action.nActions if action is not None else 0):
                    offered.append("%s %r: %s" % (acc.getRoleName(), acc.name, action.getName(i)))
                    action.doAction(i)
                try:
                    editable = acc.queryEditableText()
                except NotImplementedError:
                    editable = None
                if editable is not None:
                    offered.append("%s %r: editable text" % (acc.getRoleName(), acc.name))
                    editable.setTextContents("written")
        return offered

    def button(self, window, name):
        for b in descendants(window, "push button"):
            if b.name == name:
                return b
        raise SessionError("no button %r in %r; buttons: %r"
                           % (name, window.name, [b.name for b in descendants(window, "push button")]))

    # ---- the battle window ------------------------------------------------

    def attach_battle(self, layout):
        """Finds the battle window's controls; their places must be the ones
        the layout gives (the geometry the X test clicks by)."""
        self.layout = layout
        self.battle = self.window(BATTLE_TITLE)
        # The hidden record of the enemy fleet is out of reach.
        tables = descendants(self.battle, "table")
        if len(tables) != 2:
            raise SessionError("expected the two seas, found %d grids" % len(tables))
        by_place = {}
        for table in tables:
            rect = extents(table)
            for grid in ("enemy", "player"):
                if rect == layout.grid_rect(grid):
                    by_place[grid] = table
        if set(by_place) != {"enemy", "player"}:
            raise SessionError("grids at %r, expected %r and %r"
                               % ([extents(t) for t in tables], layout.grid_rect("enemy"),
                                  layout.grid_rect("player")))
        self.tables = by_place
        # The cells live as long as their grid keeps its size.
        self.cells = {grid: sea_cells(table) for grid, table in by_place.items()}
        for grid, table in by_place.items():
            cell = table.queryTable().getAccessibleAt(3 - 1, 4 - 1)
            if extents(cell) != layout.cell_rect(grid, 4, 3):
                raise SessionError("cell Г3 of the %s grid at %r, expected %r"
                                   % (grid, extents(cell), layout.cell_rect(grid, 4, 3)))
        bars = descendants(self.battle, "status bar")
        if len(bars) != 1 or bars[0].childCount != 2:
            raise SessionError("expected one status bar of two panels")
        self.status_bar = bars[0]
        label3_at = layout.label3_point()
        self.label3 = None
        for label in descendants(self.battle, "label"):
            rect = extents(label)
            if (rect.x, rect.y) == label3_at:
                self.label3 = label
        if self.label3 is None:
            raise SessionError("no label at Label3's place %r" % (label3_at,))
        self.panel3 = layout.panel3_rect()

    def out_of_reach_check(self, hidden_names):
        """Nothing hidden is listed: every top-level window and every control
        under it is showing (a closed drop-down hangs under its menu item),
        and no object carries the name of a never-visible control."""
        self.refresh()
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            if window is not None and not showing(window):
                raise SessionError("the hidden window %r is listed" % window.name)
            for acc in [window] + descendants(window):
                if acc.name in hidden_names:
                    raise SessionError("the never-visible %s %r is listed" % (acc.getRoleName(), acc.name))
                if not showing(acc) and acc.getRoleName() not in MENU_ROLES and not in_scroll_bar_holder(acc):
                    raise SessionError("the hidden %s %r is listed" % (acc.getRoleName(), acc.name))

    def attach_battle_by_name(self):
        """Finds the battle window's seas by their accessible names, its
        status bar and Label3 (the one label that is no caption), without
        any knowledge of where they are on screen."""
        self.battle = self.window(BATTLE_TITLE)
        self.layout = None
        tables = {t.name: t for t in descendants(self.battle, "table")}
        if set(tables) != set(SEA_NAMES.values()):
            raise SessionError("the seas are named %r" % sorted(tables))
        self.tables = {grid: tables[name] for grid, name in SEA_NAMES.items()}
        self.cells = {grid: sea_cells(table) for grid, table in self.tables.items()}
        bars = descendants(self.battle, "status bar")
        if len(bars) != 1 or bars[0].childCount != 2:
            raise SessionError("expected one status bar of two panels")
        self.status_bar = bars[0]
        captions = set(SEA_NAMES.values()) | set(INDICATOR_CAPTIONS)
        labels = [label for label in descendants(self.battle, "label")
                  if label.name not in captions and label.parent.getRoleName() != "status bar"]
        if len(labels) != 1:
            raise SessionError("expected one label beside the captions, found %r" % [l.name for l in labels])
        self.label3 = labels[0]

    def focused_sea(self):
        """The sea that holds the keyboard focus, or None."""
        self.refresh()
        for grid, table in self.tables.items():
            if table.getState().contains(pyatspi.STATE_FOCUSED):
                return grid
        return None

    def shown_indicators(self):
        """How many indicator shapes show, both blocks together."""
        self.refresh()
        return len(descendants(self.battle, "image"))

    def grid_texts(self, grid):
        """{(column, row): text} of the sea cells; checks that every cell
        is named by its column letter and row number."""
        self.refresh()
        table = self.tables[grid].queryTable()
        if (table.nRows, table.nColumns) != (10, 10):
            raise SessionError("%s grid is %dx%d" % (grid, table.nRows, table.nColumns))
        cells = {}
        for row in range(1, 11):
            for col in range(1, 11):
                name = self.cell_name(grid, (col, row))
                place = L.cell_name((col, row))
                words = cell_words(name[len(place) + 2:])
                if not name.startswith(place + ", ") or words not in MARKS:
                    raise SessionError("cell %s of the %s grid is named %r" % (place, grid, name))
                cells[(col, row)] = MARKS[words]
        return cells

    def cell(self, grid, cell):
        """A cell's object. News spoken at a cell makes a new object for it
        (the old one soon goes and reads nothing): then the table hands out
        the new one."""
        try:
            alive = bool(self.cells[grid][cell].name)
        except Exception:
            alive = False
        if not alive:
            col, row = cell
            self.cells[grid][cell] = self.tables[grid].queryTable().getAccessibleAt(row - 1, col - 1)
        return self.cells[grid][cell]

    def cell_name(self, grid, cell):
        return self.cell(grid, cell).name

    def headers(self, grid):
        """The column headers' names and the row headers'."""
        table = self.tables[grid].queryTable()
        return ([table.getColumnHeader(c).name for c in range(10)],
                [table.getRowHeader(r).name for r in range(10)])

    def selected_cells(self, grid):
        return {(c, r) for r in range(1, 11) for c in range(1, 11)
                if self.cell(grid, (c, r)).getState().contains(pyatspi.STATE_SELECTED)}

    def grid_enabled(self, grid):
        self.refresh()
        return enabled(self.tables[grid])

    def status(self):
        self.refresh()
        return [unlabelled(PANEL_LABELS[i], self.status_bar.getChildAtIndex(i).name) for i in range(2)]

    def label3_text(self):
        """The cell that Label3 names: "Е6", or empty."""
        self.refresh()
        return unlabelled(LAST_SHOT, self.label3.name)

    def indicators(self):
        """Shown indicator shapes: {(block, row): count}, block "enemy" (the
        left one, enemy ships sunk) or "player", row the ship length. A
        hidden shape is not listed at all."""
        self.refresh()
        counts = {}
        middle = self.panel3.x + self.layout.scaled(300)
        for shape in descendants(self.battle, "image"):
            if not showing(shape):
                raise SessionError("a hidden indicator shape is listed")
            rect = extents(shape)
            block = "enemy" if rect.x < middle else "player"
            length = 1 + (rect.y - self.panel3.y - self.layout.scaled(13)) // self.layout.scaled(16)
            # Its name says what it shows where it stands.
            said = (SUNK_ENEMY if block == "enemy" else SUNK_OURS) % SHIPS[length - 1]
            if shape.name != said:
                raise SessionError("the %s block's %d-deck indicator is named %r" % (block, length, shape.name))
            counts[(block, length)] = counts.get((block, length), 0) + 1
        return counts


def sunk_ships(cells):
    """The ships a player can see are sunk on a sea: runs of "X" with "*"
    (or the sea's edge) all around. {length: count}."""
    seen = set()
    sunk = {}
    for start, text in cells.items():
        if text != "X" or start in seen:
            continue
        run = [start]
        seen.add(start)
        i = 0
        while i < len(run):
            c, r = run[i]
            for d in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (c + d[0], r + d[1])
                if cells.get(n) == "X" and n not in seen:
                    seen.add(n)
                    run.append(n)
            i += 1
        ring = {(c + dc, r + dr) for c, r in run for dc in (-1, 0, 1) for dr in (-1, 0, 1)} - set(run)
        if all(cells.get(n, "*") == "*" for n in ring):
            sunk[len(run)] = sunk.get(len(run), 0) + 1
    return sunk


def sea_cells(table):
    """{(column, row): cell} of a sea, a table of its 10 x 10 sea cells whose
    headers are the letters and the numbers: А1 is the table's first cell."""
    table = table.queryTable()
    return {(c, r): table.getAccessibleAt(r - 1, c - 1) for r in range(1, 11) for c in range(1, 11)}


def wait_for(condition, what, timeout=PATIENCE):
    """Texts reach the accessibility bus a moment after the screen."""
    return wait_until(condition, timeout, what, 0.05)
