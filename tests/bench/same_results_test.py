#!/usr/bin/env python3
"""The comparison of two builds' results: what it names as the builds' commits and as the first file that differs.

    same_results_test.py SAME_RESULTS SOURCE_COMMIT_SCRIPT CMAKE

The builds are stand-ins for kvrun that write a run's files as the modules do, each with a chosen difference.
"""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SAME_RESULTS = None
SOURCE_COMMIT = None
CMAKE = "cmake"

# Writes what a run writes. A file named in the build's "differs" file gets one byte more in the candidate; "times"
# changes only what the comparison leaves out, the processor times of the data file's header, the report's date and the
# prepared-file record's digest of the data file.
RUNNER = textwrap.dedent("""\
    import sys
    from pathlib import Path
    here = Path(sys.argv[0]).parent
    base = Path(sys.argv[1])
    differs = (here / "differs").read_text().split() if (here / "differs").exists() else []
    times = (here / "times").exists()

    def write(name, data):
        path = base.parent / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data + (b"!" if name.rsplit("/")[-1].split(".", 1)[-1] in differs else b""))

    header = bytearray(1000)
    if times:
        header[900] = 7
    write(f"{base.name}.BDF", bytes(header))
    write(f"{base.name}.TOF", b"KV1\\nReport at " + (b"noon" if times else b"dawn") + b"\\n")
    write(f"{base.name}.BRF", b"results")
    write(f"{base.name}.TRF", b"B9,-612.67\\nTotal CPU time =" + (b"3" if times else b"2") + b"\\n")
    write(f"{base.name}.TMF", b"messages")
    write(f"{base.name}.PRP", b"source = 1a\\nbinary = " + (b"2b" if times else b"3c") + b"\\n")
    write(f"{base.name}/R_Story.KV3", b"story")
""")


def make_build(folder, commit=None, differs=(), times=False):
    """A build folder's bin/kvrun, with the commit stamp that a build writes, or none."""
    bin_folder = folder / "bin"
    bin_folder.mkdir(parents=True)
    runner = bin_folder / "kvrun"
    runner.write_text(f"#!{sys.executable}\n{RUNNER}")
    runner.chmod(0o755)
    if commit:
        (bin_folder / "source_commit.txt").write_text(f"{commit}\n")
    if differs:
        (bin_folder / "differs").write_text(" ".join(differs))
    if times:
        (bin_folder / "times").write_text("")
    return runner


def git(tree, *words):
    return subprocess.run(["git", "-C", str(tree), *words], check=True, capture_output=True, text=True).stdout


def make_repository(folder):
    folder.mkdir()
    git(folder, "init", "-q")
    (folder / "a.cpp").write_text("int a;\n")
    git(folder, "add", "a.cpp")
    git(folder, "-c", "user.name=k", "-c", "user.email=k@k", "commit", "-q", "-m", folder.name)
    return git(folder, "rev-parse", "--short=8", "HEAD").strip()


