#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target on its seeds (fuzz/corpus/<target>/) for
# SECONDS each, JOBS targets at a time, then prints each target's edges (libFuzzer's "cov") when
# its seeds were read and at the end. Exits 1 when any target crashed, leaked, timed out or ran
# out of memory; the input is kept in build/fuzz/artifacts/<target>/ and the run's log in
# build/fuzz/logs/<target>.log.
#
#   scripts/fuzz_all.sh [SECONDS] [JOBS]          # default 60 s each, 4 at a time
#   FUZZ_UNSEEDED=1 scripts/fuzz_all.sh 30        # start from an empty corpus instead
#   FUZZ_TARGETS="api_answer level_reader" scripts/fuzz_all.sh 300
#   FUZZ_NO_BUILD=1 scripts/fuzz_all.sh           # the targets are already built
#
# New inputs go to build/fuzz/corpus/<target>/, emptied before each run so every run starts from
# the committed seeds alone; the seeds themselves are never written.
set -euo pipefail

SECONDS_EACH=${1:-60}
JOBS=${2:-4}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build/fuzz
cd "$ROOT"

if [[ -n "${FUZZ_TARGETS:-}" ]]; then
  read -r -a TARGETS <<<"$FUZZ_TARGETS"
else
  TARGETS=()
  for src in fuzz/*.cpp; do TARGETS+=("$(basename "$src" .cpp)"); done
fi

if [[ "${FUZZ_NO_BUILD:-0}" != 1 ]]; then
  cmake --preset fuzz >/dev/null
  nice cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}" --target "${TARGETS[@]/#/fuzz_}" 2>&1 | tail -3
fi

mkdir -p "$BUILD/logs"
run_one() {
  local name=$1 bin=$BUILD/bin/fuzz_$1
  local work=$BUILD/corpus/$name artifacts=$BUILD/artifacts/$name/ log=$BUILD/logs/$name.log
  rm -rf "$work"
  mkdir -p "$work" "$artifacts"
  local seeds=()
  if [[ "${FUZZ_UNSEEDED:-0}" != 1 && -d fuzz/corpus/$name ]]; then seeds=("fuzz/corpus/$name"); fi
  if [[ ! -x "$bin" ]]; then
    echo "no binary $bin" >"$log"
    echo 127 >"$log.status"
    return
  fi
  set +e
  nice "$bin" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$work" "${seeds[@]}" >"$log" 2>&1
  echo $? >"$log.status"
  set -e
}
export -f run_one
export BUILD SECONDS_EACH FUZZ_UNSEEDED

echo "fuzzing ${#TARGETS[@]} targets for ${SECONDS_EACH}s each, $JOBS at a time$([[ "${FUZZ_UNSEEDED:-0}" == 1 ]] && echo ', unseeded')"
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {}

failed=0
printf '%-24s %8s %8s %10s  %s\n' target seeds cov runs result
for name in "${TARGETS[@]}"; do
  log=$BUILD/logs/$name.log
  status=$(cat "$log.status" 2>/dev/null || echo 127)
  inited=$(grep -oE 'INITED cov: [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1 || true)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1 || true)
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1 || true)
  result=clean
  if [[ "$status" != 0 ]] || grep -qE '==[0-9]+== ?ERROR|runtime error:|deadly signal' "$log"; then
    result="FAILED (exit $status): $(grep -oE 'Test unit written to .*' "$log" | head -1), log $log"
    failed=1
  fi
  printf '%-24s %8s %8s %10s  %s\n' "$name" "${inited:--}" "${cov:--}" "${runs:--}" "$result"
done
exit $failed
