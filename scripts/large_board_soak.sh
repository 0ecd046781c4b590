#!/usr/bin/env bash
# The large-board soak: a plain 64x64 level in five colours plays 25 headless moves with no soft
# lock, once per seed 1..SEEDS, JOBS at a time (minutes a seed in release).
#   scripts/large_board_soak.sh [SEEDS=3] [JOBS=3]
set -u
cd "$(dirname "$0")/.."
SEEDS=${1:-3}
JOBS=${2:-3}
export TESTS=${TESTS:-build/bin/liveboard_tests}
[ -x "$TESTS" ] || { echo "no $TESTS: build first" >&2; exit 2; }
export OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
run() {
  MATCH3_SOAK_SEED=$1 "$TESTS" --gtest_filter='AutoPlayerTest.APlainSixtyFour*' >"$OUT/$1.log" 2>&1
  echo "seed $1 exit $? $(grep -h '64x64 seed' "$OUT/$1.log")"
}
export -f run
start=$(date +%s)
seq 1 "$SEEDS" | xargs -P "$JOBS" -n 1 bash -c 'run "$@"' _ | sort -n -k2 | tee "$OUT/summary"
failed=$(grep -vc ' exit 0 ' "$OUT/summary")
for log in "$OUT"/*.log; do grep -q FAILED "$log" && grep -A40 -m1 "Failure" "$log"; done
echo "large board soak: $SEEDS seeds, $failed failed, $(( $(date +%s) - start )) s"
[ "$failed" = 0 ]
