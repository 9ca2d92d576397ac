#!/usr/bin/env python3
"""End-to-end: the real program on its own X server with a window manager,
played only through real X input, a screenshot saved at every phase.

    e2e_window_test.py --executable build/src/zalponos --output build/tests/e2e
"""
import argparse
import os
import sys
import time

# The helpers next to this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_play import GamePlay  # noqa: E402
from xsession import XSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--executable", required=True)
    parser.add_argument("--output", required=True, help="directory for screenshots and logs")
    args = parser.parse_args()
    os.makedirs(args.output, exist_ok=True)
    started = time.monotonic()
    with XSession(args.output) as session:
        print("X display %s" % session.display, flush=True)
        play = GamePlay(session, args.executable, args.output, log=lambda t: print(t, flush=True))
        try:
            play.run()
        except BaseException:
            if play.process is not None and play.process.poll() is None:
                session.screenshot(os.path.join(args.output, "failure.png"))
                print("screen at the failure: %s" % os.path.join(args.output, "failure.png"))
            log = os.path.join(args.output, "e2e-game.log")
            if os.path.exists(log):
                with open(log, errors="replace") as lines:
                    print("the program's output:\n" + "".join(lines.readlines()[-30:]))
            raise
    print("passed: %d shots, %s, %.1f s; screenshots in %s"
          % (play.shots, play.outcome or "game over", time.monotonic() - started, args.output))


if __name__ == "__main__":
    main()
