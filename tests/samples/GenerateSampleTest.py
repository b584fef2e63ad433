"""samples/generate_sample.py: its options, and masters that the programs read."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SAMPLES = pathlib.Path(os.environ["VANTREL_SAMPLES"])
SCRIPT = SAMPLES / "generate_sample.py"
CLI = os.environ["VANTREL_CLI"]

sys.path.insert(0, str(SAMPLES))
import generate_sample  # noqa: E402


def run(*args):
    return subprocess.run([sys.executable, str(SCRIPT), *map(str, args)],
                          capture_output=True, text=True)


class GenerateSampleTest(unittest.TestCase):
    def setUp(self):
        temporary = tempfile.TemporaryDirectory()
        self.addCleanup(temporary.cleanup)
        self.folder = pathlib.Path(temporary.name)

    def master_lines(self):
        return (self.folder / "master.csv").read_bytes().split(b"\r\n")[:-1]

    def test_help_describes_the_options(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("usage:", result.stdout)
        self.assertIn("--records N", result.stdout)
        self.assertIn("directory", result.stdout)
        self.assertEqual(result.stderr, "")

    def test_default_output_is_the_committed_sample(self):
        result = run(self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in ("master.csv", "jis_koushu.dat"):
            self.assertEqual((self.folder / name).read_bytes(), (SAMPLES / name).read_bytes(), name)

    def test_records_writes_a_master_the_check_accepts(self):
        sample = (SAMPLES / "master.csv").read_bytes().split(b"\r\n")[:-1]
        for count in (1, 10, len(sample), 25_000):
            with self.subTest(count=count):
                result = run("--records", count, self.folder)
                self.assertEqual(result.returncode, 0, result.stderr)
                lines = self.master_lines()
                self.assertEqual(len(lines), count)
                self.assertEqual(lines[:len(sample)], sample[:count])  # the sample comes first
                grades = []
                for line in lines:
                    fields = line.split(b",")
                    self.assertEqual(len(fields), 5, line)
                    self.assertEqual((len(fields[0]), len(fields[1])), (24, 16), line)
                    if fields[1] not in grades:
                        grades.append(fields[1])
                self.assertEqual((self.folder / "jis_koushu.dat").read_bytes(),
                                 b"".join(grade + b"\r\n" for grade in grades))
                check = subprocess.run([CLI, "check", self.folder / "master.csv"],
                                       capture_output=True, text=True)
                self.assertEqual((check.returncode, check.stderr), (0, ""))
                self.assertEqual(check.stdout, "整合性のチェックが完了しました。\n")

    def test_large_masters_hold_each_code_and_material_once(self):
        records = generate_sample.large_records(300_000)
        self.assertEqual(len(records), 300_000)
        generate_sample.check_records(records)
        self.assertEqual(len({grade for _, grade, _, _, _ in records}),
                         len(generate_sample.GRADES) + len(generate_sample.LARGE_GRADES))

    def test_bad_options_are_refused_with_a_message(self):
        cases = [
            (["--records", "0"], "must be from 1 to 10000000"),
            (["--records", "10000001"], "must be from 1 to 10000000"),
            (["--records", "many"], "invalid record_count value"),
            (["--no-such-option"], "unrecognized arguments"),
            ([self.folder / "missing"], "is not a folder"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertNotIn("Traceback", result.stderr)
                self.assertEqual(list(self.folder.iterdir()), [])


if __name__ == "__main__":
    unittest.main()
