#!/usr/bin/env bash
# plxhost.exe writing in place (a file with another hard link) on a disk too
# small for the new take: a tmpfs of four pages, mounted here on the Linux
# side, which only root may do. The command fails, says the old take is as
# it was or was put back, and both names still hold the old take.
# Arguments: the wine runner and plxhost.exe.
set -uo pipefail
runner=$1 program=$2
folder=$(mktemp -d)
# Lazily: the Wine server may still hold the folder for a moment.
trap 'cd /; umount -l "$folder" 2>/dev/null; rm -rf "$folder"' EXIT
if ! mount -t tmpfs -o size=16k tmpfs "$folder" 2>/dev/null; then
  echo "needs a small filesystem, which only root may mount; skipped"
  exit 0
fi
cd "$folder"
head -c 4096 /dev/urandom > old.wav
ln old.wav other.wav
before=$(md5sum < old.wav)
# The plot goes to the null device: only the sound is written here.
"$runner" "$program" render --seconds 1 --output old.wav --plot NUL --quiet 2> err.log
status=$?
failed=0
if [ "$status" -ne 1 ]; then echo "FAIL: exit status $status, not 1"; failed=1; fi
if ! grep -q -e "cannot write 'old.wav': .*; it is as it was" \
             -e "cannot write 'old.wav': .*; its old content was put back" err.log; then
  echo "FAIL: the message does not say the old take is kept:"; cat err.log; failed=1
fi
for name in old.wav other.wav; do
  if [ "$(md5sum < "$name")" != "$before" ]; then echo "FAIL: $name changed"; failed=1; fi
done
[ "$failed" -eq 0 ] && echo "$(cat err.log); both names hold the old take"
exit "$failed"
