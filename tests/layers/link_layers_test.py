#!/usr/bin/env python3
"""cmake/layers.cmake on a small project of its own: two folders' libraries, the lower one
calling into the higher one. The higher one's line allows the lower, so its link check links; the
lower one's allows nothing, so the call is an undefined reference that fails its link check."""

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
FILES = {
    "layers.txt": GRAPH,
    "CMakeLists.txt": PROJECT,
    "low.cpp": "int high_answer();\nint low_answer() { return high_answer() - 1; }\n",
    "high.cpp": "int low_answer();\nint high_answer() { return 42; }\n"
                "int high_twice() { return 2 * low_answer(); }\n",
}


class LinkLayersTest(unittest.TestCase):
    def test_a_call_into_a_higher_folder_fails_to_link_and_a_call_below_links(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in FILES.items():
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            for shared in ("cmake/layers.cmake", "scripts/check-layers"):
                os.makedirs(os.path.join(root, os.path.dirname(shared)), exist_ok=True)
                os.symlink(os.path.join(SOURCE_DIR, shared), os.path.join(root, shared))
            build = os.path.join(root, "build")
            configured = subprocess.run(
                [CMAKE, "-S", root, "-B", build, "-G", GENERATOR,
                 f"-DCMAKE_CXX_COMPILER={COMPILER}"], capture_output=True, text=True)
            self.assertEqual(configured.returncode, 0, configured.stderr)
            # Keep going past the failure, so that the higher library's check is linked too.
            built = subprocess.run([CMAKE, "--build", build, "--", "-k", "0"],
                                   capture_output=True, text=True)
            self.assertNotEqual(built.returncode, 0, built.stdout)
            self.assertIn("undefined reference to `high_answer()'", built.stdout)
            checks = os.path.join(build, "link-checks")
            self.assertTrue(os.path.isfile(os.path.join(checks, "high")), built.stdout)
            self.assertFalse(os.path.exists(os.path.join(checks, "low")))


if __name__ == "__main__":
    unittest.main()
