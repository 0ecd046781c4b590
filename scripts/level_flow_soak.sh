#!/usr/bin/env bash
# The level-flow soak: every content level played to its end through the whole game (launcher,
# meta, level start, game scene, level end, back to the meta) with SEEDS seeds, JOBS games at a
# time, each from a fresh data folder started at that level. After each level the profile is
# read back by a second start-up over the same folder: it must say the next level after a win
# and the same one after a loss. With UNLIMITED=1 the moves are unlimited and every level must
# be won. Prints each run that failed with its last lines and a summary; exits 1 when any did.
#   scripts/level_flow_soak.sh [SEEDS=3] [JOBS=4]
set -u
cd "$(dirname "$0")/.."
SEEDS=${1:-3}
JOBS=${2:-4}
export UNLIMITED=${UNLIMITED:-0}
export GAME=${GAME:-build/bin/game}
[ -x "$GAME" ] || { echo "no $GAME: build first" >&2; exit 2; }
export OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

run() {
  local n=$1 s=$2 dir="$OUT/data_$1_$2" log="$OUT/$1_$2.log" extra=()
  [ "$UNLIMITED" = 1 ] && extra=(--moves-unlimited)
  "$GAME" --headless --data-dir "$dir" --accept-terms --autoplay-levels 1 --level "$n" --seed "$s" "${extra[@]}" \
    >"$log" 2>&1
  local rc=$?
  if [ "$rc" = 0 ]; then
    local result want
    result=$(sed -n "s/^level $n: \(won\|lost\) .*/\1/p" "$log")
    if [ -z "$result" ]; then
      rc=10; echo "no result line for level $n" >>"$log"
    elif [ "$UNLIMITED" = 1 ] && [ "$result" != won ]; then
      rc=11; echo "level $n lost with unlimited moves" >>"$log"
    else
      want=$n; [ "$result" = won ] && want=$((n + 1))
      "$GAME" --headless --frames 60 --data-dir "$dir" --accept-terms >"$log.back" 2>&1
      if ! grep -q "Login: player .* at level $want," "$log.back"; then
        rc=12; { echo "the profile read back does not say level $want:"; grep "Login:" "$log.back"; } >>"$log"
      fi
    fi
    echo "$result" >"$OUT/$1_$2.result"
  fi
  rm -rf "$dir"
  echo "$rc" >"$OUT/$1_$2.rc"
}
export -f run

start=$(date +%s)
scripts/level_seeds.sh "$SEEDS" | xargs -P "$JOBS" -n 2 bash -c 'run "$@"' _

total=0 failed=0 won=0
for rc in "$OUT"/*.rc; do
  total=$((total + 1))
  res=${rc%.rc}.result
  [ -f "$res" ] && [ "$(cat "$res")" = won ] && won=$((won + 1))
  if [ "$(cat "$rc")" != 0 ]; then
    failed=$((failed + 1))
    echo "== level_seed $(basename "${rc%.rc}") exit $(cat "$rc")"
    tail -15 "${rc%.rc}.log"
  fi
done
echo "level-flow soak: $total levels played, $won won, $failed failed, $(( $(date +%s) - start )) s"
[ "$failed" = 0 ]
