#!/usr/bin/env bash
# Plays the whole day headless and writes its storyboard into OUT: storyboard.png (a contact sheet
# of labelled screenshots at every step), storyboard.mp4 (the run at 30 frames a second with the
# game's sound track), soundtrack.wav and shots/.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 OUT" >&2
  exit 2
fi
out="$1"
cd "$(dirname "$0")/.."
root="$(pwd)"
case "$out" in /*) ;; *) out="$OLDPWD/$out" ;; esac
bash tools/build.sh >/dev/null
for tool in ffmpeg sox montage; do
  if ! command -v "$tool" >/dev/null; then
    echo "storyboard: $tool is missing (tools/install-deps.sh installs it)" >&2
    exit 1
  fi
done
# The mixer needs numpy, installed for the system's Python (python3-numpy); a python3 of its own
# earlier on PATH may lack it.
python=python3
if ! python3 -c "import numpy" 2>/dev/null && /usr/bin/python3 -c "import numpy" 2>/dev/null; then
  python=/usr/bin/python3
fi
mkdir -p "$out"
exec "$python" "$root/tools/storyboard.py" "$out" --game "$root/build/brindlewood"
