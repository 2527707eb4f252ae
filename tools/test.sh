#!/usr/bin/env bash
# Sets everything up and runs every test: unit and game tests, the JVM bridge test, the
# end-to-end automation scripts and the asset check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
