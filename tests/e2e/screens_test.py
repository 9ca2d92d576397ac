#!/usr/bin/env python3
"""The real program on the screens of common laptops at the density their
desktops set: every window's frame, as the window manager draws it, wholly on
the screen, and the battle window at its designed place wherever that fits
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
                       GamePlay, parse_command_line)
from xsession import DESIGN_DPI, PATIENCE, XSession, expect  # noqa: E402

# (width, height, dots per inch): a 13-inch full-HD laptop at 200 %, a
# 1280 x 800 one at 150 %, the common 1366 x 768 at 100 %.
SCREENS = ((1920, 1080, 192), (1280, 800, 144), (1366, 768, 96))
# The battle window's designed top-left corner, in design pixels.
BATTLE_POSITION = (239, 171)


def on_screen(frame, screen):
    return (frame.x >= 0 and frame.y >= 0 and frame.x + frame.width <= screen[0]
            and frame.y + frame.height <= screen[1])


class Screen:
    def __init__(self, session, args, width, height, dpi):
        self.session = session
        self.screen = (width, height)
        self.dpi = dpi
        self.name = "%dx%d at %d dpi" % (width, height, dpi)
        self.play = GamePlay(session, args.executable, args.output,
                             log=lambda t: print("[%s] %s" % (self.name, t), flush=True))
        self.play.scale = dpi / DESIGN_DPI
        # Qt's device pixel ratio: dots per inch over 96, a whole number
        # rounded halves down (1 at 144 dpi). Positions are whole logical
        # pixels.
        self.ratio = max(1, math.ceil(dpi / 96 - 0.5))
        self.frames = {}

    def designed(self, value):
        """A design position on this screen, in device pixels."""
        return round(value * self.dpi / self.ratio / DESIGN_DPI) * self.ratio

    def frame_on_screen(self, wid, what):
        frame = self.session.frame_rect(wid)
        self.frames[what] = frame
        expect(on_screen(frame, self.screen), "%s: %s, frame %r off the %dx%d screen",
               self.name, what, frame, *self.screen)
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

    def tag(self):
        return "%dx%d-%ddpi" % (self.screen[0], self.screen[1], self.dpi)

    def battle(self, frame):
        """Along each axis: at the designed place where the frame fits
        there, else against the edge it would have crossed. Positions are
        whole logical pixels, so a designed one is good to a device pixel's
        rounding."""
        designed = (self.designed(BATTLE_POSITION[0]), self.designed(BATTLE_POSITION[1]))
        for axis, (place, length, extent) in enumerate(((frame.x, frame.width, self.screen[0]),
                                                        (frame.y, frame.height, self.screen[1]))):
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
    for width, height, dpi in SCREENS:
        with XSession(args.output, dpi=dpi, screen=(width, height)) as session:
            screen = Screen(session, args, width, height, dpi)
            screen.run()
        print("%s: %s" % (screen.name, ", ".join("%s %r" % item for item in screen.frames.items())), flush=True)
    print("passed: %s" % "; ".join("%dx%d at %d dpi" % s for s in SCREENS))


if __name__ == "__main__":
    main()
