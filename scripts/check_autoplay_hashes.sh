#!/usr/bin/env bash
# Plays every level of a hash table (lines "LEVEL HASH") with the headless player,
# `--scene Board --level LEVEL --seed 1 --autoplay 30`, and compares the hash of each run's last
# line with the table's. Exits 1 naming each level that differs or did not finish.
#   scripts/check_autoplay_hashes.sh build/bin/game tests/data/autoplay_hashes.txt [JOBS]
# With UPDATE=1 it writes the table anew from the runs (after a change meant to alter play).
set -euo pipefail
game="$1"
table="$2"
jobs="${3:-4}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cut -d' ' -f1 "$table" | xargs -P "$jobs" -I{} sh -c \
  '"$1" --headless --scene Board --level "$2" --seed 1 --autoplay 30 --data-dir "$3/d$2" >"$3/$2.log" 2>&1; echo $? >"$3/$2.rc"' \
  _ "$game" {} "$out"

status=0
fresh=""
while read -r level want; do
  line=$(tail -n 1 "$out/$level.log")
  got=${line##* hash }
  rc=$(cat "$out/$level.rc")
  fresh+="$level $got"$'\n'
  if [ "$rc" != 0 ] || [ "$got" = "$line" ]; then
    echo "level $level: exit $rc, last line: $line"
    status=1
  elif [ "$got" != "$want" ]; then
    echo "level $level: hash $got, the table has $want"
    status=1
  fi
done <"$table"

if [ -n "${UPDATE:-}" ]; then
  printf '%s' "$fresh" >"$table"
  echo "wrote $table"
  exit 0
fi
[ "$status" = 0 ] && echo "every level plays as the table says ($(wc -l <"$table") levels)"
exit "$status"
