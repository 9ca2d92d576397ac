#!/usr/bin/env python3
"""The real program at the densities desktops set (Xft.dpi 120, 96 and 192):
every window at its designed size for the density (a design pixel is 1/120
inch), the seas' cells and lines whole and crisp, and every caption inside
its control, drawn at the size the density gives it.

    density_test.py --executable build/src/zalponos --output build/tests/e2e_density
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle_layout as L  # noqa: E402
from game_play import (ABOUT_TITLE, BATTLE_TITLE, CONFIRM_TITLE, RULES_TITLE,  # noqa: E402
                       SPLASH_TITLE, GamePlay, parse_command_line)
from game_texts import INDICATOR_CAPTIONS, SEA_NAMES  # noqa: E402
from xsession import DESIGN_DPI, PATIENCE, Rect, XSession, expect, wait_until  # noqa: E402

# The design density first: the other densities compare their captions with it.
DENSITIES = (DESIGN_DPI, 96, 192)

WHITE = (255, 255, 255)
SEA_LINE = (160, 160, 160)
FIXED_LINE = (0, 0, 0)
# The rules' non-empty lines, each on a line of its own.
RULES_TEXT_LINES = 21


def ink(colour):
    """Text and lines: dark against the light faces and the white sea."""
    return sum(colour) < 400


def yellow(colour):
    r, g, b = colour
    return r > 200 and g > 200 and b < 90


def red(colour):
    r, g, b = colour
    return r > 180 and g < 90 and b < 90


def ink_box(image, rect, test=ink):
    """The smallest rectangle holding every ink pixel of rect, or None."""
    xs, ys = [], []
    for y in range(rect.y, rect.y + rect.height):
        for x in range(rect.x, rect.x + rect.width):
            if test(image.pixel(x, y)):
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def ink_bands(image, rect):
    """The runs of rows of rect that hold ink: lines of text, top to bottom.
    A single empty row parts no lines: it lies between a letter and its
    diacritic (the breve of "й")."""
    bands, start, end = [], None, None
    for y in range(rect.y, rect.y + rect.height + 2):
        inked = y < rect.y + rect.height and any(
            ink(image.pixel(x, y)) for x in range(rect.x, rect.x + rect.width))
        if inked:
            if start is None:
                start = y
            end = y + 1
        elif start is not None and y > end:
            bands.append((start, end - start))
            start = None
    return bands


def inside(inner, outer, margin):
    return (inner.x >= outer.x + margin and inner.y >= outer.y + margin
            and inner.x + inner.width <= outer.x + outer.width - margin
            and inner.y + inner.height <= outer.y + outer.height - margin)


def runs(pixels):
    """[(colour, start, length)] of a row or column of pixels."""
    found = []
    for i, colour in enumerate(pixels):
        if found and found[-1][0] == colour and found[-1][1] + found[-1][2] == i:
            found[-1] = (colour, found[-1][1], found[-1][2] + 1)
        else:
            found.append((colour, i, 1))
    return found


class GridAxis:
    """One axis of a sea grid measured along a line of pixels through its
    sea cells: the border, the cells and the lines after them."""

    def __init__(self, pixels, origin, face, what):
        self.what = what
        found = runs(pixels)
        lines = [r for r in found if r[0] == SEA_LINE]
        expect(len(lines) == 10, "%s: %d sea lines instead of 10", what, len(lines))
        fixed = [r for r in found if r[0] == FIXED_LINE and r[1] < lines[0][1]]
        expect(fixed, "%s: no line after the headers", what)
        first = fixed[-1][1]
        last = lines[-1][1] + lines[-1][2]
        widths = {r[2] for r in lines} | {fixed[-1][2]}
        expect(len(widths) == 1, "%s: lines of widths %r", what, sorted(widths))
        self.line = widths.pop()
        sea = found[found.index(fixed[-1]) + 1:found.index(lines[-1])]
        cells = {r[2] for r in sea if r[0] == WHITE}
        expect(len(cells) == 1, "%s: cells of widths %r", what, sorted(cells))
        self.cell = cells.pop()
        # Crisp: between the header line and the last sea line there is
        # nothing but white cells and whole lines, no blend of the two.
        blends = {r[0] for r in sea if r[0] not in (WHITE, SEA_LINE)}
        expect(not blends, "%s: blended pixels %r between the lines", what, sorted(blends))
        expect(len(sea) == 19, "%s: %d runs across the sea instead of 19", what, len(sea))
        # The border: from the grid's first pixel that differs from the face
        # around it to the header cell, and after the last line to the face.
        header = first - self.cell
        start = header
        while start > 0 and pixels[start - 1] != face:
            start -= 1
        end = last
        while end < len(pixels) and pixels[end] != face:
            end += 1
        self.border = (header - start, end - last)
        self.start = origin + start
        self.size = end - start
        self.header = origin + header


class Density:
    def __init__(self, session, args, dpi, design):
        self.session = session
        self.dpi = dpi
        self.scale = dpi / DESIGN_DPI
        self.design = design  # caption widths measured at the design density
        self.widths = {}
        self.sizes = {}
        self.play = GamePlay(session, args.executable, args.output,
                             log=lambda t: print("[%d dpi] %s" % (dpi, t), flush=True))
        self.play.scale = self.scale
        # Device pixels per logical pixel: Qt's ratio, a whole number.
        self.ratio = max(1, round(self.scale))

    def scaled(self, value):
        return int(round(value * self.scale))

    def shot(self, name, rect):
        self.session.screenshot(os.path.join(self.play.shots_dir, "%d-dpi-%s" % (self.dpi, name)), rect)

    def expect_size(self, rect, design_size, what):
        """The client area at the design size times dpi/120, give or take a
        pixel: Qt's whole-number pixel ratio at 192 dpi makes sizes even."""
        wanted = (design_size[0] * self.scale, design_size[1] * self.scale)
        expect(abs(rect.width - wanted[0]) <= 1 and abs(rect.height - wanted[1]) <= 1,
               "%s: client area %dx%d, wanted %.1fx%.1f", what, rect.width, rect.height, *wanted)
        self.sizes[what] = (rect.width, rect.height)

    def caption(self, image, rect, what, margin=1, test=ink):
        """A caption lies inside its control and is drawn at the size the
        density gives it: as wide as at the design density times dpi/120,
        within the rounding of font sizes (a lost glyph is wider than that)."""
        box = ink_box(image, rect, test)
        expect(box is not None, "%s: no text in %r", what, rect)
        expect(inside(box, rect, margin), "%s: text at %r reaches the edge of %r", what, box, rect)
        self.widths[what] = box.width
        if self.design is not None:
            wanted = self.design[what] * self.scale
            expect(abs(box.width - wanted) <= 0.08 * wanted + 2,
                   "%s: text %d pixels wide, wanted about %.0f", what, box.width, wanted)
        return box

    # ---- the windows ------------------------------------------------------

    def run(self):
        play = self.play
        play.process = self.session.launch([play.executable])
        try:
            self.splash()
            self.battle()
            self.about()
            self.rules()
            play.choose(0, 1, 2)  # "Меню" (Menu), "Выход" (Exit)
            expect(play.process.wait(PATIENCE) == 0, "exit code %d", play.process.returncode)
        except BaseException:
            play.report_failure()
            raise

    def splash(self):
        play = self.play
        wid = play.wait_window(SPLASH_TITLE, 2 * PATIENCE)
        rect = self.session.client_rect(wid)
        self.expect_size(rect, L.SPLASH_SIZE, "splash")
        ok = L.button_rect(rect, L.SPLASH_OK, self.scale)
        wait_until(lambda: ink_box(self.session.grab(ok), ok, yellow), PATIENCE, "the splash's OK")
        image = self.session.grab(rect)
        self.caption(image, ok, "splash OK", test=yellow)
        # Above the masts, whose pennants are red too.
        title = Rect(rect.x + self.scaled(16), rect.y + self.scaled(8), self.scaled(420), self.scaled(76))
        self.caption(image, title, "splash title", margin=0, test=red)
        self.shot("splash.png", rect)
        self.session.click(ok.centre())
        play.battle = play.wait_window(BATTLE_TITLE)

    def battle(self):
        play = self.play
        play.layout = L.BattleLayout(play.settled_rect(play.battle), self.scale)
        self.expect_size(play.layout.client, L.CLIENT_SIZE, "battle window")
        play.wait_window(CONFIRM_TITLE)
        self.session.key("Return")
        play.expect_no_box()
        headers = [(c, 0) for c in range(1, 11)]
        wait_until(lambda: all(play.marked(play.grids_image(), "enemy", cell) for cell in headers),
                   PATIENCE, "the seas' headers")
        client = play.layout.client
        image = self.session.grab(client)
        self.shot("battle.png", play.frame())
        for grid in ("enemy", "player"):
            self.grid(image, grid)
        self.battle_captions(image)

    def grid(self, image, grid):
        """Both axes of a sea measured across its fifth row and column."""
        near = self.play.layout.grid_rect(grid)
        span = Rect(near.x - 6, near.y - 6, near.width + 24, near.height + 24)
        middle = self.play.layout.cell_rect(grid, 5, 5).centre()
        # The panel's face, between the two seas.
        face = image.pixel(self.play.layout.point(L.PANEL2[0] + 300, 0)[0], middle[1])
        across = GridAxis([image.pixel(x, middle[1]) for x in range(span.x, span.x + span.width)],
                          span.x, face, "%s sea, across" % grid)
        down = GridAxis([image.pixel(middle[0], y) for y in range(span.y, span.y + span.height)],
                        span.y, face, "%s sea, down" % grid)
        for axis in (across, down):
            # One device pixel per design line up to 144 dpi, two at 192.
            expect(axis.line == max(1, round(self.scale)), "%s: lines %d pixels wide", axis.what, axis.line)
            expect(abs(axis.cell - 20 * self.scale) <= 1, "%s: cells %d pixels", axis.what, axis.cell)
            expect(axis.border[0] == axis.border[1] and axis.border[0] >= 1,
                   "%s: border %r", axis.what, axis.border)
            # Sized from its cells so that all eleven fit exactly: the
            # design's 235 pixels at 120 dpi, the nearest whole cells else.
            expect(axis.size == 11 * (axis.cell + axis.line) + sum(axis.border),
                   "%s: %d pixels for its cells", axis.what, axis.size)
            expect(abs(axis.size - 235 * self.scale) <= 0.02 * 235 * self.scale,
                   "%s: %d pixels, designed %.0f", axis.what, axis.size, 235 * self.scale)
        self.sizes["%s sea" % grid] = (across.size, down.size)
        self.sizes["%s sea lines" % grid] = across.line
        self.grid_bottom = down.start + down.size
        # The headers' texts inside their cells, within the cells' bevels.
        for col, row in [(c, 0) for c in range(1, 11)] + [(0, r) for r in range(1, 11)]:
            cell = Rect(across.header + col * (across.cell + across.line),
                        down.header + row * (down.cell + down.line), across.cell, down.cell)
            name = L.COLUMN_LETTERS[col - 1] if col else str(row)
            self.caption(image, cell, "%s sea header %s" % (grid, name), margin=across.line)

    def battle_captions(self, image):
        layout = self.play.layout
        # The seas' captions stand above their seas.
        for grid, left in (("enemy", 17), ("player", 355)):
            what = SEA_NAMES[grid]
            x, y = layout.point(L.PANEL2[0] + left, L.PANEL2[1])
            sea = layout.grid_rect(grid)
            self.caption(image, Rect(x - 2, y, self.scaled(290), sea.y - y), what, margin=0)
        # Below the enemy's sea and above the status bar: the four funnel
        # captions of each side (the shapes beside them are hidden in a new
        # game), each ending before the column of indicator shapes.
        status = layout.status_rect()
        top = self.grid_bottom + self.ratio
        for left, shapes, side in ((8, 67, "left"), (336, 393, "right")):
            x = layout.point(L.PANEL2[0] + L.PANEL3[0] + left, 0)[0] - 3
            end = layout.point(L.PANEL2[0] + L.PANEL3[0] + shapes, 0)[0] - 1
            region = Rect(x, top, end - x, status.y - top)
            bands = ink_bands(image, region)
            expect(len(bands) == 4, "%s funnel captions: %d rows of text", side, len(bands))
            for n, (y, height) in enumerate(bands, 1):
                self.caption(image, Rect(x, y, end - x, height), "%s (%s)" % (INDICATOR_CAPTIONS[n - 1], side),
                             margin=0)
        # The prompt in the status bar's second panel, inside its frame.
        inset = 3 * self.ratio
        panel = Rect(status.x + self.scaled(L.STATUS_PANEL0_WIDTH) + inset, status.y + inset,
                     status.width - self.scaled(L.STATUS_PANEL0_WIDTH) - 2 * inset,
                     status.height - 2 * inset)
        self.caption(image, panel, "status prompt", margin=1)

    def side_window(self, title, size, button, what):
        play = self.play
        wid = play.wait_window(title)
        self.expect_size(play.settled_rect(wid), size, what)
        play.wait_painted(wid, button)
        # Where the window stands once painted, for the picture and the click.
        rect = self.session.client_rect(wid)
        image = self.session.grab(rect)
        self.shot("%s.png" % what, self.session.frame_rect(wid))
        face = L.button_rect(rect, button, self.scale)
        self.caption(image, face, "%s button" % what, margin=2)
        return wid, rect, image, face

    def close_side_window(self, wid, face):
        self.session.click(face.centre())
        self.session.wait_window_gone(self.play.pid, wid)
        self.play.wait_window(CONFIRM_TITLE)
        self.session.key("Return")
        self.play.expect_no_box()

    def about(self):
        self.play.choose(1, 0, 2)  # "Справка", "О программе"
        wid, rect, image, face = self.side_window(ABOUT_TITLE, L.ABOUT_SIZE, L.ABOUT_OK, "about")
        # The title and the four credit lines, right of the icon and above
        # the button, all inside the window.
        text = Rect(rect.x + self.scaled(38), rect.y, rect.width - self.scaled(38), face.y - rect.y)
        self.caption(image, text, "about text", margin=1)
        self.close_side_window(wid, face)

    def rules(self):
        self.play.choose(1, 1, 2)  # "Справка", "Правила игры"
        wid, rect, image, face = self.side_window(RULES_TITLE, L.RULES_SIZE, L.RULES_OK, "rules")
        inset = 3 * self.ratio  # inside the text's frame
        memo = Rect(rect.x + inset, rect.y + inset, rect.width - 2 * inset, self.scaled(513) - 2 * inset)
        bands = ink_bands(image, memo)
        # No line wraps and none runs past the bottom of the text.
        expect(len(bands) == RULES_TEXT_LINES, "rules: %d lines of text", len(bands))
        self.caption(image, memo, "rules text", margin=1)
        self.close_side_window(wid, face)


def main():
    args = parse_command_line(__doc__)
    design = None
    for dpi in DENSITIES:
        with XSession(args.output, dpi=dpi) as session:
            density = Density(session, args, dpi, design)
            density.run()
        if dpi == DESIGN_DPI:
            design = density.widths
        print("%d dpi: %s" % (dpi, ", ".join("%s %s" % (what, "x".join(map(str, size)) if isinstance(size, tuple) else size)
                                              for what, size in density.sizes.items())), flush=True)
    print("passed: %s dpi; screenshots in %s" % (", ".join(map(str, DENSITIES)), args.output))


if __name__ == "__main__":
    main()
