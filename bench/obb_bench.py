"""What the Python measuring commands of bench/ share: their rows, a median, a user folder, a
virtual X server."""

import os
import statistics
import subprocess
import time
from pathlib import Path

NO_GOAL = "—"


def row(figure, goal, result, status="-"):
    """Appends one row of the table to $OBB_BENCH_ROWS (see bench/CMakeLists.txt) and prints it."""
    print(f"{figure}: {result}" + ("" if status == "-" else f" (goal {goal}): {status}"), flush=True)
    rows = os.environ.get("OBB_BENCH_ROWS")
    if rows:
        with open(rows, "a", encoding="utf-8") as out:
            out.write("\t".join([figure, goal, result, status]) + "\n")


def median(values):
    return statistics.median(values)


def make_user_dir(path, gradient_type="background"):
    """A user folder whose settings say the game was paused just now, so that it skips the title
    sequence and opens the play scene at once (game/progress/save_settings.cpp), with the sound off
    and a feed address on this machine where nothing answers (no request leaves it)."""
    path = Path(path)
    path.mkdir(parents=True, exist_ok=True)
    (path / "settings.cfg").write_text(
        "[audio]\nsound_enabled=false\n\n"
        f'[graphics]\ngradient_type="{gradient_type}"\n\n'
        "[game]\nfirst_time_playing=false\ncelebration_index=0\ndevice_id=\"\"\n"
        f"last_pause_unix={int(time.time())}\n")
    (path / "feed.cfg").write_text('[feed]\nurl="http://127.0.0.1:9"\n')
    return path


class VirtualDisplay:
    """Xvfb on a free display, ready to take clients when start() returns; stopped by stop()."""

    def __init__(self):
        self.server = None

    def start(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            display = ready.readline().strip()  # written once the server takes clients
        if not display:
            self.stop()
            return None
        return ":" + display

    def stop(self):
        if self.server is not None:
            self.server.terminate()
            try:
                self.server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
            self.server = None
