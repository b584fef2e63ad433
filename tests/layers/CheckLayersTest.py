"""check_layers.py over small trees with one kind of fault each, and broken tables."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

import check_layers

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE / "data"
TABLE = DATA / "CONTRIBUTING.md"


def run(*args):
    return subprocess.run([sys.executable, str(HERE / "check_layers.py"), *map(str, args)],
                          capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_follows_the_table(self):
        # It includes through what the folders it names may include, bare
        # helpers, "support/..." and Qt's generated files; its build folder and
        # its tests' fixtures break every rule and are passed over.
        messages, (files, _) = check_layers.check(DATA / "clean", TABLE)
        self.assertEqual(messages, [])
        self.assertEqual(files, 16)

    def test_each_broken_rule_is_named_with_its_file_and_line(self):
        cases = {
            "stray": [
                "engine/Row.cpp:3: engine may not include master/Master.h "
                "(engine may include: base)",
                "engine/Row.h:3: includes the project header base/Number.h in angle brackets "
                "(project headers go in quotes)",
                "framework/Widget.h:5: framework may not include base/Number.h "
                "(framework may include: platform/text)",
                # The shared helpers may include the framework; their users may not.
                "tests/engine/RowTest.cpp:3: tests/engine may not include framework/Widget.h "
                "(tests/engine may include: base, engine, tests/support)",
                "tools/Generate.cpp: is in no folder of the table",
            ],
            "missing": [
                "engine/Row.cpp:1: includes engine/Row.h, which does not exist",
                "engine/Row.cpp:3: includes Helper.h, which does not exist",
                "tests/engine/RowTest.cpp:1: includes support/TempDir.h, which does not exist",
            ],
            "cycle": [
                "base/Number.h:3: include cycle: base/Number.h -> base/Number.h",
                "engine/RowText.h:3: include cycle: "
                "engine/Row.h -> engine/RowParts.h -> engine/RowText.h -> engine/Row.h",
            ],
            "qt": [
                "engine/Row.h:3: engine has no Qt, yet includes <QString>",
                'master/Master.cpp:1: master has no Qt, yet includes "Master.moc"',
                "tests/engine/RowTest.cpp:2: tests/engine has no Qt, yet includes "
                "<QtCore/QObject>",
            ],
        }
        for tree, expected in cases.items():
            with self.subTest(tree=tree):
                messages, _ = check_layers.check(DATA / tree, TABLE)
                self.assertEqual(messages, expected)

    def test_the_program_fails_on_a_broken_rule_only(self):
        clean = run("--table", TABLE, DATA / "clean")
        self.assertEqual((clean.returncode, clean.stderr), (0, ""))
        self.assertIn("all follow the table", clean.stdout)
        stray = run("--table", TABLE, DATA / "stray")
        self.assertEqual((stray.returncode, stray.stderr), (1, ""))
        self.assertIn("engine/Row.cpp:3: engine may not include master/Master.h", stray.stdout)
        no_table = run(DATA / "clean")  # the trees hold no CONTRIBUTING.md of their own
        self.assertEqual(no_table.returncode, 1)
        self.assertIn("CONTRIBUTING.md: cannot be read", no_table.stdout)

    def test_a_table_that_is_no_dependency_order_is_refused(self):
        header = "| Folder | May include | Qt |\n|---|---|---|\n"
        cases = [
            ("| `base/` | `engine/` | no |\n| `engine/` | — | no |\n",
             "t.md:3: base names engine, which is not above it "
             "(the table lists folders in dependency order)"),
            ("| `engine/` | `engine/` | no |\n",
             "t.md:3: engine names engine, which is not above it "
             "(the table lists folders in dependency order)"),
            ("| `engine/` | `base/` | no |\n",
             "t.md:3: engine names base, which is no folder of the table"),
            ("| `engine/` | `platform/*` | no |\n",
             "t.md:3: engine names platform/*, which is no folder of the table"),
            ("| `framework/` | — | yes |\n| `engine/` | `framework/` | no |\n",
             "t.md:4: engine has no Qt, yet names framework, which has"),
            ("| `tests/support/` | — | no |\n| `engine/` | `tests/support/` | no |\n",
             "t.md:4: product folder engine comes after a test folder\n"
             "t.md:4: product folder engine names the test folder tests/support"),
            ("| `engine/` | any product folder | no |\n",
             "t.md:3: product folder engine may not include any product folder"),
            ("| `base/` | — | no |\n| `base/` | — | no |\n", "t.md:3: base has a second row"),
            ("| `engine/` | base | no |\n",
             "t.md:3: cannot read 'base' (a `folder/`, `folder/*` or 'any product folder')"),
            ("| `engine/` | — | maybe |\n",
             "t.md:3: a row is `folder/` | folders it may include | yes or no"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            table = pathlib.Path(folder) / "t.md"
            for rows, expected in cases:
                with self.subTest(rows=rows):
                    table.write_text(header + rows, encoding="utf-8")
                    with self.assertRaises(check_layers.TableError) as raised:
                        check_layers.check(DATA / "clean", table)
                    self.assertEqual(str(raised.exception), expected)
            table.write_text("| Folder | May include |\n|---|---|\n", encoding="utf-8")
            with self.assertRaisesRegex(check_layers.TableError, "no table with the columns"):
                check_layers.check(DATA / "clean", table)


if __name__ == "__main__":
    unittest.main()
