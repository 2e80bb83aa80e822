#!/usr/bin/env python3
"""Start-up time: from the exec of the game to its play scene's "loaded" console line
(GameManager::finish_start_up), the title sequence skipped because the settings say the game was
paused just now. Headless (a script that only waits), and in a 540 x 960 window under a virtual X
server that is started, and ready, before the clock starts: the time is the game's own.

The clock starts just before the fork and exec of the game binary itself and stops when the line
is read from its standard output, a pipe: the game flushes stdout after every console line
(engine/src/io/console.cpp), so the line is read as soon as it is printed. The game is then killed
at once, so that its CPU time (user + system, all threads, from wait4) is what it spent up to the
line. The game's own time leaves out what it reports the platform took to open its window and
renderer (the graphics driver loading: a software one brings a whole compiler). Each figure is the
median of several runs, each with a fresh user folder.

Quitting: headless runs of a two-line script (the title plays, so its sounds are loaded and
played) from the exec to the exit, as wall time beyond CPU time (all threads): a headless run has
nothing to wait for but its few writes to the user folder.

usage: startup_time.py GAME_BINARY
environment: OBB_STARTUP_RUNS (7); rows go to $OBB_BENCH_ROWS (bench/CMakeLists.txt)
"""

import os
import re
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

LINE = "Main game loaded successfully"
# The desktop window's console line with the time the platform took to open it and its renderer
# (engine/src/sdl/desktop_window.cpp); our own time is the rest.
WINDOW_LINE = re.compile(r"^Window: .* opened in ([0-9]+) ms")
GOAL_MS = 150
TIME_LIMIT_S = 20  # a run whose line has not come by then counts as failed
QUIT_GOAL_MS = 10
QUIT_RUNS = 20


def one_run(args, env):
    """(wall ms, CPU ms, platform ms) from the exec to the line, or None when the line never
    came. The platform's part is what the game reports opening its window and renderer took."""
    start = time.monotonic()
    game = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    wall = None
    platform = 0.0
    limit = threading.Timer(TIME_LIMIT_S, game.kill)  # ends the read below if the line never comes
    limit.start()
    try:
        for raw in game.stdout:
            text = raw.decode(errors="replace")
            opened = WINDOW_LINE.search(text)
            if opened:
                platform = float(opened.group(1))
            if LINE in text:
                wall = (time.monotonic() - start) * 1000
                break
    finally:
        game.kill()
        limit.cancel()
        _, _, usage = os.wait4(game.pid, 0)
        game.returncode = 0  # reaped here; Popen must not wait for it again
        game.stdout.close()
    if wall is None:
        return None
    return wall, (usage.ru_utime + usage.ru_stime) * 1000, platform


def measure(figure, args, env, runs, work):
    samples = []
    for n in range(runs):
        user = obb_bench.make_user_dir(Path(work) / f"user-{n}")
        sample = one_run(args + ["--user-dir", str(user)], env)
        shutil.rmtree(user, ignore_errors=True)
        if sample is None:
            obb_bench.row(figure, f"< {GOAL_MS} ms", f'failed: no "{LINE}" line')
            return
        samples.append(sample)
    wall = obb_bench.median([s[0] for s in samples])
    cpu = obb_bench.median([s[1] for s in samples])
    platform = obb_bench.median([s[2] for s in samples])
    own = obb_bench.median([s[0] - s[2] for s in samples])
    detail = f"{wall:.0f} ms wall, {cpu:.0f} ms CPU"
    if platform > 0:
        detail += f", {platform:.0f} ms of it opening the window and renderer"
    obb_bench.row(figure, f"< {GOAL_MS} ms",
                  f"{own:.0f} ms own ({detail}; median of {runs})",
                  "met" if own < GOAL_MS else "MISSED")


def wait_at_quit(game, env, work):
    """Median wall time beyond CPU time of headless two-line script runs, exec to exit, on one
    user folder that an untimed first run has set up (the title sequence plays every time)."""
    figure = "headless run of a two-line script: wall time beyond CPU time"
    script = Path(work) / "two-lines.txt"
    script.write_text("wait 0.5\nquit\n")
    args = [game, "--headless", "--script", str(script), "--user-dir", str(Path(work) / "quit")]
    samples = []
    for _ in range(QUIT_RUNS + 1):
        start = time.monotonic()
        run = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(run.pid, 0)
        wall = (time.monotonic() - start) * 1000
        run.returncode = os.waitstatus_to_exitcode(status)  # reaped here
        if run.returncode != 0:
            obb_bench.row(figure, f"< {QUIT_GOAL_MS} ms", f"failed: exit code {run.returncode}")
            return
        samples.append((wall, (usage.ru_utime + usage.ru_stime) * 1000))
    samples = samples[1:]
    waited = obb_bench.median([w - c for w, c in samples])
    wall = obb_bench.median([w for w, _ in samples])
    cpu = obb_bench.median([c for _, c in samples])
    obb_bench.row(figure, f"< {QUIT_GOAL_MS} ms",
                  f"{waited:.0f} ms ({wall:.0f} ms wall, {cpu:.0f} ms CPU; median of {QUIT_RUNS})",
                  "met" if waited < QUIT_GOAL_MS else "MISSED")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: startup_time.py GAME_BINARY")
    game = sys.argv[1]
    runs = int(os.environ.get("OBB_STARTUP_RUNS", "7"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory(prefix="obb-startup-") as work:
        script = Path(work) / "wait.txt"
        script.write_text("wait 30\n")
        measure("start-up to the play scene, headless", [game, "--headless", "--script",
                                                         str(script)], env, runs, work)
        wait_at_quit(game, env, work)
        figure = "start-up to the play scene, 540 × 960 window (Xvfb)"
        if shutil.which("Xvfb") is None:
            obb_bench.row(figure, f"< {GOAL_MS} ms", "not run: Xvfb is not installed (xvfb)")
            return
        display = obb_bench.VirtualDisplay()
        try:
            name = display.start()
            if name is None:
                obb_bench.row(figure, f"< {GOAL_MS} ms", "not run: Xvfb did not start")
                return
            env.pop("WAYLAND_DISPLAY", None)
            measure(figure, [game, "--window", "540x960"], dict(env, DISPLAY=name), runs, work)
        finally:
            display.stop()


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))  # the finally blocks still run
    main()
