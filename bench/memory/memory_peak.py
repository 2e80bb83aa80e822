#!/usr/bin/env python3
"""Peak memory: the largest resident size (ru_maxrss of the child, from wait4) of a scripted
headless session that solves campaign level 1 with the moves of its solution file, opens every
screen (main menu, level select, feed calendar, hint menu, the new-game confirmation) and plays on
for a minute. The dumps the script takes show that it did all that: the level solved in `progress`,
each screen in `screens`, the `play` scene at the end; a session that did not is reported, not
measured.

usage: memory_peak.py GAME_BINARY
environment: OBB_MEMORY_SECONDS (60), the minute of play; rows go to $OBB_BENCH_ROWS
"""

import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import obb_bench  # noqa: E402

GOAL_MB = 100
FIGURE = "peak memory: solve level 1, open every screen, play {seconds} s (headless)"
NAMES = {(1, 0): "right", (-1, 0): "left", (0, 1): "down", (0, -1): "up"}


def slide(pieces, blocked, size, moved, step):
    """Slides piece `moved` of `pieces` (id -> set of cells) by `step` until it would leave the
    board or touch a barrier or another piece, then merges every edge neighbour into it, the
    smaller id kept (puzzle/include/puzzle/rules.h). Returns {removed id: kept id}."""
    dx, dy = step
    others = set().union(*(c for i, c in pieces.items() if i != moved)) | blocked
    cells = pieces[moved]
    while True:
        nxt = {(x + dx, y + dy) for x, y in cells}
        if any(not (0 <= x < size and 0 <= y < size) for x, y in nxt) or nxt & others:
            break
        cells = nxt
    pieces[moved] = cells
    near = {(x + ex, y + ey) for x, y in cells for ex, ey in NAMES}
    merged = {}
    for other in [i for i, c in pieces.items() if i != moved and c & near]:
        keep, gone = min(moved, other), max(moved, other)
        pieces[keep] = pieces[keep] | pieces.pop(gone)
        merged[gone] = keep
        moved = keep
    return merged


def solve_level_1(puzzles):
    """The script lines that play level 1's recorded solution. Solution files hold the file's own
    coordinates; the game shows the board with its rows flipped (puzzle/src/level_file.cpp), so
    both the cells and the vertical steps turn over."""
    level = json.loads((puzzles / "level_1.json").read_text())
    moves = json.loads((puzzles / "level_1_solution.json").read_text())["moves"]
    size = level["grid_size"]
    pieces, blocked = {}, set()
    for p in level["polyominos"]:
        cells = {tuple(t[:2]) for t in p["tiles"]}
        if p.get("piece_type", "MOVABLE") == "MOVABLE":
            pieces[p["poly_id"]] = cells
        else:
            blocked |= cells
    lines = []
    aliases = {}
    for piece_id, (dx, dy) in moves:
        while piece_id in aliases:
            piece_id = aliases[piece_id]
        x, y = min(pieces[piece_id])
        lines += [f"swipecell {x} {size - 1 - y} {NAMES[(dx, -dy)]}", "wait 1"]
        aliases.update(slide(pieces, blocked, size, piece_id, (dx, dy)))
    return lines


def session(puzzles, dumps, seconds):
    """The script, and what each of its dumps must show: (file, key, expected) checks."""
    dump = lambda name: f"dump {dumps / name}"  # noqa: E731
    lines = ["wait 0.5", *solve_level_1(puzzles), "wait 3", dump("solved.json"),
             "key M", "wait 0.3", dump("main_menu.json"),
             "tapbutton LevelSelectButton", "wait 0.3", dump("level_select.json"), "key Escape",
             "wait 0.3", "key M", "wait 0.3", "tapbutton FeedButton", "wait 0.5",
             dump("feed_calendar.json"), "key Escape", "wait 0.3",
             "tapbutton HintButton", "wait 0.3", dump("hint_menu.json"), "key Escape", "wait 0.3",
             "key M", "wait 0.3", "tapbutton NewGameButton", "wait 0.3", dump("confirm.json"),
             "key Escape", "wait 0.3", dump("closed.json"), f"wait {seconds}", dump("end.json")]
    checks = [("solved.json", "completed_levels", 1)]
    checks += [(f"{s}.json", "screens", s) for s in
               ("main_menu", "level_select", "feed_calendar", "hint_menu", "confirm")]
    checks += [("closed.json", "screens", None), ("end.json", "scene", "play")]
    return "\n".join(lines) + "\n", checks


def failed_check(dumps, checks):
    """The first check a dump fails, in words, or None."""
    for name, key, expected in checks:
        try:
            state = json.loads((dumps / name).read_text())
        except (OSError, ValueError):
            return f"no dump {name}"
        if key == "completed_levels":
            ok = expected in state.get("progress", {}).get(key, [])
        elif key == "screens":
            ok = state.get(key) == ([] if expected is None else [expected])
        else:
            ok = state.get(key) == expected
        if not ok:
            return f"{name}: {key} is {state.get(key, state.get('progress'))!r}"
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: memory_peak.py GAME_BINARY")
    game = Path(sys.argv[1])
    seconds = int(os.environ.get("OBB_MEMORY_SECONDS", "60"))
    figure = FIGURE.format(seconds=seconds)
    goal = f"< {GOAL_MB} MB"
    puzzles = game.parent / "data" / "puzzles"
    if not puzzles.is_dir():
        puzzles = Path(__file__).resolve().parents[2] / "data" / "puzzles"
    with tempfile.TemporaryDirectory(prefix="obb-memory-") as work:
        work = Path(work)
        dumps = work / "dumps"
        dumps.mkdir()
        text, checks = session(puzzles, dumps, seconds)
        (work / "session.txt").write_text(text)
        user = obb_bench.make_user_dir(work / "user")
        out = open(work / "out.txt", "wb")
        child = subprocess.Popen([str(game), "--headless", "--user-dir", str(user), "--script",
                                  str(work / "session.txt")], stdout=out, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        out.close()
        if child.returncode != 0:
            tail = (work / "out.txt").read_text(errors="replace").strip().splitlines()[-1:]
            obb_bench.row(figure, goal, f"failed: the game exited {child.returncode} "
                          f"({' '.join(tail)})")
            return
        problem = failed_check(dumps, checks)
        if problem:
            obb_bench.row(figure, goal, f"failed: the session went wrong ({problem})")
            return
    peak_mb = usage.ru_maxrss / 1024  # ru_maxrss is in KiB
    obb_bench.row(figure, goal, f"{peak_mb:.1f} MB peak resident (VmHWM)",
                  "met" if peak_mb < GOAL_MB else "MISSED")


if __name__ == "__main__":
    main()
