"""A private Wayland desktop: Debian's weston compositor with Xwayland, on
which the program runs as it does in a Wayland session, as an X client of
Xwayland with weston as its window manager.

weston's headless backend has no seat, so no input reaches it (Xwayland 22
ignores synthetic pointer motion there and dies on a synthetic key). weston
draws here through its X11 backend instead, into one window on a private
Xvfb: that Xvfb is the screen and its input devices, the way a monitor, a
mouse and a keyboard are for weston on a real machine. Screenshots show what
weston composited; clicks and keys go through weston's seat to Xwayland.

weston's X11 backend turns pointer motion into relative moves and takes an
absolute position only when the pointer enters its window. Its window
therefore leaves the last row of the Xvfb screen free, and the pointer enters
from there once, at the start; after that every move stays inside and weston
follows it exactly. weston draws the pointer into the picture, so after each
press it rests in the screen's bottom right corner, away from every window.
"""
import os
import re
import time

from xsession import PATIENCE, XSession, require_tools, stretched, wait_until


PAUSE = "0.05"  # seconds between the steps of a press
REPAINT_LAG = stretched(2)  # seconds weston may show a window after it has gone


class WaylandSession(XSession):
    SOCKET = "zalponos-wayland"
    # Xwayland shows a new window at 32,32 and moves it where weston's
    # window manager places it a few milliseconds later, longer on a loaded
    # machine: a place counts once it has held for this long.
    SETTLE_QUIET = stretched(0.5)

    def __init__(self, workdir, **kwargs):
        super().__init__(workdir, **kwargs)
        self.screen_tools_env = None  # the environment of the tools that use the screen
        self.weston_log = os.path.join(workdir, "e2e-weston-debug.log")
        self.rects = {}  # window id: where it was last seen on the screen

    def screen_env(self):
        return self.screen_tools_env

    def _start_xvfb(self):
        require_tools("weston", "Xwayland")
        super()._start_xvfb()
        self.screen_tools_env = dict(self.env)
        width, height = self.screen
        if os.path.exists(self.weston_log):
            os.remove(self.weston_log)
        config = os.path.join(self.tmp, "weston.ini")
        with open(config, "w") as ini:
            # No screen blanking or locking while the game waits for input,
            # and no animations: a window that has closed is off the screen.
            ini.write("[core]\nidle-time=0\n"
                      "[shell]\nanimation=none\nclose-animation=none\n"
                      "startup-animation=none\nfocus-animation=none\n")
        self._spawn("weston", ["weston", "--backend=x11-backend.so", "--use-pixman",
                               "--width=%d" % width, "--height=%d" % (height - 1),
                               "--xwayland", "--socket=" + self.SOCKET, "--config=" + config,
                               "--log=" + self.weston_log])

        # weston picks a free X display for Xwayland and says which.
        def xwayland_display():
            try:
                with open(self.weston_log, errors="replace") as log:
                    found = re.search(r"xserver listening on display (:\d+)", log.read())
            except FileNotFoundError:
                return None
            return found and found.group(1)
        self.display = wait_until(xwayland_display, PATIENCE, "weston's Xwayland display")
        # What a Wayland desktop gives its programs: both displays. Qt's
        # platform is left to the program to choose.
        self.env.update(DISPLAY=self.display, WAYLAND_DISPLAY=self.SOCKET,
                        XDG_SESSION_TYPE="wayland")
        self.env.pop("QT_QPA_PLATFORM", None)

    def _start_openbox(self):
        # weston is the window manager of Xwayland's windows; Xwayland itself
        # starts at the first X connection, this one.
        wait_until(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                   check=False),
                   PATIENCE, "weston's X window manager")
        width, height = self.screen
        self.xdotool("mousemove", 0, height - 1, "mousemove", width - 1, height - 2)

    def park_pointer(self):
        width, height = self.screen
        self.xdotool("mousemove", width - 1, height - 2)

    # Input at a person's pace: weston passes on events that come all at
    # once in an order Xwayland does not always follow, and a press that
    # comes with the move before it can be lost. A pause alone does not keep
    # them apart on a loaded machine, where weston may read both at its next
    # turn: a press is sent only once Xwayland has the pointer where it was
    # moved, so weston has passed the move on.
    def pointer_at(self, point):
        """Moves weston's pointer to point and waits until Xwayland has it
        there."""
        self.xdotool("mousemove", point[0], point[1])
        seen = [None]

        def arrived():
            seen[0] = self.run(["xdotool", "getmouselocation"], check=False).strip()
            found = re.match(r"x:(-?\d+) y:(-?\d+) ", seen[0])
            return found and (int(found.group(1)), int(found.group(2))) == tuple(point)
        wait_until(arrived, PATIENCE, "Xwayland to have the pointer at %d,%d" % tuple(point),
                   seen=lambda: "Xwayland's pointer: %s; weston's screen's: %s" % (
                       seen[0], self.xdotool("getmouselocation").strip()))
        time.sleep(float(PAUSE))

    def click(self, point, button=1):
        self.pointer_at(point)
        self.xdotool("mousedown", button, "sleep", PAUSE, "mouseup", button, "sleep", PAUSE)
        self.park_pointer()

    def drag(self, start, end, steps=4):
        self.pointer_at(start)
        self.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            self.pointer_at((start[0] + (end[0] - start[0]) * step // steps,
                             start[1] + (end[1] - start[1]) * step // steps))
        self.xdotool("mouseup", 1, "sleep", PAUSE)
        self.park_pointer()

    def frame_rect(self, wid):
        """weston's window manager puts each window in a frame window of its
        own, with room for a shadow, and sets no _NET_FRAME_EXTENTS: the
        frame is that window (a little larger than what it draws)."""
        tree = self.run(["xwininfo", "-id", str(wid), "-children"])
        root = re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1)
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
        if parent == root:
            return super().frame_rect(wid)
        return XSession.client_rect(self, int(parent, 16))

    # weston keeps showing a window that has gone for up to a second (the
    # area is repainted late). So once a window has left the X server, what
    # the screen shows where it was is awaited to change, for a while at
    # most: if weston was quick, the picture taken was already the new one.
    # A window never measured (a box closed by a key) is given that while.
    def client_rect(self, wid):
        rect = super().client_rect(wid)
        self.rects[wid] = rect
        return rect

    def wait_window_gone(self, pid, wid, timeout=PATIENCE):
        super().wait_window_gone(pid, wid, timeout)
        rect = self.rects.pop(wid, None)
        if rect is None:
            time.sleep(REPAINT_LAG)
            return
        look = self.grab(rect).reds(rect)
        deadline = time.monotonic() + REPAINT_LAG
        while time.monotonic() < deadline and self.grab(rect).reds(rect) == look:
            time.sleep(0.02)
