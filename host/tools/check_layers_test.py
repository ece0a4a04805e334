#!/usr/bin/env python3
"""The include-cycle check against small source trees in a temporary folder."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check_layers.py"


def run_check(files: dict[str, str]) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root)
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        return subprocess.run([sys.executable, str(CHECK), str(src), "--graph"], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_one_way_includes_pass_and_show_the_graph(self):
        result = run_check({
            "main.cpp": '#include "app/app.hpp"\n',
            "app/app.hpp": '#include "net/http.hpp"\n#include "util/text.hpp"\n',
            "net/http.hpp": '#include "util/text.hpp"\n#include <vector>\n',
            "util/text.hpp": '#include "text_detail.hpp"\n',
        })
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("main -> app", result.stdout)
        self.assertIn("app -> net util", result.stdout)
        self.assertIn("util -> (nothing)", result.stdout)

    def test_a_cycle_fails_and_names_the_files(self):
        result = run_check({
            "bridge/wire.hpp": '#include "platform/shell.hpp"\n',
            "platform/shell.hpp": "\n",
            "platform/gtk/app.cpp": '#include "bridge/wire.hpp"\n',
            "util/text.hpp": "\n",
        })
        self.assertEqual(result.returncode, 1)
        self.assertIn("include cycle between bridge, platform", result.stderr)
        self.assertIn("platform -> bridge: platform/gtk/app.cpp", result.stderr)
        self.assertIn("bridge -> platform: bridge/wire.hpp", result.stderr)

    def test_a_longer_cycle_is_found_too(self):
        result = run_check({
            "a/a.hpp": '#include "b/b.hpp"\n',
            "b/b.hpp": '#  include "c/c.hpp"\n',
            "c/c.cpp": '#include "a/a.hpp"\n',
        })
        self.assertEqual(result.returncode, 1)
        self.assertIn("include cycle between a, b, c", result.stderr)


if __name__ == "__main__":
    unittest.main()
