#!/usr/bin/env bash
# One fuzz target's regression run: every committed corpus input, then a fixed number of
# mutations from a fixed seed. New inputs go to a throw-away folder, never into the corpus.
# Usage: run_regression.sh TARGET FUZZ_DIR NAME RUNS
set -euo pipefail
target=$1 dir=$2 name=$3 runs=$4
work=$(mktemp -d /tmp/brindlewood-fuzz-regression-XXXXXX)
trap 'rm -rf "$work"' EXIT
args=(-runs="$runs" -seed=1 -rss_limit_mb=2048 -timeout=30 -print_final_stats=1
      -artifact_prefix="$work/")
[ -f "$dir/dict/$name.dict" ] && args+=(-dict="$dir/dict/$name.dict")
# Run inside the throw-away folder: nothing an input names relatively lands anywhere else.
cd "$work"
"$target" "${args[@]}" "$work" "$dir/corpus/$name"
