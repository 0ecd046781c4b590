#!/usr/bin/env bash
# Prints "LEVEL SEED" for every content level and seeds 1..SEEDS, one pair a line (the work
# lists of the soaks).
#   scripts/level_seeds.sh SEEDS
cd "$(dirname "$0")/.."
for f in content/korrin/XML/Levels/Main/Lvl_*.xml; do
  n=$(basename "$f" .xml)
  n=$((10#${n#Lvl_}))
  for s in $(seq 1 "$1"); do echo "$n $s"; done
done
