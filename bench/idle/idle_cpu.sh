#!/usr/bin/env bash
# What a resting game costs: the game in a 540 x 960 window under a virtual X server (software GL),
# left alone for a while with no input, once per background type. Prints the CPU the game's
# process used over the measured span (all threads, from /proc/PID/stat) as a fraction of one
# core, the median of a few runs, with its goal; and appends each as a row of the table to
# $OBB_BENCH_ROWS when that is set (bench/CMakeLists.txt).
#
# usage: idle_cpu.sh GAME_BINARY [TYPE ...]   (default types: background mesh solid diagonal)
# environment: OBB_IDLE_SECONDS (10), OBB_IDLE_WARMUP (3), OBB_IDLE_RUNS (3)
set -eu

game="$1"
shift
types=("$@")
[ ${#types[@]} -gt 0 ] || types=(background mesh solid diagonal)
seconds="${OBB_IDLE_SECONDS:-10}"
warmup="${OBB_IDLE_WARMUP:-3}"
runs="${OBB_IDLE_RUNS:-3}"
goal=0.15

# row TYPE RESULT STATUS: the table's row of one background type.
row() {
  [ -z "${OBB_BENCH_ROWS:-}" ] ||
    printf 'idle CPU, background "%s" (540 × 960 window, Xvfb)\t< %s %% of a core\t%s\t%s\n' \
      "$1" "$(awk -v g="$goal" 'BEGIN { print g * 100 }')" "$2" "$3" >>"$OBB_BENCH_ROWS"
}

if ! command -v xvfb-run >/dev/null; then
  echo "idle: xvfb-run is not installed; skipped"
  for type in "${types[@]}"; do
    row "$type" "not run: xvfb-run is not installed (xvfb)" "-"
  done
  exit 0
fi
ticks_per_second="$(getconf CLK_TCK)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# utime + stime of a process, in clock ticks. The command name (field 2) may hold spaces, so the
# fields are counted from after its closing parenthesis.
cpu_ticks() {
  local stat
  stat="$(cat "/proc/$1/stat")"
  stat="${stat##*) }"
  set -- $stat
  echo $((${12} + ${13}))
}

# One run: the fraction of a core as a decimal number.
measure() {
  local type="$1" user="$work/user-$1" pidfile="$work/pid"
  rm -rf "$user" "$pidfile"
  mkdir -p "$user"
  # A recent pause lets the game skip the title sequence and open the play scene at once.
  cat >"$user/settings.cfg" <<CFG
[audio]
sound_enabled=false

[graphics]
gradient_type="$type"

[game]
first_time_playing=false
celebration_index=0
device_id=""
last_pause_unix=$(date +%s)
CFG
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    sh -c "\"$game\" --window 540x960 --user-dir \"$user\" >/dev/null 2>&1 & echo \$! >\"$pidfile\"; wait" &
  local runner=$!
  local waited=0
  while [ ! -s "$pidfile" ] && [ $waited -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  local pid
  pid="$(cat "$pidfile" 2>/dev/null || true)"
  if [ -z "$pid" ]; then
    wait "$runner" || true
    echo "nan"
    return
  fi
  sleep "$warmup"
  local before after
  if ! before="$(cpu_ticks "$pid" 2>/dev/null)"; then
    wait "$runner" || true
    echo "nan"  # the game ended before it was measured
    return
  fi
  sleep "$seconds"
  after="$(cpu_ticks "$pid" 2>/dev/null)" || after="nan"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$runner" || true
  if [ "$after" = "nan" ]; then
    echo "nan"
    return
  fi
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.3f\n", t / hz / s }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for type in "${types[@]}"; do
  samples=()
  for _ in $(seq "$runs"); do
    samples+=("$(measure "$type")")
  done
  m="$(printf '%s\n' "${samples[@]}" | median)"
  printf 'idle %-10s %s of a core (median of %s runs of %s s: %s; goal < %s)\n' \
    "$type" "$m" "$runs" "$seconds" "${samples[*]}" "$goal"
  case " ${samples[*]} " in
    *" nan "*) row "$type" "failed: the game ended before it was measured (${samples[*]})" "-" ;;
    *)
      row "$type" "$(awk -v m="$m" 'BEGIN { printf "%.1f %%", m * 100 }') of a core (median of $runs × $seconds s)" \
        "$(awk -v m="$m" -v g="$goal" 'BEGIN { print (m < g ? "met" : "MISSED") }')"
      ;;
  esac
done
