#!/bin/sh
# A disk that fills mid-run: the game plays on a small tmpfs, which a filler file then fills.
# Every later request fails as not stored (the Repeat window with the reason), and the headless
# run ends with status 1 and the reason instead of status 3 (a soft lock); every level won
# before the disk filled is still in the profile afterwards.
# Needs root and a tmpfs mount (skipped, status 0, when the mount is refused).
# usage: scripts/check_disk_full.sh build/bin/game
set -u
game=$(realpath "${1:-build/bin/game}")
mnt=$(mktemp -d)
if ! mount -t tmpfs -o size=8m tmpfs "$mnt" 2>/dev/null; then
  echo "disk full: skipped (cannot mount a tmpfs here)"
  rmdir "$mnt"
  exit 0
fi
trap 'umount "$mnt"; rmdir "$mnt"' EXIT
log=$mnt/../disk-full-$$.log
"$game" --headless --seed 2 --accept-terms --autoplay-levels 30 --data-dir "$mnt/data" >"$log" 2>&1 &
run=$!
# Once two levels are won, the disk fills.
for _ in $(seq 1 600); do
  [ "$(grep -c ': won' "$log")" -ge 2 ] && break
  sleep 0.2
done
dd if=/dev/zero of="$mnt/filler" bs=64k 2>/dev/null
wait "$run"; status=$?
fail=0
[ "$status" -eq 1 ] || { echo "FAIL: exit $status, expected 1"; fail=1; }
grep -q "the progress could not be saved: the key-value store .* is full" "$log" ||
  { echo "FAIL: no reason given"; tail -5 "$log"; fail=1; }
# The player's own report may come first; the run ends on the save, not as a soft lock (3).
tail -1 "$log" | grep -q "^game: the progress could not be saved" ||
  { echo "FAIL: the run does not end on the failed save"; tail -3 "$log"; fail=1; }
won=$(grep -c ': won' "$log")
stored=$(grep -c '(level_complete/[^)]*) not stored' "$log")
rm -f "$mnt/filler"
"$game" --headless --frames 600 --accept-terms --data-dir "$mnt/data" >"$log.2" 2>&1
level=$(grep -o "Login: player [0-9]* at level [0-9]*" "$log.2" | tail -1 | awk '{print $NF}')
echo "won before the end: $won; the profile is at level ${level:-?}"
# Each win whose level_complete was stored moved the profile on by one level.
[ -n "$level" ] && [ "$level" -ge $((1 + won - stored)) ] || { echo "FAIL: acknowledged wins lost"; fail=1; }
rm -f "$log" "$log.2"
[ "$fail" -eq 0 ] && echo "disk full: ok"
exit "$fail"
