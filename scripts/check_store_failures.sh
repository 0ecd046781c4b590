#!/bin/sh
# The save under real outside faults, each on a fresh data folder:
#  - busy: another program holds the store (sqlite3 BEGIN EXCLUSIVE): exit 1 in a bounded time,
#    "in use by another program";
#  - read-only: a 444 prefs.sqlite in a writable folder, run as another user (only when this
#    script runs as root and runuser is there): exit 1, "read-only";
#  - damaged page, damaged header, truncated file: the last good copy is restored with a
#    message (exit 0, the level kept); with the copy removed: exit 1, "is damaged".
# usage: scripts/check_store_failures.sh build/bin/game
set -u
game=$(realpath "${1:-build/bin/game}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail=0
say() { echo "$*"; }
bad() { echo "FAIL: $*"; fail=1; }
run() {  # run DIR LOG [extra flags...]
  d=$1; log=$2; shift 2
  "$game" --headless --frames 900 --seed 1 --accept-terms --data-dir "$d" "$@" >"$log" 2>&1
}
# A player past level 1: the start-up, then three levels of the headless player.
make_player() {
  "$game" --headless --seed 1 --accept-terms --autoplay-levels 3 --data-dir "$1" >"$1.make.log" 2>&1 ||
    { bad "setting up $1"; tail -5 "$1.make.log"; }
}

# busy
d=$root/busy; make_player "$d"
sqlite3 "$d/prefs.sqlite" "BEGIN EXCLUSIVE; select 1;" ".shell sleep 25" "COMMIT;" >/dev/null 2>&1 &
holder=$!
sleep 1
start=$(date +%s)
run "$d" "$d.log"; status=$?
took=$(( $(date +%s) - start ))
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
[ "$status" -eq 1 ] || bad "busy: exit $status, expected 1"
grep -q "is in use by another program" "$d.log" || { bad "busy: the problem is not named"; tail -3 "$d.log"; }
[ "$took" -lt 20 ] || bad "busy: took ${took}s"
say "busy store: exit $status after ${took}s"

# read-only, as another user
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null 2>&1; then
  d=$root/readonly; make_player "$d"
  chmod 777 "$root" "$d"; chmod 444 "$d/prefs.sqlite"
  runuser -u nobody -- "$game" --headless --frames 900 --accept-terms --data-dir "$d" >"$d.log" 2>&1; status=$?
  [ "$status" -eq 1 ] || bad "read-only: exit $status, expected 1"
  grep -q "read-only" "$d.log" || { bad "read-only: the problem is not named"; tail -3 "$d.log"; }
  say "read-only store: exit $status"
else
  say "read-only store: skipped (needs root and runuser)"
fi

# damage, with and without the last good copy
for kind in page header truncated; do
  for copy in kept removed; do
    d=$root/$kind-$copy; make_player "$d"
    level=$(grep -o "Login: player [0-9]* at level [0-9]*" "$d.make.log" | tail -1 | awk '{print $NF}')
    case $kind in
      page) dd if=/dev/urandom of="$d/prefs.sqlite" bs=1024 seek=5 count=3 conv=notrunc 2>/dev/null ;;
      header) dd if=/dev/urandom of="$d/prefs.sqlite" bs=100 count=1 conv=notrunc 2>/dev/null ;;
      truncated) truncate -s 4196 "$d/prefs.sqlite" ;;
    esac
    [ "$copy" = removed ] && rm -f "$d/prefs.sqlite.profile-last-good" "$d/prefs.sqlite.profile-last-good.json"
    run "$d" "$d.log"; status=$?
    if [ "$copy" = kept ]; then
      [ "$status" -eq 0 ] || bad "$kind, copy kept: exit $status, expected 0"
      grep -q "The last good copy of the profile is restored" "$d.log" || bad "$kind: no restore message"
      grep -q "Login: player [0-9]* at level " "$d.log" && ! grep -q "at level 1," "$d.log" ||
        bad "$kind: the player does not come back past level 1 (was ${level:-?})"
    else
      [ "$status" -eq 1 ] || bad "$kind, copy removed: exit $status, expected 1"
      grep -q "is damaged" "$d.log" || bad "$kind, copy removed: the problem is not named"
    fi
    ls "$d" | grep -q "prefs.sqlite.unreadable-" || bad "$kind: the damaged file is not kept"
    say "damaged $kind, copy $copy: exit $status"
  done
done
[ "$fail" -eq 0 ] && echo "store failures: ok"
exit "$fail"
