#!/usr/bin/env bash
# How long `obb-levels campaign` takes to build the whole campaign into a temporary folder: with two
# jobs on two cores (taskset -c 0,1), the goal, and with one job per core on all of them. Wall
# time of the whole process; the folder is removed after each build.
#
# usage: campaign_time.sh OBB_LEVELS_BINARY
# environment: OBB_CAMPAIGN_ONLY_FIRST=N builds only the first N levels (--only-first; a shorter run
# while developing, with no goal); rows go to $OBB_BENCH_ROWS (bench/CMakeLists.txt)
set -eu

levels="$1"
goal_s=60
only_first="${OBB_CAMPAIGN_ONLY_FIRST:-}"
what="the campaign"
extra=()
if [ -n "$only_first" ]; then
  what="the first $only_first campaign levels"
  extra=(--only-first "$only_first")
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# row FIGURE GOAL RESULT STATUS: one line of the table, also printed.
row() {
  printf '%s: %s%s\n' "$1" "$3" "$([ "$4" = "-" ] || printf ' (goal %s): %s' "$2" "$4")"
  [ -z "${OBB_BENCH_ROWS:-}" ] || printf '%s\t%s\t%s\t%s\n' "$@" >>"$OBB_BENCH_ROWS"
}

# build FIGURE GOAL_S JOBS [PREFIX...]: one timed build; GOAL_S "" for none.
build() {
  local figure="$1" goal="$2" jobs="$3"
  shift 3
  local goal_text="—"
  [ -z "$goal" ] || goal_text="< $goal s"
  rm -rf "$work/out"
  local start end code=0
  start="$(date +%s.%N)"
  "$@" "$levels" --no-progress campaign "$work/out" -j "$jobs" "${extra[@]}" >"$work/log" 2>&1 ||
    code=$?
  end="$(date +%s.%N)"
  if [ "$code" -ne 0 ]; then
    row "$figure" "$goal_text" "failed: obb-levels exited $code ($(tail -n 1 "$work/log"))" "-"
    return
  fi
  local seconds status="-"
  seconds="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')"
  if [ -n "$goal" ] && [ -z "$only_first" ]; then
    status="$(awk -v s="$seconds" -v g="$goal" 'BEGIN { print (s < g ? "met" : "MISSED") }')"
  else
    goal_text="—"
  fi
  row "$figure" "$goal_text" "$seconds s" "$status"
}

two="build $what on 2 cores (-j 2, taskset -c 0,1)"
if ! command -v taskset >/dev/null; then
  row "$two" "< $goal_s s" "not run: taskset is not installed (util-linux)" "-"
elif [ "$(nproc --all)" -lt 2 ]; then
  row "$two" "< $goal_s s" "not run: this machine has one core" "-"
else
  build "$two" "$goal_s" 2 taskset -c 0,1
fi
cores="$(nproc)"
jobs=$((cores < 64 ? cores : 64))
build "build $what on all $cores cores (-j $jobs)" "" "$jobs"
