"""A real screen reader for a test session: Orca with its default settings,
speaking through a speech-dispatcher of the session's own whose only voice
is speech_recorder.py, so that every utterance is written down as it starts
and ends. Keys reach the program as a person's would, through the X server.

Orca refuses to start while another Orca of the same user runs on the
machine; the reader says so rather than waiting for speech that never comes.
"""

import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDER = os.path.join(HERE, "speech_recorder.py")
STARTUP_PATIENCE = 30.0  # seconds for Orca's first words
OTHER_ORCA_PATIENCE = 10.0  # seconds for an Orca that is ending to be gone
QUIET = 0.6  # seconds without a new utterance once every one has ended
EXPECTED_PATIENCE = 10.0  # seconds for a busy reader to begin what a key should make it say
LONGEST_SPEECH = 90.0  # seconds for what one key may make the reader say


def make_locales(folder, names):
    """Compiles locales ("ru_RU.UTF-8") into a folder, for LOCPATH: the
    machine need not have them generated."""
    for name in names:
        language, charset = name.split(".")
        result = subprocess.run(["localedef", "-i", language, "-f", charset, os.path.join(folder, name)],
                                capture_output=True, text=True, check=False)
        # localedef warns about the sources (exit status 1) and still writes the locale.
        if not os.path.isdir(os.path.join(folder, name)):
            raise AssertionError(f"localedef could not make {name}: {result.stderr.strip()}")


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True,
                           check=False)
    return found.stdout.split()


def _speaking(pid):
    """The recorder still runs: not gone, and not a zombie (the session
    adopts the orphans of what it starts, and reaps them only now and then)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


class Utterance:
    def __init__(self, text, language, finished):
        self.text = text.strip()
        self.language = language
        self.finished = finished  # spoken to its end, not cut off

    def __repr__(self):
        return repr(self.text) + ("" if self.finished else " (cut off)")


class ScreenReader:
    def __init__(self, session):
        self.session = session
        self.log = os.path.join(session.work, "speech.log")
        self.process = None

    def start(self):
        """Starts speech-dispatcher's configuration and Orca, and waits for
        Orca's first words."""
        # The Orca of a session that has just ended may still be on its way out.
        deadline = time.monotonic() + OTHER_ORCA_PATIENCE
        while other_orcas() and time.monotonic() < deadline:
            time.sleep(0.1)
        if other_orcas():
            raise AssertionError(f"another Orca (process {', '.join(other_orcas())}) runs for this user on this "
                                 "machine, and Orca refuses to start beside it: stop it and run the test again")
        self._configure_speech()
        env = self.session.env
        # VELMORA_ORCA_DEBUG names a file for Orca's own account of what it did.
        debug = [f"--debug-file={env['VELMORA_ORCA_DEBUG']}"] if env.get("VELMORA_ORCA_DEBUG") else []
        self.process = subprocess.Popen(["orca", *debug], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        text=True)
        deadline = time.monotonic() + STARTUP_PATIENCE
        while not self._lines():
            if self.process.poll() is not None:
                raise AssertionError(f"Orca ended at its start: {self.process.stdout.read().strip()}")
            if time.monotonic() > deadline:
                raise AssertionError(f"Orca said nothing in {STARTUP_PATIENCE:g} s")
            time.sleep(0.05)
        self.wait_until_quiet()

    def _configure_speech(self):
        home = self.session.env["HOME"]
        config = os.path.join(self.session.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as out:
            out.write('AddModule "recorder" "sd_generic" "recorder.conf"\n'
                      'DefaultModule recorder\n'
                      # The module plays nothing itself; the server still opens a sound output.
                      'AudioOutputMethod "libao"\n')
        with open(os.path.join(home, ".libao"), "w") as out:
            out.write("default_driver=null\n")
        with open(os.path.join(config, "modules", "recorder.conf"), "w") as out:
            out.write(f'GenericExecuteSynth "{sys.executable} {RECORDER} {self.log} $LANGUAGE \'$DATA\'"\n'
                      'GenericCmdDependency "python3"\n'
                      'GenericLanguage "en" "en" "utf-8"\n'
                      'GenericLanguage "ru" "ru" "utf-8"\n'
                      'AddVoice "en" "MALE1" "en"\n'
                      'AddVoice "ru" "MALE1" "ru"\n'
                      'DefaultVoice "en"\n')

    def _lines(self):
        try:
            with open(self.log, encoding="utf-8") as log:
                return [json.loads(line) for line in log if line.endswith("\n")]
        except FileNotFoundError:
            return []

    def mark(self):
        return len(self._lines())

    def heard_since(self, mark):
        lines = self._lines()[mark:]
        ended = {line["pid"] for line in lines if line["event"] == "end"}
        return [Utterance(line["text"], line["lang"], line["pid"] in ended) for line in lines if line["event"] == "start"]

    def wait_until_quiet(self):
        """Waits until every utterance has ended or was cut off, and no new
        one has begun for a moment."""
        deadline = time.monotonic() + LONGEST_SPEECH
        count, since = len(self._lines()), time.monotonic()
        while True:
            lines = self._lines()
            if len(lines) != count:
                count, since = len(lines), time.monotonic()
            ended = {line["pid"] for line in lines if line["event"] == "end"}
            speaking = [line for line in lines
                        if line["event"] == "start" and line["pid"] not in ended and _speaking(line["pid"])]
            if not speaking and time.monotonic() - since > QUIET:
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"the reader was still speaking after {LONGEST_SPEECH:g} s")
            time.sleep(0.05)

    def press(self, key, wait=True, expecting=()):
        """Presses a key (an X key name, "Return", "Down", "space") in the
        focused window and returns what the reader said about it; without
        waiting, as a player who knows the way, only what it began to say.
        A reader that is busy may take its time: it is given up to
        EXPECTED_PATIENCE to begin each of the texts `expecting`."""
        mark = self.mark()
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.session.env, check=True)
        if not wait:
            time.sleep(0.2)
            return self.heard_since(mark)
        deadline = time.monotonic() + EXPECTED_PATIENCE
        while time.monotonic() < deadline:
            said = " | ".join(u.text for u in self.heard_since(mark))
            if all(text in said for text in expecting):
                break
            time.sleep(0.05)
        self.wait_until_quiet()
        return self.heard_since(mark)

    def wait_for_speech(self, what, condition, patience=STARTUP_PATIENCE):
        """Waits until something said since the start matches, then for quiet."""
        deadline = time.monotonic() + patience
        while not any(condition(u.text) for u in self.heard_since(0)):
            if time.monotonic() > deadline:
                raise AssertionError(f"the reader never said {what}: it said {self.heard_since(0)}")
            time.sleep(0.05)
        self.wait_until_quiet()
