"""Where things are on screen: the battle window's stored layout (design
pixels, scale 1 at the design density of 120 dpi) placed at the window's real position, and the
other windows' buttons. Also the fleet the player lays out."""
import json
import os

from game_texts import COLUMN_LETTERS
from xsession import Rect

# Design layout of the battle window's client area (below the menu bar), kept
# once for these tests and the widget tests in tests/support/battle_layout.json.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support",
                       "battle_layout.json"), encoding="utf-8") as _file:
    _LAYOUT = json.load(_file)
_BOUNDS = {c["name"]: tuple(c["bounds"]) for c in _LAYOUT["controls"]}
_POSITIONS = {c["name"]: tuple(c["position"]) for c in _LAYOUT["labels"]}

CLIENT_SIZE = tuple(_LAYOUT["client"])
PANEL2 = _BOUNDS["Panel2"][:2]  # inside Panel1, which fills the client area at (0, 0)
GRID_POSITIONS = {"enemy": _BOUNDS["SgSea3"][:2], "player": _BOUNDS["sgSea"][:2]}  # inside Panel2
GRID_SIZE = _BOUNDS["SgSea3"][2]
GRID_BORDER = 2
CELL = 20
LINE = 1
STATUS_BAR = _BOUNDS["status1"]  # inside Panel1
STATUS_PANEL0_WIDTH = 340
PANEL3 = _BOUNDS["Panel3"][:2]  # inside Panel2, after creation
PANEL3_SIZE = _BOUNDS["Panel3"][2:]
LABEL3 = _POSITIONS["Label3"]  # inside Panel2

# Other windows, client coordinates.
SPLASH_SIZE = (735, 448)
SPLASH_OK = (632, 408, 89, 30)
ABOUT_SIZE = (340, 160)
ABOUT_OK = (117, 128, 116, 21)
RULES_SIZE = (395, 562)
RULES_OK = (104, 522, 182, 31)

# The player's fleet: (first column, first row, last column, last row), the
# four-deck ship first so that a refused run can touch it, a run of three
# last so that the screenshot before it shows a selection.
FLEET = [
    (1, 1, 4, 1),     # А1-Г1
    (1, 3, 3, 3),     # А3-В3
    (5, 3, 6, 3),     # Д3-Е3
    (1, 5, 2, 5),     # А5-Б5
    (8, 5, 8, 6),     # З5-З6, down a column
    (6, 1, 6, 1),     # Е1
    (4, 7, 4, 7),     # Г7
    (6, 8, 6, 8),     # Е8
    (10, 10, 10, 10), # К10
    (10, 1, 10, 3),   # К1-К3, down a column
]
# Touches the four-deck ship along its side: refused with a warning.
TOUCHING_RUN = (2, 2, 3, 2)


def ship_cells(ship):
    c1, r1, c2, r2 = ship
    return [(c, r) for c in range(c1, c2 + 1) for r in range(r1, r2 + 1)]


def ship_length(ship):
    return len(ship_cells(ship))


def cell_name(cell):
    return "%s%d" % (COLUMN_LETTERS[cell[0] - 1], cell[1])


def check_fleet(fleet):
    """The fleet obeys the rules of the sea, or the test itself is wrong."""
    lengths = sorted(ship_length(s) for s in fleet)
    assert lengths == [1, 1, 1, 1, 2, 2, 2, 3, 3, 4], lengths
    for i, a in enumerate(fleet):
        assert a[0] == a[2] or a[1] == a[3], a
        for b in fleet[i + 1:]:
            for ca in ship_cells(a):
                for cb in ship_cells(b):
                    assert max(abs(ca[0] - cb[0]), abs(ca[1] - cb[1])) > 1, (a, b)


class BattleLayout:
    """The battle window's controls on screen, from the window's client
    area as the X server reports it."""

    def __init__(self, window_rect, scale=1.0):
        self.window = window_rect
        self.scale = scale
        # The client area is the menu bar and, below it, the designed client.
        self.menu_height = window_rect.height - self.scaled(CLIENT_SIZE[1])
        self.client = Rect(window_rect.x, window_rect.y + self.menu_height,
                           window_rect.width, window_rect.height - self.menu_height)

    def scaled(self, value):
        return int(round(value * self.scale))

    def point(self, design_x, design_y):
        return (self.client.x + self.scaled(design_x), self.client.y + self.scaled(design_y))

    def grid_rect(self, grid):
        gx, gy = GRID_POSITIONS[grid]
        x, y = self.point(PANEL2[0] + gx, PANEL2[1] + gy)
        return Rect(x, y, self.scaled(GRID_SIZE), self.scaled(GRID_SIZE))

    def cell_rect(self, grid, col, row):
        origin = self.grid_rect(grid)
        step = self.scaled(CELL + LINE)
        return Rect(origin.x + self.scaled(GRID_BORDER) + col * step,
                    origin.y + self.scaled(GRID_BORDER) + row * step,
                    self.scaled(CELL), self.scaled(CELL))

    def cell_centre(self, grid, col, row):
        return self.cell_rect(grid, col, row).centre()

    def menu_bar(self):
        return Rect(self.window.x, self.window.y, self.window.width, self.menu_height)

    def status_rect(self):
        x, y, w, h = STATUS_BAR
        left, top = self.point(x, y)
        return Rect(left, top, self.scaled(w), self.scaled(h))

    def label3_point(self):
        return self.point(PANEL2[0] + LABEL3[0], PANEL2[1] + LABEL3[1])

    def panel3_rect(self):
        x, y = self.point(PANEL2[0] + PANEL3[0], PANEL2[1] + PANEL3[1])
        return Rect(x, y, self.scaled(PANEL3_SIZE[0]), self.scaled(PANEL3_SIZE[1]))


def button_rect(client_rect, button, scale=1.0):
    """A button on screen from its designed place in a window's client area."""
    x, y, w, h = (int(round(v * scale)) for v in button)
    return Rect(client_rect.x + x, client_rect.y + y, w, h)


def button_centre(client_rect, button, scale=1.0):
    return button_rect(client_rect, button, scale).centre()
