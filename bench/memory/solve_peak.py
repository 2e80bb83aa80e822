#!/usr/bin/env python3
"""Peak memory of `obb-levels solve` with its default state budget on a level the search cannot
finish: 40 one-cell pieces scattered over a 16 x 16 board (fixed seed, no two touching), so the
solve runs until the budget is spent and answers "unknown" (exit code 3). The largest resident
size is ru_maxrss of the child, from wait4; the solve, the budget exhausted, and the with
--all-optimal run (which records the moves as well) give one row each.

usage: solve_peak.py OBB_LEVELS_BINARY
environment: rows go to $OBB_BENCH_ROWS
"""

import json
import os
import random
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import obb_bench  # noqa: E402

GOAL_MB = 1000
EXIT_UNKNOWN = 3  # tools/levels/src/commands.h
FIGURE = "peak memory: obb-levels solve{flags}, 40 pieces on 16 × 16, default state budget"


def scattered_level(size, pieces, seed):
    """`pieces` one-cell pieces at random cells of a size x size board, none next to another."""
    rng = random.Random(seed)
    taken, out = set(), []
    while len(out) < pieces:
        x, y = rng.randrange(size), rng.randrange(size)
        if any((x + dx, y + dy) in taken for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1))):
            continue
        taken.add((x, y))
        out.append({"poly_id": len(out), "tiles": [[x, y]]})
    return {"grid_size": size, "polyominos": out}


def measure(tool, level, flags):
    figure = FIGURE.format(flags=" " + " ".join(flags) if flags else "")
    goal = f"< {GOAL_MB} MB"
    start = time.monotonic()
    child = subprocess.Popen([str(tool), "--no-progress", "solve", str(level), "--print", *flags],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = child.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != EXIT_UNKNOWN or "state budget" not in output:
        obb_bench.row(figure, goal, f"failed: exit {code}, not the budget spent "
                      f"({output.strip().splitlines()[-1:]})")
        return
    peak_mb = usage.ru_maxrss / 1024  # ru_maxrss is in KiB
    obb_bench.row(figure, goal, f"{peak_mb:.0f} MB peak resident in {seconds:.1f} s",
                  "met" if peak_mb < GOAL_MB else "MISSED")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: solve_peak.py OBB_LEVELS_BINARY")
    with tempfile.TemporaryDirectory(prefix="obb-solve-memory-") as work:
        level = Path(work) / "scattered.json"
        level.write_text(json.dumps(scattered_level(16, 40, 7)))
        for flags in ([], ["--all-optimal", "5"]):
            measure(Path(sys.argv[1]), level, flags)


if __name__ == "__main__":
    main()
