"""Orca, the desktop's screen reader, listening to a private X session (see
xsession.py, with accessibility on), and what it says, read back from its
log with the time it said it.

Debian's orca package; Orca runs under Debian's own python3 (orca_launcher.py).
"""
import os
import re
import signal
import time
from datetime import datetime

from xsession import PATIENCE, SessionError, require_tools, wait_until

LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launcher.py")

# Orca's debug lines begin with the time of day; a text of several lines
# goes on in lines indented by 18 blanks.
RECORD_START = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (.*)$")
# What Orca sends to the synthesiser: the text, then its voice settings.
SPOKEN = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{.*\}$", re.S)
# What Orca writes to the braille display: the whole line.
BRAILLED = re.compile(r"^BRAILLE LINE:\s+'(.*)'$", re.S)
# Logged once Orca listens to the accessibility bus.
LISTENING = "ORCA: Starting ATSPI registry."


def seconds_of_day(moment=None):
    """A moment as Orca's log gives it: seconds since local midnight."""
    moment = moment or datetime.now()
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


class Utterance:
    def __init__(self, at, text):
        self.at = at  # seconds since midnight, local time
        self.text = text

    def __repr__(self):
        return "%9.3f %r" % (self.at, self.text)


class ScreenReader:
    """Start it after the session is up and before the program, as a
    desktop would."""

    def __init__(self, session, workdir):
        if not session.accessibility:
            raise SessionError("a screen reader needs the session's accessibility bus")
        self.session = session
        self.log_path = os.path.join(workdir, "orca-debug.log")
        self.heard = []  # every utterance so far, in order
        self.braille = []  # every braille line so far, in order
        self._offset = 0
        self._pending = ""
        self.process = None

    def start(self):
        """Starts Orca, again after stop(): what it says then follows what it
        said before, and the marks stay valid."""
        require_tools("orca")
        prefs = os.path.join(self.session.tmp, "orca")
        os.makedirs(prefs, exist_ok=True)
        self.listen()
        if os.path.exists(self.log_path):
            os.remove(self.log_path)
        self._offset, self._pending = 0, ""
        # Orca's speech library would start a speech server: let it fail.
        self.session.env["SPEECHD_CMD"] = "/bin/false"
        self.process = self.session._spawn("orca", ["/usr/bin/python3", LAUNCHER, "--prefs", prefs,
                                                    "--log", self.log_path])
        wait_until(lambda: self._log_contains(LISTENING), 4 * PATIENCE, "Orca to listen")
        return self

    def stop(self):
        """Ends Orca as a desktop does (its own shutdown on SIGTERM)."""
        self.listen()
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(PATIENCE)
        self.session.processes.remove(("orca", self.process))
        self.process = None

    def _log_contains(self, text):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return text in log.read()
        except FileNotFoundError:
            return False

    def _records(self):
        """The log's complete records since the last call: (time, text)."""
        try:
            with open(self.log_path, "rb") as log:
                log.seek(self._offset)
                chunk = log.read()
        except FileNotFoundError:
            return []
        # Only whole lines; the rest waits for the next call.
        end = chunk.rfind(b"\n") + 1
        self._offset += end
        text = self._pending + chunk[:end].decode("utf-8", errors="replace")
        records = []
        lines = text.split("\n")[:-1]
        # The last record may go on in lines not yet written: keep it back
        # until a new record begins.
        self._pending = ""
        current = None
        for line in lines:
            start = RECORD_START.match(line)
            if start:
                if current is not None:
                    records.append(current)
                hours, minutes, seconds, rest = start.groups()
                current = [int(hours) * 3600 + int(minutes) * 60 + float(seconds), rest, line]
            elif current is not None:
                current[1] += "\n" + line[18:]
                current[2] += "\n" + line
        if current is not None:
            self._pending = current[2] + "\n"
        return [(at, rest) for at, rest, _ in records]

    def listen(self):
        """Reads what has been said since the last call; returns it."""
        new = []
        for at, rest in self._records():
            spoken = SPOKEN.match(rest)
            if spoken:
                new.append(Utterance(at, spoken.group(1)))
            brailled = BRAILLED.match(rest)
            if brailled:
                self.braille.append(brailled.group(1))
        self.heard += new
        return new

    def brailled(self):
        """Every line shown on the braille display so far."""
        self.listen()
        return self.braille

    def mark(self):
        """A place in what has been heard, for since()."""
        self.listen()
        return len(self.heard)

    def since(self, mark):
        self.listen()
        return self.heard[mark:]

    def wait_for(self, mark, condition, what, timeout=PATIENCE):
        """Waits until condition(utterances since mark) is true; returns
        its value."""
        try:
            return wait_until(lambda: condition(self.since(mark)), timeout, what, 0.05)
        except SessionError:
            raise SessionError("%s; heard since: %r" % (what, self.since(mark)))

    def quiet(self, seconds=0.5, timeout=PATIENCE):
        """Waits until nothing new has been said for a while."""
        deadline = time.monotonic() + timeout
        count = self.mark()
        still_since = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.mark()
            if now != count:
                count, still_since = now, time.monotonic()
            elif time.monotonic() - still_since >= seconds:
                return
        raise SessionError("Orca did not fall quiet")
