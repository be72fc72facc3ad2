#!/usr/bin/env python3
"""scripts/wine-run starts a program once more only when Wine ended it
silently with a failure; every other ending, a failing test's included, is
passed on as it came, output and status.

    wine_run_test.py <path of scripts/wine-run>

Exits 1 on the first case that goes wrong."""
import os
import subprocess
import sys
import tempfile

# Each stand-in for the Wine loader counts its starts in the file "starts" beside it.
STAND_IN = """#!/bin/sh
count=$(cat "$(dirname "$0")/starts" 2>/dev/null || echo 0)
count=$((count + 1))
echo $count >"$(dirname "$0")/starts"
{body}
"""

# (what the stand-in does, the status and output wine-run must end with, starts)
CASES = [
    ("silent failure first", '[ $count -eq 1 ] && exit 5; echo "ran $*"; exit 0', 0, "ran prog.exe --x\n", 2),
    ("silent failure twice", "exit 5", 5, "", 2),
    ("a failing test prints", 'echo "FAILED $*"; exit 1', 1, "FAILED prog.exe --x\n", 1),
    ("failure on stderr only", 'echo "no loader" >&2; exit 3', 3, "", 1),
    ("silent success", "exit 0", 0, "", 1),
]


def run_case(wine_run, body):
    with tempfile.TemporaryDirectory() as folder:
        stand_in = os.path.join(folder, "wine64")
        with open(stand_in, "w", encoding="utf-8") as file:
            file.write(STAND_IN.format(body=body))
        os.chmod(stand_in, 0o755)
        env = dict(os.environ, VELMORA_WINE_RESTARTS=os.path.join(folder, "restarts"))
        done = subprocess.run([sys.executable, wine_run, stand_in, "prog.exe", "--x"], env=env, capture_output=True,
                              text=True)
        with open(os.path.join(folder, "starts"), encoding="utf-8") as file:
            starts = int(file.read())
        restarts = os.path.exists(env["VELMORA_WINE_RESTARTS"])
        return done.returncode, done.stdout, starts, restarts


def main():
    faults = 0
    for name, body, status, output, starts in CASES:
        got = run_case(sys.argv[1], body)
        expected = (status, output, starts, starts == 2)
        if got != expected:
            print(f"{name}: got (status, output, starts, noted) {got}, expected {expected}")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
