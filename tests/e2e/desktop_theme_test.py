#!/usr/bin/env python3
"""The real program on a GNOME desktop (XDG_CURRENT_DESKTOP=GNOME), where Qt
would load its GTK 3 theme: the program loads no theme plugin and opens its
splash all the same; a theme named in QT_QPA_PLATFORMTHEME is the user's and
is loaded where it is installed. What Qt loads is read from its own report
(QT_DEBUG_PLUGINS=1).

    desktop_theme_test.py --executable build/src/zalponos --output DIR
"""
import os
import signal
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_play import SPLASH_TITLE, parse_command_line  # noqa: E402
from xsession import PATIENCE, XSession, expect  # noqa: E402

GTK_THEME_PLUGIN = "platformthemes/libqgtk3.so"


def loaded_plugins(session, executable, env):
    """The libraries Qt reports loading before the splash is on the screen."""
    game = session.launch([executable], env=dict(env, QT_DEBUG_PLUGINS="1"))
    try:
        session.wait_window(game.pid, SPLASH_TITLE, 2 * PATIENCE)
    finally:
        game.send_signal(signal.SIGTERM)
        game.wait(PATIENCE)
    with open(os.path.join(session.workdir, "e2e-game.log"), errors="replace") as log:
        return [line.strip() for line in log if "loaded library" in line and "unloaded" not in line]


def main():
    args = parse_command_line(__doc__)
    gnome = {"XDG_CURRENT_DESKTOP": "GNOME"}
    with XSession(args.output) as session:
        loaded = loaded_plugins(session, args.executable, gnome)
        expect(any("platforms/libqxcb.so" in line for line in loaded),
               "the X11 platform plugin was not reported loaded: %s", loaded)
        expect(not any("platformthemes/" in line for line in loaded),
               "a theme plugin was loaded on GNOME with no theme named: %s", loaded)

        # Qt's plugin folder, as its report names the platform plugin's file.
        platform = next(line for line in loaded if "platforms/libqxcb.so" in line)
        folder = platform.split('"')[1].rsplit("/platforms/", 1)[0]
        if os.path.exists(os.path.join(folder, GTK_THEME_PLUGIN)):
            named = loaded_plugins(session, args.executable, dict(gnome, QT_QPA_PLATFORMTHEME="gtk3"))
            expect(any(GTK_THEME_PLUGIN in line for line in named),
                   "the GTK 3 theme named in QT_QPA_PLATFORMTHEME was not loaded: %s", named)
        else:
            print("Qt's GTK 3 theme is not installed: the theme asked for by name is not tried")
    print("desktop theme: no theme plugin on GNOME, the named one loaded")


if __name__ == "__main__":
    main()
