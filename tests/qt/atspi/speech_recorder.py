"""The speech synthesizer of the screen-reader test: speech-dispatcher's
generic output module runs it for every utterance. It notes the utterance,
then stays busy as long as espeak-ng would take to speak it, so that a
screen reader that interrupts itself cuts it off as it would cut off a
voice (the module kills it then, and its end is never noted).

Usage: speech_recorder.py <log> <language> <text>
Each line of the log is a JSON object: event ("start" or "end"), the
process id, the language and the text.
"""

import json
import os
import subprocess
import sys
import time

SAMPLE_BYTES_PER_SECOND = 22050 * 2  # espeak-ng's 16-bit mono at 22.05 kHz
WAV_HEADER_BYTES = 44


def note(log, event, language, text):
    line = json.dumps({"event": event, "pid": os.getpid(), "lang": language, "text": text}, ensure_ascii=False)
    with open(log, "a", encoding="utf-8") as out:
        out.write(line + "\n")


def main():
    log, language, text = sys.argv[1], sys.argv[2], sys.argv[3]
    note(log, "start", language, text)
    spoken = subprocess.run(["espeak-ng", "-v", language, "--stdout", text], capture_output=True, check=False).stdout
    seconds = max(0, len(spoken) - WAV_HEADER_BYTES) / SAMPLE_BYTES_PER_SECOND
    # Sleeping, not playing: the machine may have no sound card.
    time.sleep(seconds)
    note(log, "end", language, text)


if __name__ == "__main__":
    main()
