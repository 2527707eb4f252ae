#!/usr/bin/env bash
# The long soak: the seeded monkey plays the headless game for MINUTES of game time (default 60)
# through the map and every level, then judges whether memory and the counts stayed flat.
#   tools/soak.sh [MINUTES] [BUILD_DIR]       e.g. tools/soak.sh 60 build-asan
# Every map sample goes to BUILD_DIR/soak-samples.json (one JSON a line).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
build=${2:-build}
[ -x "$build/brindlewood" ] || bash tools/build.sh
# The last level's camera button leads to the photo scene; until that scene is in, its
# stand-in closes the touch gate for good, so the monkey leaves the button alone.
exec python3 tests/soak/monkey.py --game "$build/brindlewood" --minutes "$minutes" \
  --level-seconds 60 --warmup-minutes 5 --seed "${BW_SOAK_SEED:-1}" \
  --server-time-limit 7200 --samples "$build/soak-samples.json"
