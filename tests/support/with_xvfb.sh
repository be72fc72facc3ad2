#!/usr/bin/env bash
# Runs a command against an Xvfb server of its own, on the first free display,
# and stops that server afterwards. The command's status is the script's.
set -uo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"
trap xvfb_stop EXIT
xvfb_start || exit 1
"$@"
