#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each of them for SECONDS (default 600), several at once.
#   tools/fuzz.sh [SECONDS] [TARGET...]     e.g. tools/fuzz.sh 60 scene_file bridge
# BW_FUZZ_JOBS caps how many targets run at once (default 6). New inputs that add coverage are
# kept in build-fuzz/corpus/<target>/ (merge the worthwhile ones into fuzz/corpus/<target>/ by
# hand); an input that crashes is written to build-fuzz/findings/ and the script exits 1. Each
# target's log is build-fuzz/logs/<target>.log; its last lines show where coverage stands.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD  # absolute paths: a target may change its current folder
seconds=${1:-600}
shift || true
jobs=${BW_FUZZ_JOBS:-6}
bash tools/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%_fuzz}")
  done
fi
mkdir -p build-fuzz/logs build-fuzz/findings
run_one() {
  local name=$1
  mkdir -p "$root/build-fuzz/corpus/$name"
  local args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1
              -artifact_prefix="$root/build-fuzz/findings/$name-")
  [ -f "fuzz/dict/$name.dict" ] && args+=(-dict="$root/fuzz/dict/$name.dict")
  if "$root/build-fuzz/fuzz/fuzz_$name" "${args[@]}" "$root/build-fuzz/corpus/$name" \
      "$root/fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1; then
    echo "$name: clean ($(grep -o 'cov: [0-9]*' "build-fuzz/logs/$name.log" | tail -1))"
  else
    echo "$name: FINDING, see build-fuzz/logs/$name.log and build-fuzz/findings/"
    return 1
  fi
}
status=0
pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
  run_one "$name" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
