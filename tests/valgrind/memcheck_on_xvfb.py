#!/usr/bin/env python3
"""Runs a command on a private Xvfb server with a window manager, on Qt's X11
platform, and exits with its exit code: the scripted game under memcheck on
the real platform as well as offscreen.

    memcheck_on_xvfb.py --output DIR -- valgrind ... program
"""
import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from xsession import XSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="directory for the X helpers' logs")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")
    os.makedirs(args.output, exist_ok=True)
    with XSession(args.output) as session:
        print("X display %s" % session.display, flush=True)
        return subprocess.run(command, env=session.env).returncode


if __name__ == "__main__":
    sys.exit(main())
