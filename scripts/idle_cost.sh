#!/usr/bin/env bash
# What the game costs while it idles in a window, against a bare SDL window of the same size that
# makes no renderer and draws nothing (build/bin/idle_floor).
#
#   scripts/idle_cost.sh SECONDS [game flags...]
#   scripts/idle_cost.sh 20 --data-dir "$(mktemp -d)"                          # the terms dialog
#   scripts/idle_cost.sh 20 --data-dir "$(mktemp -d)" --accept-terms --press-play  # the meta scene
#   scripts/idle_cost.sh 20 --window-size 540x960 --scene Board --level 35     # an idle level
#
# A --window-size among the game's flags sizes the floor's window too.
# Runs build/bin/game with the flags for SECONDS, then build/bin/idle_floor for as long (build
# both first: cmake --build --preset release --target game idle_floor). Without a display
# both run under an Xvfb of their own (installed when missing; IDLE_SCREEN sets its size,
# default 1280x1024x24). CPU is counted after start-up (from a quarter of SECONDS, at least 5 s
# and at most half of SECONDS: give 20 or more); the peak RSS (VmHWM) is the whole run's, and the
# RSS and PSS held at the end (VmRSS; Pss of /proc/PID/smaps_rollup, shared pages split among the
# processes mapping them) are printed too. The last line is
#   cpu_per_s=X rss_mb=Y floor_rss_mb=Z over_floor_mb=Y-Z   (peak RSS)
set -euo pipefail

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+([.][0-9]+)?$ ]] || [ "$(echo "$1 > 0" | bc -l 2>/dev/null || echo 1)" = 0 ]; then
  echo "usage: $0 SECONDS [game flags...]" >&2
  exit 2
fi
seconds="$1"
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${IDLE_GAME:-$root/build/bin/game}"
floor="${IDLE_FLOOR:-$root/build/bin/idle_floor}"
for bin in "$game" "$floor"; do
  if [ ! -x "$bin" ]; then
    echo "$0: $bin is not built (cmake --build --preset release --target game idle_floor)" >&2
    exit 1
  fi
done

xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    # shellcheck source=setup.sh
    source "$root/scripts/setup.sh"
    PACKAGES=(xvfb xauth)
    install_packages
  fi
  # The first free display number from :90 on.
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${IDLE_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "$0: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
  done
fi

ticks="$(getconf CLK_TCK)"

# CPU ticks (user + system) of a live process.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Runs a program for `seconds`; prints "CPU_PER_S PEAK_RSS_MB RSS_MB PSS_MB".
measure() {
  "$@" >/dev/null 2>&1 &
  local pid=$! warm t0 c0 t1 c1 hwm
  # Start-up (loading, the launcher's slider and fades) takes a few seconds.
  warm="$(echo "w = $seconds / 4; if (w < 5) w = 5; if (w > $seconds / 2) w = $seconds / 2; w" | bc -l)"
  sleep "$warm"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "$0: $1 ended before it was measured" >&2
    exit 1
  fi
  t0="$(date +%s.%N)"
  c0="$(cpu_ticks "$pid")"
  sleep "$(echo "$seconds - $warm" | bc -l)"
  t1="$(date +%s.%N)"
  c1="$(cpu_ticks "$pid")"
  hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")"
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
  pss="$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)"
  kill -TERM "$pid" 2>/dev/null || true
  # SDL turns the signal into a quit; a program that does not go is stopped.
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(echo "($c1 - $c0) / $ticks / ($t1 - $t0)" | bc -l) $(echo "$hwm / 1024" | bc -l) $(echo "$rss / 1024" | bc -l) $(echo "${pss:-0} / 1024" | bc -l)"
}

size=""
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  [ "${args[$i]}" = "--window-size" ] && size="${args[$((i + 1))]}"
done

read -r game_cpu game_rss game_held game_pss < <(measure "$game" "$@")
# The floor is stopped like the game; left to end at SECONDS itself it could go before the last reading.
read -r floor_cpu floor_rss floor_held floor_pss < <(measure "$floor" "$(echo "$seconds + 10" | bc -l)" ${size:+"$size"})
printf 'game:  %.3f CPU-s per s, peak RSS %.1f MB, held RSS %.1f MB, PSS %.1f MB\n' "$game_cpu" "$game_rss" "$game_held" "$game_pss"
printf 'floor: %.3f CPU-s per s, peak RSS %.1f MB, held RSS %.1f MB, PSS %.1f MB\n' "$floor_cpu" "$floor_rss" "$floor_held" "$floor_pss"
printf 'cpu_per_s=%.3f rss_mb=%.1f floor_rss_mb=%.1f over_floor_mb=%.1f\n' "$game_cpu" "$game_rss" "$floor_rss" \
  "$(echo "$game_rss - $floor_rss" | bc -l)"
