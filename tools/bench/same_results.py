#!/usr/bin/env python3
"""Check that two builds write the same results, byte for byte, but for dates and times.

    same_results.py [--data DATA] REFERENCE_KVRUN CANDIDATE_KVRUN PROJECT.DAT...

Each project's folder, which holds its input alone, is copied to one scratch folder, the same for every run, so
that the paths that the files keep are the same, and runs there. With --data, the ground motions of DATA/EQ and the
material table of DATA go into that folder too, where the project has none of its own, as a user's working folder
holds them: the samples need the motions, and the runs then take no table from the user's data folder. Every file
that a run writes is compared: in a text file the lines that give the date or the processor times are left out, in
a binary data file the processor times of its header, and in the prepared-file record the digest of the binary data
file, which those times change. Exits with 1 when a file differs, is missing, or a run
fails (in either build), and lists them.

It first names the commit that each build was made from, so that its word can be checked: the one that the build
recorded beside the program (bin/source_commit.txt, "b0d0cfcb", or "b0d0cfcb+dirty" when the tree held changes
not committed), else the one that the build's source tree holds now, said to be such. Each project's line then
names the first file that differs, in the order in which the files follow from one another: the binary data file,
its report, the binary results, the text results, the messages, and then the output files.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

TIME_LINE = re.compile(rb"^(Report at |Total CPU time|Time of )")
# The processor times of the model header, which opens a binary data file: eight floats.
HEADER_TIMES = range(892, 892 + 8 * 4)
# The prepared-file record's digest of the binary data file, processor times and all.
DIGEST_LINE = re.compile(rb"^binary = ")
MATERIAL_TABLE = "Kovra_Material.TBL"
# What a build writes beside its programs at every build: the commit of the sources that it compiled.
COMMIT_STAMP = "source_commit.txt"
# The files of a run in the order in which they follow from one another; the output files come last.
ORDER = (".BDF", ".TOF", ".BRF", ".TRF", ".TMF")


def git(tree, *words):
    """What git says of the tree, or None. A caller's repository, which "git bisect run" names in GIT_DIR, is not
    the tree's, so the variables that would name one are left out."""
    try:
        local = subprocess.run(["git", "rev-parse", "--local-env-vars"], capture_output=True, text=True).stdout
        env = {name: value for name, value in os.environ.items() if name not in local.split()}
        done = subprocess.run(["git", "-C", str(tree), *words], capture_output=True, text=True, env=env)
    except OSError:
        return None
    return done.stdout if done.returncode == 0 else None


def source_tree(kvrun):
    """The source folder of the build that holds the program, from the cache that CMake keeps in its build folder."""
    for folder in kvrun.resolve().parents:
        cache = folder / "CMakeCache.txt"
        if cache.is_file():
            for line in cache.read_text(errors="replace").splitlines():
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return Path(line.partition("=")[2])
            return None
    return None


def build_commit(kvrun):
    """The commit that a build was made from, and how it is known."""
    stamp = kvrun.resolve().parent / COMMIT_STAMP
    if stamp.is_file():
        return stamp.read_text().strip() or "unknown"
    tree = source_tree(kvrun)
    head = git(tree, "rev-parse", "--short=8", "HEAD") if tree else None
    if not head:
        return "unknown: the build records none, and its source tree is not found"
    changes = git(tree, "status", "--porcelain")
    state = "" if changes == "" else "+dirty" if changes else "+unknown"
    return f"{head.strip()}{state}, as its source tree {tree} holds it now: the build records no commit"


def written_order(name):
    suffix = name.suffix.upper()
    return (ORDER.index(suffix) if suffix in ORDER else len(ORDER), str(name))


def written_files(folder, inputs):
    return {p.relative_to(folder) for p in folder.rglob("*") if p.is_file()} - inputs


def run(kvrun, source, scratch, base, keep, data):
    if scratch.exists():
        shutil.rmtree(scratch)
    shutil.copytree(source, scratch)
    if data and not (scratch / "EQ").exists():
        shutil.copytree(data / "EQ", scratch / "EQ")
    if data and (data / MATERIAL_TABLE).is_file() and not (scratch / MATERIAL_TABLE).exists():
        shutil.copy(data / MATERIAL_TABLE, scratch / MATERIAL_TABLE)
    inputs = {p.relative_to(scratch) for p in scratch.rglob("*") if p.is_file()}
    done = subprocess.run([str(kvrun.resolve()), str(scratch / base)], cwd=scratch, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE)
    if keep.exists():
        shutil.rmtree(keep)
    keep.mkdir(parents=True)
    for name in written_files(scratch, inputs):
        (keep / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.move(str(scratch / name), str(keep / name))
    return done.returncode


def text_lines(data, suffix):
    timed = [line for line in data.split(b"\n") if not TIME_LINE.match(line)]
    return [line for line in timed if not DIGEST_LINE.match(line)] if suffix == ".PRP" else timed


def differs(reference, candidate):
    """Why the candidate's file differs from the reference's, or None."""
    a, c = reference.read_bytes(), candidate.read_bytes()
    if a == c:
        return None
    if reference.suffix.upper() == ".BDF" and len(a) == len(c) and len(a) >= HEADER_TIMES.stop:
        wrong = [i for i in range(len(a)) if a[i] != c[i] and i not in HEADER_TIMES]
        return f"{len(wrong)} bytes differ, the first at {wrong[0]}" if wrong else None
    if text_lines(a, reference.suffix.upper()) == text_lines(c, reference.suffix.upper()):
        return None
    if len(a) != len(c):
        return f"{len(c)} bytes, not {len(a)}"
    wrong = [i for i in range(len(a)) if a[i] != c[i]]
    return f"{len(wrong)} bytes differ, the first at {wrong[0]}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", type=Path, help="the installed data: the samples need its EQ folder")
    parser.add_argument("reference", type=Path)
    parser.add_argument("candidate", type=Path)
    parser.add_argument("projects", type=Path, nargs="+")
    args = parser.parse_args()

    for side, kvrun in (("reference", args.reference), ("candidate", args.candidate)):
        print(f"{side}: {kvrun}, commit {build_commit(kvrun)}")
    faults = []
    with tempfile.TemporaryDirectory(prefix="same_results.") as work:
        work = Path(work)
        for number, project in enumerate(args.projects):
            source, base = project.resolve().parent, project.stem
            scratch = work / "run" / "project"
            kept = [work / side / str(number) for side in ("reference", "candidate")]
            codes = [run(kvrun, source, scratch, base, keep, args.data)
                     for kvrun, keep in zip((args.reference, args.candidate), kept)]
            # A run that fails in both builds compares only what it wrote before it stopped.
            for side, code in zip(("reference", "candidate"), codes):
                if code != 0:
                    faults.append(f"{project}: the {side}'s run failed with exit code {code}")
            names = [written_files(keep, set()) for keep in kept]
            found = {}
            for name in sorted(names[0] | names[1]):
                if name not in names[0]:
                    found[name] = f"{name} only in the candidate's results"
                elif name not in names[1]:
                    found[name] = f"{name} missing"
                elif why := differs(*(keep / name for keep in kept)):
                    found[name] = f"{name}: {why}"
            faults += [f"{project}: {fault}" for fault in found.values()]
            first = min(found, key=written_order, default=None)
            outcome = f"the first file that differs: {found[first]}" if first else "every file the same"
            print(f"{project}: {len(names[1])} files, exit code {codes[1]}; {outcome}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
