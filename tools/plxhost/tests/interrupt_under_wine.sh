#!/usr/bin/env bash
# plxhost.exe interrupted or ended as a user may end it: Wine turns SIGINT,
# which a terminal sends on Ctrl+C, into the console's Ctrl+C event, and
# SIGTERM, SIGHUP and SIGKILL end its process at once. A render of an hour is
# ended once its temporary files exist; afterwards the folder holds only the
# user's file, as it was, and Ctrl+C has ended the program with 130.
# Arguments: the wine runner and plxhost.exe.
set -uo pipefail
runner=$1 program=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
failed=0

# The files a Windows program leaves for the system to remove go when the
# Wine server closes its handles, a moment after its Linux process has
# ended: the folder is given a few seconds to settle.
leftover() { ls -A | grep -v -e '^out.log$' -e '^err.log$' | tr '\n' ' '; }

for signal in INT TERM HUP KILL; do
  rm -f ./*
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
    echo "FAIL: SIG$signal: plxhost.exe did not start writing within a minute"
    kill "$runner_pid" 2>/dev/null
    exit 1
  fi
  kill -"$signal" "$target"
  wait "$runner_pid"
  status=$?
  for _ in $(seq 50); do
    [ "$(leftover)" = "keep.wav " ] && break
    sleep 0.1
  done
  left=$(leftover)
  if [ "$signal" = INT ] && [ "$status" -ne 130 ]; then
    echo "FAIL: SIG$signal: exit status $status, not 130"; failed=1
  fi
  if [ "$left" != "keep.wav " ]; then echo "FAIL: SIG$signal: the folder holds: $left"; failed=1; fi
  if [ "$(cat keep.wav)" != "the user's own file" ]; then
    echo "FAIL: SIG$signal: keep.wav changed"; failed=1
  fi
  echo "SIG$signal: status $status; the folder holds: $left"
done
[ "$failed" -eq 0 ] && echo "after every end the folder holds only keep.wav, unchanged"
exit "$failed"
