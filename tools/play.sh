#!/usr/bin/env bash
# Sets everything up and starts the game in a window (pass --headless etc. to change that).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
exec ./build/brindlewood "$@"
