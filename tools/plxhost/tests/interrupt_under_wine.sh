#!/usr/bin/env bash
# plxhost.exe interrupted as a user interrupts it: Wine turns SIGINT, which a
# terminal sends on Ctrl+C, into the console's Ctrl+C event. A render of an
# hour is interrupted once its temporary files exist; afterwards the
# program has ended with 130 and the folder holds only the user's file, as
# it was. Arguments: the wine runner and plxhost.exe.
set -uo pipefail
runner=$1 program=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
printf "the user's own file" > keep.wav
# Marks the processes of this run, to find the one to signal among Wine's.
mark="PLXHOST_INTERRUPT_RUN=$$-$RANDOM"
env "$mark" "$runner" "$program" render --seconds 3600 --output keep.wav --plot long.png \
  > out.log 2> err.log &
runner_pid=$!

target=
for _ in $(seq 600); do
  if ls | grep -q '\.partial'; then
    for environ in /proc/[0-9]*/environ; do
      pid=${environ#/proc/}; pid=${pid%/environ}
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = plxhost.exe ] || continue
      tr '\0' '\n' 2>/dev/null < "$environ" | grep -qx "$mark" && target=$pid
    done
    [ -n "$target" ] && break
  fi
  sleep 0.1
done
if [ -z "$target" ]; then
  echo "FAIL: plxhost.exe did not start writing within a minute"
  kill "$runner_pid" 2>/dev/null
  exit 1
fi
kill -INT "$target"
wait "$runner_pid"
status=$?
# The files a Windows program removes while they are open go when the Wine
# server closes its handles, a moment after its Linux process has ended:
# the folder is given a few seconds to settle.
leftover() { ls -A | grep -v -e '^out.log$' -e '^err.log$' | tr '\n' ' '; }
for _ in $(seq 50); do
  [ "$(leftover)" = "keep.wav " ] && break
  sleep 0.1
done
left=$(leftover)
failed=0
if [ "$status" -ne 130 ]; then echo "FAIL: exit status $status, not 130"; failed=1; fi
if [ "$left" != "keep.wav " ]; then echo "FAIL: the folder holds: $left"; failed=1; fi
if [ "$(cat keep.wav)" != "the user's own file" ]; then echo "FAIL: keep.wav changed"; failed=1; fi
cat err.log
[ "$failed" -eq 0 ] && echo "interrupted with status 130; the folder holds only keep.wav, unchanged"
exit "$failed"
