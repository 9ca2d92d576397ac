#!/usr/bin/env python3
"""End-to-end: the real program on its own X server with a window manager,
played only through real X input, a screenshot saved at every phase.

    e2e_window_test.py --executable build/src/zalponos --output build/tests/e2e
"""
import os
import sys
import time

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_play import GamePlay, parse_command_line  # noqa: E402
from xsession import XSession  # noqa: E402


def main():
    args = parse_command_line(__doc__)
    started = time.monotonic()
    with XSession(args.output) as session:
        print("X display %s" % session.display, flush=True)
        play = GamePlay(session, args.executable, args.output, log=lambda t: print(t, flush=True))
        play.run()
    print("passed: %d shots, %s, %.1f s; screenshots in %s"
          % (play.shots, play.outcome or "game over", time.monotonic() - started, args.output))


if __name__ == "__main__":
    main()
