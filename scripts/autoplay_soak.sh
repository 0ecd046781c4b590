#!/usr/bin/env bash
# The full-size soak of the headless player: every content level, MOVES moves, SEEDS seeds
# each, JOBS games at a time. Prints each run that did not exit 0 with its last lines and a
# summary with the bonus pieces made and fired and the combinations played, summed over the
# runs; exits 1 when any did.
#   scripts/autoplay_soak.sh [MOVES=60] [SEEDS=20] [JOBS=4]
set -u
cd "$(dirname "$0")/.."
export MOVES=${1:-60}
SEEDS=${2:-20}
JOBS=${3:-4}
export GAME=${GAME:-build/bin/game}
[ -x "$GAME" ] || { echo "no $GAME: build first" >&2; exit 2; }
export OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

run() {
  "$GAME" --headless --scene Board --level "$1" --seed "$2" --autoplay "$MOVES" >"$OUT/$1_$2.log" 2>/dev/null
  echo "$?" >"$OUT/$1_$2.rc"
}
export -f run

start=$(date +%s)
scripts/level_seeds.sh "$SEEDS" | xargs -P "$JOBS" -n 2 bash -c 'run "$@"' _

total=0 failed=0 losses=0 moves=0
for rc in "$OUT"/*.rc; do
  total=$((total + 1))
  log=${rc%.rc}.log
  grep -q "shuffle loss" "$log" && losses=$((losses + 1))
  m=$(tail -1 "$log" | sed -n 's/.* moves \([0-9]*\) .*/\1/p')
  moves=$((moves + ${m:-0}))
  if [ "$(cat "$rc")" != 0 ]; then
    failed=$((failed + 1))
    echo "== $(basename "${rc%.rc}") exit $(cat "$rc")"
    tail -15 "$log"
  fi
done
# The per-run counts "name n, name n" of one report line, summed over every run.
sum() {
  grep -h "^autoplay: $1 " "$OUT"/*.log | sed "s/^autoplay: $1 //" | tr ',' '\n' | sed 's/^ *//' | grep -v '^none$' |
    awk '{ n = $NF; $NF = ""; sub(/ $/, ""); t[$0] += n } END { for (k in t) printf "%s %d\n", k, t[k] }' |
    sort | paste -sd, - | sed 's/,/, /g'
}
echo "soak: bonuses made: $(sum 'bonuses made')"
echo "soak: bonuses fired: $(sum 'bonuses fired')"
echo "soak: combos: $(sum combos)"
echo "soak: $total runs, $moves moves, $losses shuffle losses, $failed failed, $(( $(date +%s) - start )) s"
[ "$failed" = 0 ]