class Comparison(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="same_results_test."))
        self.project = self.folder / "model" / "Frame.DAT"
        self.project.parent.mkdir()
        self.project.write_text("Title=frame\n")

    def tearDown(self):
        subprocess.run(["rm", "-rf", str(self.folder)], check=True)

    def compare(self, reference, candidate, env=None):
        return subprocess.run([sys.executable, SAME_RESULTS, str(reference), str(candidate), str(self.project)],
                              capture_output=True, text=True, env=env)

    def test_names_the_first_file_that_differs_in_the_order_the_files_follow_from_one_another(self):
        reference = make_build(self.folder / "reference", commit="455ed454")
        cases = [
            (("KV3", "TOF", "BDF"), "Frame.BDF"),
            (("KV3", "BRF", "TOF"), "Frame.TOF"),
            (("KV3", "TMF", "TRF"), "Frame.TRF"),
            (("KV3", "TMF"), "Frame.TMF"),
            (("KV3",), "Frame/R_Story.KV3"),
        ]
        for number, (differs, first) in enumerate(cases):
            with self.subTest(differs=differs):
                candidate = make_build(self.folder / f"candidate{number}", commit="ad271ddd", differs=differs)
                done = self.compare(reference, candidate)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(f"Frame.DAT: 7 files, exit code 0; the first file that differs: {first}: ", done.stdout)
                # Every difference is still listed, each once.
                self.assertEqual(len(done.stderr.splitlines()), len(differs), done.stderr)

    def test_the_times_alone_leave_every_file_the_same(self):
        reference = make_build(self.folder / "reference", commit="455ed454")
        candidate = make_build(self.folder / "candidate", commit="455ed454", times=True)
        done = self.compare(reference, candidate)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("Frame.DAT: 7 files, exit code 0; every file the same", done.stdout)

    def test_names_the_commit_that_each_build_records_else_that_of_its_source_tree_now(self):
        stamped = make_build(self.folder / "stamped", commit="b0d0cfcb+dirty")
        tree = self.folder / "tree"
        head = make_repository(tree)
        unstamped = make_build(self.folder / "unstamped")
        (self.folder / "unstamped" / "CMakeCache.txt").write_text(f"CMAKE_HOME_DIRECTORY:INTERNAL={tree}\n")
        loose = make_build(self.folder / "loose")

        done = self.compare(stamped, unstamped)
        self.assertIn(f"reference: {stamped}, commit b0d0cfcb+dirty\n", done.stdout)
        self.assertIn(f"candidate: {unstamped}, commit {head}, as its source tree {tree} holds it now: the build "
                      "records no commit\n", done.stdout)
        # Under "git bisect run" in another repository, which GIT_DIR names.
        other = self.folder / "other"
        make_repository(other)
        bisecting = {**os.environ, "GIT_DIR": str(other / ".git")}
        self.assertIn(f"candidate: {unstamped}, commit {head}, as its source tree",
                      self.compare(stamped, unstamped, bisecting).stdout)
        (tree / "a.cpp").write_text("int b;\n")
        self.assertIn(f"candidate: {unstamped}, commit {head}+dirty, as its source tree",
                      self.compare(stamped, unstamped).stdout)
        self.assertIn(f"candidate: {loose}, commit unknown: the build records none, and its source tree is not found",
                      self.compare(stamped, loose).stdout)

    def test_a_build_stamps_its_commit_and_whether_the_tree_held_changes(self):
        tree = self.folder / "tree"
        head = make_repository(tree)
        stamp = self.folder / "source_commit.txt"

        def stamped(env=None):
            subprocess.run([CMAKE, f"-DSOURCE={tree}", f"-DOUTPUT={stamp}", "-P", SOURCE_COMMIT], check=True, env=env)
            return stamp.read_text()

        self.assertEqual(stamped(), f"{head}\n")
        other = self.folder / "other"
        make_repository(other)
        self.assertEqual(stamped({**os.environ, "GIT_DIR": str(other / ".git")}), f"{head}\n")
        (tree / "a.cpp").write_text("int b;\n")
        self.assertEqual(stamped(), f"{head}+dirty\n")
        git(tree, "checkout", "-q", "a.cpp")
        (tree / "new.cpp").write_text("int c;\n")
        self.assertEqual(stamped(), f"{head}+dirty\n")
        os.remove(tree / "new.cpp")
        self.assertEqual(stamped(), f"{head}\n")
        outside = self.folder / "outside"
        outside.mkdir()
        subprocess.run([CMAKE, f"-DSOURCE={outside}", f"-DOUTPUT={stamp}", "-P", SOURCE_COMMIT], check=True,
                       env={**os.environ, "GIT_CEILING_DIRECTORIES": str(self.folder)})
        self.assertEqual(stamp.read_text(), "unknown\n")


if __name__ == "__main__":
    SAME_RESULTS, SOURCE_COMMIT, CMAKE = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1])
