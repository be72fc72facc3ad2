#!/usr/bin/env python3
"""The include rules hold for the repository, and the checker catches each
kind of break in a small tree made for the purpose."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]


def tree(files):
    """A temporary repository holding `files` (path: text) and the headers they name."""
    folder = tempfile.TemporaryDirectory()
    root = pathlib.Path(folder.name)
    for name in ("forms/form.h", "game/board.h", "services/services.h", "mainwindow/form1.h"):
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text("#pragma once\n")
    for name, text in files.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    return folder


class LayersTest(unittest.TestCase):
    def test_the_repository_keeps_its_layers(self):
        self.assertEqual(check_layers.check(REPOSITORY), [])

    def test_each_kind_of_break_is_reported(self):
        cases = {
            "a back end using a game module": (
                "backends/qt/view.cpp", '#include "forms/form.h"\n#include "game/board.h"\n', "may not use game"),
            "an upward include": (
                "game/rules.cpp", '#include <string>\n#include "mainwindow/form1.h"\n', "may not use mainwindow"),
            "a toolkit header in a portable folder": (
                "forms/widget.cpp", "#include <vector>\n#include <QWidget>\n", "toolkit or system header"),
            "a system header in a portable folder": (
                "services/clock.h", "#include <windows.h>\n", "toolkit or system header"),
        }
        for what, (name, text, reason) in cases.items():
            with self.subTest(what), tree({name: text}) as root:
                faults = check_layers.check(root)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(name, faults[0])
                self.assertIn(reason, faults[0])

    def test_allowed_includes_pass(self):
        files = {
            "backends/qt/view.cpp": '#include <QWidget>\n#include "forms/form.h"\n#include "backends/posix/x.h"\n',
            "game/rules.cpp": '#include <optional>\n#include "forms/form.h"\n#include "velmora_generated.h"\n',
            "media/jpeg.cpp": "#include <cstdio>\n#include <jpeglib.h>\n",
        }
        with tree(files) as root:
            self.assertEqual(check_layers.check(root), [])


if __name__ == "__main__":
    unittest.main()
