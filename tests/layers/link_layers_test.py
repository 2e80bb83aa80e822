#!/usr/bin/env python3
"""cmake/layers.cmake on a small project of its own: two folders' libraries, `high` whose line
allows `low`, and `low` whose line allows nothing."""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR, CMAKE, GENERATOR, COMPILER = sys.argv[1:5]
del sys.argv[1:5]

GRAPH = "low:\nhigh: low\n"
PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(layered LANGUAGES CXX)
set(OBB_BUILD_TESTS ON)
include(cmake/layers.cmake)
add_library(low STATIC low.cpp)
obb_layer_library(low low)
add_library(high STATIC high.cpp)
obb_layer_library(high high)
obb_link_layers()
"""
# The lower library calls into the higher one; the higher one calls below, as its line allows.
SOURCES = {
    "low.cpp": "int high_answer();\nint low_answer() { return high_answer() - 1; }\n",
    "high.cpp": "int low_answer();\nint high_answer() { return 42; }\n"
                "int high_twice() { return 2 * low_answer(); }\n",
}


def configure(root, extra_cmake=""):
    files = {"layers.txt": GRAPH, "CMakeLists.txt": PROJECT + extra_cmake, **SOURCES}
    for path, text in files.items():
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    for shared in ("cmake/layers.cmake", "scripts/check-layers"):
        os.makedirs(os.path.join(root, os.path.dirname(shared)), exist_ok=True)
        os.symlink(os.path.join(SOURCE_DIR, shared), os.path.join(root, shared))
    return subprocess.run([CMAKE, "-S", root, "-B", os.path.join(root, "build"), "-G", GENERATOR,
                           f"-DCMAKE_CXX_COMPILER={COMPILER}"], capture_output=True, text=True)


class LinkLayersTest(unittest.TestCase):
    def test_a_call_below_links_and_a_call_into_a_higher_folder_fails_to_link(self):
        with tempfile.TemporaryDirectory() as root:
            configured = configure(root)
            self.assertEqual(configured.returncode, 0, configured.stderr)
            def build(target):
                return subprocess.run([CMAKE, "--build", os.path.join(root, "build"), "--target",
                                       target], capture_output=True, text=True)

            high = build("high_link_check")
            self.assertEqual(high.returncode, 0, high.stdout)
            low = build("low_link_check")
            self.assertNotEqual(low.returncode, 0, low.stdout)
            self.assertIn("undefined reference to `high_answer()'", low.stdout)

    def test_a_link_the_line_does_not_allow_stops_the_configure(self):
        cases = [
            "target_link_libraries(low PRIVATE high)\n",
            # Through an INTERFACE library that holds the higher one.
            "add_library(everything INTERFACE)\ntarget_link_libraries(everything INTERFACE high)\n"
            "target_link_libraries(low PUBLIC everything)\n",
        ]
        for extra in cases:
            with self.subTest(extra=extra), tempfile.TemporaryDirectory() as root:
                configured = configure(root, extra)
                self.assertNotEqual(configured.returncode, 0)
                self.assertIn("low links high, but layers.txt does not let low call high",
                              " ".join(configured.stderr.split()))


if __name__ == "__main__":
    unittest.main()
