#!/usr/bin/env python3
"""scripts/check-layers on small trees written to a temporary folder: the breaks it names, the
includes it lets through, and a graph it refuses."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-layers")

# A game in two tiers over an engine, the way layers.txt declares the real one.
GRAPH = """\
root: engine/include game
library SDL: SDL* SDL2/*
headers engine/src/core: engine/node.h
engine/src/core: SDL
game/board: engine/src/core
game/calls: engine/src/core
game/gameplay: game/board game/calls engine/src/core
# Kept for the test of an exception that still allows an include.
except game/calls/calls.h: board/board.h
# Kept for the test of an exception nothing needs any more.
except game/gameplay/game_manager.cpp: SDL.h
"""

# Every file of the tree that keeps the layers: (path, text).
CLEAN = {
    "engine/include/engine/node.h": "// engine/src/core: the node.\n#include <vector>\n",
    "engine/src/core/node.cpp": '#include <SDL.h>\n#include "engine/node.h"\n',
    "game/board/board.h": '#pragma once\n#include "engine/node.h"\n',
    "game/board/board.cpp": '#include "board.h"\n#include <string>\n',
    "game/calls/calls.h": '#include "board/board.h"\n',
    "game/gameplay/game_manager.h": '#include "board/board.h"\n#include "calls/calls.h"\n',
    "game/gameplay/game_manager.cpp": '#include "game_manager.h"\n#include  <map>\n',
}


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def run_checker(files, graph=GRAPH, options=()):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        write_tree(root, {"layers.txt": graph})
        done = subprocess.run([sys.executable, CHECKER, *options, root], capture_output=True,
                              text=True)
        return done.returncode, done.stdout.splitlines(), done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_layers_passes(self):
        code, lines, _ = run_checker(
            {**CLEAN, "game/gameplay/game_manager.cpp": '#include <SDL.h>\n'})
        self.assertEqual((code, lines), (0, []))

    def test_each_break_is_named_by_file_and_line(self):
        cases = [
            # (file, its text, the line the checker prints)
            ("game/board/board.cpp", '#include "board.h"\n#include "gameplay/game_manager.h"\n',
             'game/board/board.cpp:2: "gameplay/game_manager.h" — game/board may not include '
             "game/gameplay"),
            ("game/board/board_view.cpp", "#include <SDL2/SDL.h>\n",
             "game/board/board_view.cpp:1: <SDL2/SDL.h> — game/board may not include SDL"),
            ("game/calls/input.h", "  #  include <SDL_mixer.h>\n",
             "game/calls/input.h:1: <SDL_mixer.h> — game/calls may not include SDL"),
            ("game/board/undo.cpp", '#include "../gameplay/game_manager.h"\n',
             'game/board/undo.cpp:1: "../gameplay/game_manager.h" — game/board may not include '
             "game/gameplay"),
            ("game/board/missing.cpp", '#include "board/nowhere.h"\n',
             'game/board/missing.cpp:1: "board/nowhere.h" — no such file in the tree'),
            ("game/score/score.cpp", "#include <vector>\n",
             "game/score/score.cpp: the layer graph declares no folder for this file"),
            ("engine/include/engine/timer.h", "#include <vector>\n",
             "engine/include/engine/timer.h: the layer graph declares no folder for this file"),
            # An engine header's first line names the module its `headers` line gives it.
            ("engine/include/engine/node.h", "// The node.\n#include <vector>\n",
             "engine/include/engine/node.h:1: the first line names no module: expected "
             "`// engine/src/core: ...`"),
            ("engine/include/engine/node.h", "// engine/src/ui: the node.\n",
             "engine/include/engine/node.h:1: the first line names no module: expected "
             "`// engine/src/core: ...`"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, lines, err = run_checker({**CLEAN, path: text})
                self.assertEqual(code, 1, err)
                self.assertIn(expected, lines)

    def test_board_to_gameplay_and_sdl2_in_one_tree_are_both_named(self):
        code, lines, err = run_checker({
            **CLEAN,
            "game/board/board.cpp": '#include "gameplay/game_manager.h"\n',
            "game/board/board_view.cpp": "#include <vector>\n\n#include <SDL2/SDL.h>\n",
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            'game/board/board.cpp:1: "gameplay/game_manager.h" — game/board may not include '
            "game/gameplay",
            "game/board/board_view.cpp:3: <SDL2/SDL.h> — game/board may not include SDL",
            "game/gameplay/game_manager.cpp: the exception for SDL.h allows no include any more: "
            "remove it",
        ])
        self.assertIn("3 break(s)", err)

    def test_a_graph_that_names_what_it_does_not_declare_is_refused(self):
        cases = [
            ("game/board: game/hints\n", "game/board names undeclared game/hints"),
            ("group tier: tier\ngame/board: tier\n", "the group tier contains itself"),
            ("headers engine/src/ui: engine/button.h\n",
             "engine/button.h belongs to undeclared engine/src/ui"),
        ]
        for extra, message in cases:
            with self.subTest(extra=extra):
                code, lines, err = run_checker(CLEAN, GRAPH + extra)
                self.assertEqual((code, lines), (2, []))
                self.assertIn(message, err)

    def test_links_lists_each_folder_with_the_folders_below_it(self):
        # What the build links: groups unfolded, libraries (SDL) and the folder itself left out.
        graph = GRAPH + "group tier: game/board game/calls\ngame/app: tier game/app SDL\n"
        code, lines, err = run_checker(CLEAN, graph, ["--links"])
        self.assertEqual(code, 0, err)
        self.assertEqual(lines, [
            "engine/src/core",
            "game/app game/board game/calls",
            "game/board engine/src/core",
            "game/calls engine/src/core",
            "game/gameplay engine/src/core game/board game/calls",
        ])


if __name__ == "__main__":
    unittest.main()
