#!/bin/sh
# Two game processes on one data folder: the first runs, the second says the folder is in use
# and exits 1; once the first is gone the folder is free again.
# usage: scripts/check_data_folder_lock.sh build/bin/game
set -u
game=${1:-build/bin/game}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --frames 100000 --accept-terms --data-dir "$dir/data" >"$dir/first.log" 2>&1 &
first=$!
# Wait until the first copy is past its start-up checks.
for _ in $(seq 1 100); do
  grep -q "Launcher: " "$dir/first.log" && break
  sleep 0.1
done
"$game" --headless --frames 60 --accept-terms --data-dir "$dir/data" >"$dir/second.log" 2>&1
status=$?
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
fail=0
if [ "$status" -ne 1 ]; then echo "second copy: exit $status, expected 1"; fail=1; fi
if ! grep -q "is in use by another copy of the game (process $first)" "$dir/second.log"; then
  echo "second copy: no 'in use' message"; cat "$dir/second.log"; fail=1
fi
"$game" --headless --frames 60 --accept-terms --data-dir "$dir/data" >"$dir/third.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then echo "after the first copy ended: exit $status, expected 0"; tail "$dir/third.log"; fail=1; fi
[ "$fail" -eq 0 ] && echo "data folder lock: ok"
exit "$fail"
