#!/usr/bin/env python3
"""The real program on the screens of common laptops at the density their
desktops set, and on desktops of two monitors: every window's frame, as the
window manager draws it, wholly on the screen (on two monitors, on the
primary one, where a desktop opens a new program), and the battle window at
its designed place measured from that monitor's corner wherever that fits
(else moved the least: against the edge it would have crossed).

    screens_test.py --executable build/src/zalponos --output build/tests/e2e_screens
"""
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle_layout as L  # noqa: E402
from game_play import (ABOUT_TITLE, BATTLE_TITLE, RULES_TITLE, SPLASH_TITLE,  # noqa: E402
                       GamePlay, Observer, parse_command_line)
from xsession import DESIGN_DPI, PATIENCE, Rect, XSession, expect  # noqa: E402

# (width, height, dots per inch): a 13-inch full-HD laptop at 200 %, a
# 1280 x 800 one at 150 %, the common 1366 x 768 at 100 %.
SCREENS = ((1920, 1080, 192), (1280, 800, 144), (1366, 768, 96))
# Two monitors, the primary first, at a density: a laptop left of a larger
# primary, the primary left of a smaller one, and a small primary below and
# right of a large one, so that neither its corner nor its size is the
# desktop's. In the last the player takes the battle window over to the
# other monitor before opening About and Rules, which must follow it there.
MONITORS = (((Rect(1366, 0, 1920, 1080), Rect(0, 0, 1366, 768)), 192, False),
            ((Rect(0, 0, 1920, 1080), Rect(1920, 0, 1280, 800)), 96, False),
            ((Rect(2560, 400, 1366, 768), Rect(0, 0, 2560, 1440)), 144, True))
# The battle window's designed top-left corner, in design pixels.
BATTLE_POSITION = (239, 171)


def on_area(frame, area):
    return (frame.x >= area.x and frame.y >= area.y and frame.x + frame.width <= area.x + area.width
            and frame.y + frame.height <= area.y + area.height)


class BoxesOnScreen(Observer):
    """Every placement prompt on the same monitor as the windows."""

    def __init__(self, screen):
        self.screen = screen

    def prompt(self, play, wid, reason):
        self.screen.frame_on_screen(wid, "placement prompt (%s)" % reason)


class Screen:
    def __init__(self, session, args, dpi, area, name, move_to=None):
        """area: the Rect the game's windows must open on; move_to, one the
        battle window is moved to before About and Rules."""
        self.session = session
        self.area = area
        self.move_to = move_to
        self.dpi = dpi
        self.name = name
        self.play = GamePlay(session, args.executable, args.output, observer=BoxesOnScreen(self),
                             log=lambda t: print("[%s] %s" % (self.name, t), flush=True))
        self.play.scale = dpi / DESIGN_DPI
        # Qt's device pixel ratio: dots per inch over 96, a whole number
        # rounded halves down (1 at 144 dpi). Positions are whole logical
        # pixels from the monitor's corner.
        self.ratio = max(1, math.ceil(dpi / 96 - 0.5))
        self.frames = {}

    def designed(self, value):
        """A design position on this screen, in device pixels."""
        return round(value * self.dpi / self.ratio / DESIGN_DPI) * self.ratio

    def frame_on_screen(self, wid, what):
        frame = self.session.frame_rect(wid)
        self.frames[what] = frame
        expect(on_area(frame, self.area), "%s: %s, frame %r off the monitor %r",
               self.name, what, frame, self.area)
        return frame

    def run(self):
        play = self.play
        play.process = self.session.launch([play.executable])
        try:
            splash = play.wait_window(SPLASH_TITLE, 2 * PATIENCE)
            play.settled_rect(splash)
            self.frame_on_screen(splash, "splash")
            ok = L.button_rect(self.session.client_rect(splash), L.SPLASH_OK, play.scale)
            self.session.click(ok.centre())
            play.battle = play.wait_window(BATTLE_TITLE)
            play.layout = L.BattleLayout(play.settled_rect(play.battle), play.scale)
            self.battle(self.frame_on_screen(play.battle, "battle window"))
            self.session.screenshot(os.path.join(play.shots_dir, "%s-battle.png" % self.tag()))
            play.activation_prompt("the splash left")
            if self.move_to is not None:
                self.move_battle_window(self.move_to)
            for menu_item, title, button, what in ((0, ABOUT_TITLE, L.ABOUT_OK, "about"),
                                                   (1, RULES_TITLE, L.RULES_OK, "rules")):
                play.choose(1, menu_item, 2)  # "Справка"
                wid = play.wait_window(title)
                client = play.settled_rect(wid)
                self.frame_on_screen(wid, what)
                self.session.screenshot(os.path.join(play.shots_dir, "%s-%s.png" % (self.tag(), what)))
                self.session.click(L.button_centre(client, button, play.scale))
                self.session.wait_window_gone(play.pid, wid)
                play.activation_prompt("%s closed" % what)
            play.exit()
        except BaseException:
            play.report_failure()
            raise

    def move_battle_window(self, area):
        """As a player drags it: to its designed place on another monitor."""
        self.area = area
        self.session.xdotool("windowmove", self.play.battle, area.x + self.designed(BATTLE_POSITION[0]),
                             area.y + self.designed(BATTLE_POSITION[1]))
        self.play.layout = L.BattleLayout(self.play.settled_rect(self.play.battle), self.play.scale)
        self.frame_on_screen(self.play.battle, "battle window moved")

    def tag(self):
        return self.name.replace(" at ", "-").replace(" ", "")

    def battle(self, frame):
        """Along each axis: at the designed place where the frame fits
        there, else against the edge it would have crossed. Positions are
        whole logical pixels, so a designed one is good to a device pixel's
        rounding."""
        designed = (self.area.x + self.designed(BATTLE_POSITION[0]),
                    self.area.y + self.designed(BATTLE_POSITION[1]))
        for axis, (place, length, extent) in enumerate(((frame.x, frame.width, self.area.x + self.area.width),
                                                        (frame.y, frame.height, self.area.y + self.area.height))):
            name = "xy"[axis]
            if designed[axis] + length <= extent:
                expect(abs(place - designed[axis]) <= self.ratio, "%s: battle window at %s = %d, designed %d",
                       self.name, name, place, designed[axis])
            else:
                expect(extent - self.ratio < place + length <= extent,
                       "%s: battle window frame ends at %s = %d, the screen at %d (designed %d)",
                       self.name, name, place + length, extent, designed[axis])


def main():
    args = parse_command_line(__doc__)
    desktops = [("%dx%d at %d dpi" % (width, height, dpi), dpi, dict(screen=(width, height)),
                 Rect(0, 0, width, height), None) for width, height, dpi in SCREENS]
    desktops += [(" and ".join("%r%s" % (m, " primary" if i == 0 else "") for i, m in enumerate(monitors))
                  + " at %d dpi" % dpi, dpi, dict(monitors=monitors), monitors[0], monitors[1] if moved else None)
                 for monitors, dpi, moved in MONITORS]
    for name, dpi, layout, area, move_to in desktops:
        with XSession(args.output, dpi=dpi, **layout) as session:
            screen = Screen(session, args, dpi, area, name, move_to)
            screen.run()
        print("%s: %s" % (screen.name, ", ".join("%s %r" % item for item in screen.frames.items())), flush=True)
    print("passed: %s" % "; ".join(desktop[0] for desktop in desktops))


if __name__ == "__main__":
    main()
