#!/usr/bin/env bash
# plxhost.exe writing its sound to standard output, a pipe whose reader
# leaves after ten bytes (head -c10): it fails with status 1 and says so in
# the words of the native build.
# Arguments: the wine runner and plxhost.exe.
set -uo pipefail
runner=$1 program=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
# Two seconds of sound are more than the pipe holds.
"$runner" "$program" render --seconds 2 --output - --plot NUL 2> err.log | head -c10 > head.out
status=${PIPESTATUS[0]}
failed=0
if [ "$status" -ne 1 ]; then echo "FAIL: exit status $status, not 1"; failed=1; fi
if ! grep -q "cannot write standard output: Broken pipe" err.log; then
  echo "FAIL: the message is not the native one:"; cat err.log; failed=1
fi
if [ "$(head -c4 head.out)" != RIFF ]; then echo "FAIL: the reader got no sound"; failed=1; fi
[ "$failed" -eq 0 ] && echo "status $status: $(cat err.log)"
exit "$failed"
