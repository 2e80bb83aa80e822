#!/usr/bin/env python3
"""The game in a 540 x 960 window under a virtual X server (software GL) on the large boards, side
by side with campaign level 60: each board is played as level 60 of a copy of the game's data
(--data-dir) whose level_60.json is that board, from a user folder whose save stands on level 60.
The boards: level 60 itself, 64 x 64 one-cell pieces, and the generated 64 x 64 mixed board
(bench/fixture). Per board:

- drag: CPU per present while a finger drags one piece a few pixels to and fro (a scripted window
  run, which presents every frame that changes), over the presents in the middle of the drag;
- rest: the CPU of the game left alone ("background" style), as a fraction of one core;
- first present: from the exec of the game to its first SDL_RenderPresent (wall time);
- solid run: the CPU (all threads, from wait4) of a run that starts on the board, rests 1 s after
  its first present and quits ("solid" style, where nothing is drawn at rest); and the same as a
  scripted window run of `wait 1` (exec to exit), which presents only the frames that change
  something.

The presents are seen from outside: present_probe.cpp, preloaded, writes a line to the game's
standard output after each one. CPU figures come from /proc/PID/stat (utime + stime). Each figure
is the median of a few runs, each kind of run taking the boards in turn. The goals are relative
to level 60's figure on the same machine.

usage: window_cpu.py GAME_BINARY PRESENT_PROBE FIXTURE_WRITER
environment: OBB_WINDOW_RUNS (3), OBB_WINDOW_START_RUNS (5, of each board's start-ups),
OBB_WINDOW_DRAG_FRAMES (150), OBB_WINDOW_REST_SECONDS (5),
OBB_WINDOW_WARMUP (3); rows go to $OBB_BENCH_ROWS (bench/CMakeLists.txt)
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import obb_bench  # noqa: E402

PRESENT = "obb-bench: present"
LEVEL = 60
WINDOW = "540x960"
# A game pixel inside a piece on every board (a piece of level 60 and a piece near the right edge
# of the 64 x 64 boards); checked by a headless run before the drag is measured.
PRESS = (600, 613)
DRAG_LEAD_FRAMES = 30  # frames before the press, and presents skipped after it
TIME_LIMIT_S = 120
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """utime + stime of a live process; the command name (field 2) may hold spaces."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Game:
    """The game started with the present probe; a thread reads its output and counts presents,
    noting the time and the game's CPU at the presents asked for in `marks`."""

    def __init__(self, args, env, marks=()):
        self.marks = {m: None for m in marks}
        self.presents = 0
        self.first_present_ms = None
        self.first = threading.Event()
        self.marked = threading.Event()
        self.start = time.monotonic()
        self.process = subprocess.Popen(args, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.limit = threading.Timer(TIME_LIMIT_S, os.kill, (self.process.pid, signal.SIGKILL))
        self.limit.start()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.process.stdout:
            if raw.decode(errors="replace").strip() != PRESENT:
                continue
            self.presents += 1
            if self.presents == 1:
                self.first_present_ms = (time.monotonic() - self.start) * 1000
                self.first.set()
            if self.presents in self.marks:
                try:
                    self.marks[self.presents] = (time.monotonic(), cpu_seconds(self.process.pid))
                except OSError:
                    pass
                if all(v is not None for v in self.marks.values()):
                    self.marked.set()
        self.first.set()
        self.marked.set()

    def cpu_now(self):
        return cpu_seconds(self.process.pid)

    def end(self, sig=signal.SIGTERM):
        """Ends the game with `sig` (SIGTERM quits after the frame in progress; None waits for
        its own end); its CPU seconds in all. The game is reaped here, by wait4 alone."""
        if sig is not None:
            os.kill(self.process.pid, sig)  # harmless on a game that has exited, unreaped
        _, _, usage = os.wait4(self.process.pid, 0)
        self.process.returncode = 0  # reaped here
        self.limit.cancel()
        self.reader.join(timeout=10)
        self.process.stdout.close()
        return usage.ru_utime + usage.ru_stime


class Board:
    """One board's data folder and the user folders of its runs."""

    def __init__(self, name, data, work):
        self.name = name
        self.data = data
        self.work = work
        self.runs = 0

    def user(self, style):
        self.runs += 1
        user = obb_bench.make_user_dir(self.work / f"user-{self.runs}", style)
        (user / "game_save.json").write_text(json.dumps(
            {"current_level": LEVEL, "unlocked_levels": [1, LEVEL], "completed_levels": []}))
        return user

    def args(self, game, style, *extra):
        return [game, "--window", WINDOW, "--data-dir", str(self.data), "--user-dir",
                str(self.user(style)), *extra]


def make_boards(game, writer, work):
    """Level 60 and the two 64 x 64 boards, each in its own copy of the game's data."""
    source = Path(game).resolve().parent / "data"
    boards = [Board(f"level {LEVEL}", source, work / "level")]
    one_cell = {"grid_size": 64, "polyominos": [
        {"poly_id": c + 1, "piece_type": "MOVABLE", "color": [40 + c * 37 % 200,
                                                              40 + c * 91 % 200, 200],
         "tiles": [[c % 64, c // 64]]} for c in range(64 * 64)]}
    for key, name in (("one-cell", "4096 one-cell pieces"), ("mixed", None)):
        data = work / key / "data"
        shutil.copytree(source, data)
        puzzles = data / "puzzles"
        for old in puzzles.glob(f"level_{LEVEL}_solution*.json"):
            old.unlink()
        level = puzzles / f"level_{LEVEL}.json"
        if key == "one-cell":
            level.write_text(json.dumps(one_cell))
        else:
            subprocess.run([writer, str(level)], check=True)
            pieces = len(json.loads(level.read_text())["polyominos"])
            name = f"64 × 64 board of {pieces} mixed pieces"
        boards.append(Board(name, data, work / key))
    return boards


def drag_script(path, frames):
    x, y = PRESS
    lines = [f"frames {DRAG_LEAD_FRAMES}", f"press {x} {y}"]
    for n in range(frames):
        phase = n % 30
        lines.append(f"move {x} {y + (phase if phase < 15 else 30 - phase) * 0.3:.1f}")
    lines.append(f"release {x} {y}")
    path.write_text("\n".join(lines) + "\n")


def presses_a_piece(game, board, env, work):
    """Whether the press of the drag selects a piece (a headless run and its dump)."""
    script = work / "press.txt"
    dump = work / "press.json"
    script.write_text(f"frames {DRAG_LEAD_FRAMES}\npress {PRESS[0]} {PRESS[1]}\ndump {dump}\n")
    args = board.args(game, "background", "--headless", "--script", str(script))
    subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return any(p.get("selected") for p in json.loads(dump.read_text())["pieces"])
    except (OSError, ValueError, KeyError):
        return False


def drag(game, board, env, script, first, last):
    """(ms of CPU per present, presents a second) over presents `first` to `last` of the scripted
    drag, or a reason it failed."""
    run = Game(board.args(game, "background", "--script", str(script)), env, (first, last))
    run.marked.wait(TIME_LIMIT_S)
    run.end(signal.SIGKILL)
    a, b = run.marks[first], run.marks[last]
    if a is None or b is None:
        return "failed: the drag ended early"
    return (b[1] - a[1]) * 1000 / (last - first), (last - first) / (b[0] - a[0])


def rest(game, board, env, warmup, seconds):
    """(fraction of a core, presents a second) at rest, or a reason it failed."""
    run = Game(board.args(game, "background"), env)
    if not run.first.wait(TIME_LIMIT_S) or run.first_present_ms is None:
        run.end()
        return "failed: no present"
    time.sleep(warmup)
    before, presents = run.cpu_now(), run.presents
    time.sleep(seconds)
    after, presents = run.cpu_now(), run.presents - presents
    run.end()
    return (after - before) / seconds, presents / seconds


def in_turn(boards, runs, measure):
    """measure(board) for every board, the boards taken in turn run by run, so that a machine
    that gets busier or quieter over the minutes of the benchmark moves the figures of all boards
    alike (the goals compare them): per board, the median of each part of the samples, or the
    reason a run failed."""
    samples = {board.name: [] for board in boards}
    failed = {}
    for _ in range(runs):
        for board in boards:
            if board.name in failed:
                continue
            measured = measure(board)
            if isinstance(measured, str):
                failed[board.name] = measured
            else:
                samples[board.name].append(measured)
    return {board.name: failed.get(board.name) or
            tuple(obb_bench.median(part) for part in zip(*samples[board.name]))
            for board in boards}


def first_present_and_solid_run(game, board, env):
    """(ms from exec to the first present, ms of CPU of a solid run resting 1 s), or a reason."""
    run = Game(board.args(game, "solid"), env)
    if not run.first.wait(TIME_LIMIT_S) or run.first_present_ms is None:
        run.end()
        return "failed: no present"
    first = run.first_present_ms
    time.sleep(1)
    return first, run.end() * 1000


def scripted_solid_run(game, board, env, script):
    """ms of CPU of a scripted window run of `script` ("solid"), exec to exit."""
    run = Game(board.args(game, "solid", "--script", str(script)), env)
    return run.end(None) * 1000


def keep(results, key, detail, measured):
    """Each board's figure `key`, the first of its medians, and with `detail` a note made of the
    second; or the reason its runs failed."""
    for name, medians in measured.items():
        if isinstance(medians, str):
            results[name][key] = medians
            continue
        results[name][key] = medians[0]
        if detail is not None:
            results[name][key + "_detail"] = detail.format(medians[1])


def measure_all(game, boards, env, work, counts, frames, warmup, seconds):
    """Every figure of every board, each kind of run taken in turn over the boards."""
    runs, start_runs = counts
    results = {board.name: {} for board in boards}
    script = work / "drag.txt"
    drag_script(script, frames)
    first, last = DRAG_LEAD_FRAMES + 10, DRAG_LEAD_FRAMES + frames - 5
    pressing = [board for board in boards if presses_a_piece(game, board, env, work)]
    for board in boards:
        if board not in pressing:
            results[board.name]["drag"] = f"failed: no piece under the finger at {PRESS}"
    keep(results, "drag", ", {:.0f} presents a second",
         in_turn(pressing, runs, lambda board: drag(game, board, env, script, first, last)))
    keep(results, "rest", ", {:.3g} presents a second",
         in_turn(boards, runs, lambda board: rest(game, board, env, warmup, seconds)))
    for name, measured in in_turn(
            boards, start_runs, lambda board: first_present_and_solid_run(game, board, env)).items():
        if isinstance(measured, str):
            results[name]["first"] = results[name]["solid"] = measured
        else:
            results[name]["first"], results[name]["solid"] = measured
    rest_script = work / "rest.txt"
    rest_script.write_text("wait 1\nquit\n")
    keep(results, "solid_script", None, in_turn(
        boards, start_runs, lambda board: (scripted_solid_run(game, board, env, rest_script),)))
    for board in boards:
        print(f"window {board.name}: {results[board.name]}", flush=True)
    return results


FIGURES = [
    # key, figure, unit, how the goal is made from level 60's figure (None: no goal)
    ("drag", "window: CPU per present while dragging one piece", "ms",
     ("≤ 2 × level 60", lambda ref: 2 * ref)),
    ("rest", 'window: idle CPU, background "background"', "% of a core",
     ("≤ 2 × level 60", lambda ref: 2 * ref)),
    ("first", "window: exec to the first present", "ms",
     ("≤ level 60 + 30 ms", lambda ref: ref + 30)),
    ("solid", 'window: CPU of a run that rests 1 s and quits, "solid"', "ms",
     ("≤ level 60 + 150 ms", lambda ref: ref + 150)),
    ("solid_script", 'window: CPU of a scripted run of "wait 1" and "quit", "solid"', "ms",
     ("≤ level 60 + 150 ms", lambda ref: ref + 150)),
]


def figure_text(v):
    """Three significant digits, no exponent."""
    return f"{v:.0f}" if abs(v) >= 100 else f"{v:.3g}"


def report(boards, results):
    """One row per figure and board, the large boards beside level 60's figure."""
    reference = results[boards[0].name]
    for key, figure, unit, (goal_text, goal_of) in FIGURES:
        ref = reference.get(key)
        for index, board in enumerate(boards):
            value = results[board.name].get(key)
            detail = results[board.name].get(key + "_detail", "")
            name = f"{figure} ({board.name}, 540 × 960, Xvfb)"
            if isinstance(value, str):
                obb_bench.row(name, goal_text if index == 2 else obb_bench.NO_GOAL, value)
                continue
            shown = value * 100 if unit.startswith("%") else value
            result = f"{figure_text(shown)} {unit}{detail}"
            if index == 0 or isinstance(ref, str):
                obb_bench.row(name, obb_bench.NO_GOAL, result)
                continue
            ref_shown = ref * 100 if unit.startswith("%") else ref
            result += f" (level {LEVEL}: {figure_text(ref_shown)} {unit})"
            if index != 2:  # the goals are the mixed board's
                obb_bench.row(name, obb_bench.NO_GOAL, result)
                continue
            goal = goal_of(ref)
            goal_shown = goal * 100 if unit.startswith("%") else goal
            obb_bench.row(name, f"{goal_text} ({figure_text(goal_shown)} {unit})", result,
                          "met" if value <= goal else "MISSED")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: window_cpu.py GAME_BINARY PRESENT_PROBE FIXTURE_WRITER")
    game, probe, writer = sys.argv[1:]
    runs = int(os.environ.get("OBB_WINDOW_RUNS", "3"))
    start_runs = int(os.environ.get("OBB_WINDOW_START_RUNS", "5"))
    frames = int(os.environ.get("OBB_WINDOW_DRAG_FRAMES", "150"))
    seconds = float(os.environ.get("OBB_WINDOW_REST_SECONDS", "5"))
    warmup = float(os.environ.get("OBB_WINDOW_WARMUP", "3"))
    if shutil.which("Xvfb") is None:
        obb_bench.row("window: the large boards in a window", obb_bench.NO_GOAL,
                      "not run: Xvfb is not installed (xvfb)")
        return
    with tempfile.TemporaryDirectory(prefix="obb-window-") as work:
        boards = make_boards(game, writer, Path(work))
        display = obb_bench.VirtualDisplay()
        try:
            name = display.start()
            if name is None:
                obb_bench.row("window: the large boards in a window", obb_bench.NO_GOAL,
                              "not run: Xvfb did not start")
                return
            env = dict(os.environ, SDL_AUDIODRIVER="dummy", DISPLAY=name, LD_PRELOAD=probe,
                       OBB_PRESENT_FD="1")
            env.pop("WAYLAND_DISPLAY", None)
            results = measure_all(game, boards, env, Path(work), (runs, start_runs), frames,
                                  warmup, seconds)
            report(boards, results)
        finally:
            display.stop()


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))  # the finally blocks still run
    main()
