#!/usr/bin/env bash
# plxhost.exe writing through a symbolic link, as a Wine user's folders have
# them: Unix links, made here on the Linux side. The file the link names is
# replaced, and the link stays a link.
# Arguments: the wine runner and plxhost.exe.
set -uo pipefail
runner=$1 program=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
printf "the user's own file" > real.wav
ln -s real.wav link.wav
"$runner" "$program" render --seconds 0.1 --output link.wav --plot gain.png --quiet 2> err.log
status=$?
failed=0
if [ "$status" -ne 0 ]; then echo "FAIL: exit status $status"; cat err.log; failed=1; fi
if [ ! -L link.wav ] || [ "$(readlink link.wav)" != real.wav ]; then
  echo "FAIL: link.wav is no longer the link to real.wav"; failed=1
fi
if [ "$(head -c 4 real.wav)" != RIFF ]; then echo "FAIL: real.wav was not written"; failed=1; fi
[ "$failed" -eq 0 ] && echo "the link stays; the file it names holds the render"
exit "$failed"
