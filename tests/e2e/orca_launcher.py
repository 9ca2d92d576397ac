#!/usr/bin/python3
"""Runs Debian's Orca screen reader for a test, with everything it says
written to a log as it says it.

    orca_launcher.py --prefs DIR --log FILE

Orca's own command line would not do: its debug file is block-buffered (a
test waits for the last line in vain), and it refuses to start, or with
--replace kills, any other Orca of the same user, such as another test's on
another X server. So this starts Orca's main loop directly, under its own
process name, on the accessibility bus of the environment it is given.
Nothing is sent to a speech synthesiser: the test sets SPEECHD_CMD to a
command that fails, and Orca logs each utterance before it would speak it.
"""
import argparse
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--prefs", required=True, help="Orca's settings directory")
    parser.add_argument("--log", required=True, help="where Orca's debug output goes")
    args = parser.parse_args()

    from orca import debug
    # Line-buffered: a reader sees every utterance as soon as it is logged.
    debug.debugFile = open(args.log, "w", buffering=1, encoding="utf-8")
    # "SPEECH OUTPUT" lines and the events behind them; not the finest detail.
    debug.debugLevel = debug.LEVEL_INFO

    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(args.prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
