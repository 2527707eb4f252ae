#!/usr/bin/env bash
# Sets everything up and runs every test: unit and game tests, the JVM tests, the end-to-end
# automation scripts, the soak's short run and the asset check, then the same suite under the
# sanitizers and the fuzz targets' regression runs.
#   tools/test.sh              all three, one after the other (what CI runs)
#   tools/test.sh --quick      the normal build only, in build/
#   tools/test.sh --sanitize   the suite built with AddressSanitizer and
#                              UndefinedBehaviorSanitizer, in build-asan/ (any report fails)
#   tools/test.sh --fuzz       the fuzz targets' regression runs over their corpora (clang), in
#                              build-fuzz/
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

normal() {
  bash tools/build.sh
  ctest --test-dir build --output-on-failure -j"$jobs"
}

sanitized() {
  bash tools/install-deps.sh
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
}

fuzz_regression() {
  bash tools/install-deps.sh
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBW_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzz_targets
  ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -L fuzz
}

case "${1:-}" in
  --quick) normal ;;
  --sanitize) sanitized ;;
  --fuzz) fuzz_regression ;;
  # One after the other, not joined by &&: inside an && list a failing step would not stop the run.
  ""|--all)
    normal
    sanitized
    fuzz_regression
    ;;
  *) echo "usage: tools/test.sh [--quick|--sanitize|--fuzz]" >&2; exit 2 ;;
esac
