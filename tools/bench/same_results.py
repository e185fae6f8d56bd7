#!/usr/bin/env python3
"""Check that two builds write the same results, byte for byte, but for dates and times.

    same_results.py [--data DATA] REFERENCE_KVRUN CANDIDATE_KVRUN PROJECT.DAT...

Each project's folder, which holds its input alone, is copied to one scratch folder, the same for every run, so
that the paths that the files keep are the same, and runs there. With --data, the ground motions of DATA/EQ go
into that folder too, as a user's working folder holds them: the samples need them. Every file that a run writes
is compared: in a text file the lines that give the date or the processor times are left out, and in a binary
data file the processor times of its header. Exits with 1 when a file differs, is missing, or a run fails (in
either build), and lists them.
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

TIME_LINE = re.compile(rb"^(Report at |Total CPU time|Time of )")
# The processor times of the model header, which opens a binary data file: eight floats.
HEADER_TIMES = range(892, 892 + 8 * 4)


def written_files(folder, inputs):
    return {p.relative_to(folder) for p in folder.rglob("*") if p.is_file()} - inputs


def run(kvrun, source, scratch, base, keep, motions):
    if scratch.exists():
        shutil.rmtree(scratch)
    shutil.copytree(source, scratch)
    if motions and not (scratch / "EQ").exists():
        shutil.copytree(motions, scratch / "EQ")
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


def text_lines(data):
    return [line for line in data.split(b"\n") if not TIME_LINE.match(line)]


def differs(reference, candidate):
    """Why the candidate's file differs from the reference's, or None."""
    a, c = reference.read_bytes(), candidate.read_bytes()
    if a == c:
        return None
    if reference.suffix.upper() == ".BDF" and len(a) == len(c) and len(a) >= HEADER_TIMES.stop:
        wrong = [i for i in range(len(a)) if a[i] != c[i] and i not in HEADER_TIMES]
        return f"{len(wrong)} bytes differ, the first at {wrong[0]}" if wrong else None
    if text_lines(a) == text_lines(c):
        return None
    if len(a) != len(c):
        return f"{len(c)} bytes, not {len(a)}"
    wrong = [i for i in range(len(a)) if a[i] != c[i]]
    return f"{len(wrong)} bytes differ, the first at {wrong[0]}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", type=Path, help="the installed data, whose EQ folder the samples need")
    parser.add_argument("reference", type=Path)
    parser.add_argument("candidate", type=Path)
    parser.add_argument("projects", type=Path, nargs="+")
    args = parser.parse_args()

    motions = args.data / "EQ" if args.data else None
    faults = []
    with tempfile.TemporaryDirectory(prefix="same_results.") as work:
        work = Path(work)
        for number, project in enumerate(args.projects):
            source, base = project.resolve().parent, project.stem
            scratch = work / "run" / "project"
            kept = [work / side / str(number) for side in ("reference", "candidate")]
            codes = [run(kvrun, source, scratch, base, keep, motions)
                     for kvrun, keep in zip((args.reference, args.candidate), kept)]
            # A run that fails in both builds compares only what it wrote before it stopped.
            for side, code in zip(("reference", "candidate"), codes):
                if code != 0:
                    faults.append(f"{project}: the {side}'s run failed with exit code {code}")
            names = [written_files(keep, set()) for keep in kept]
            for name in sorted(names[0] | names[1]):
                if name not in names[0]:
                    faults.append(f"{project}: {name} only in the candidate's results")
                elif name not in names[1]:
                    faults.append(f"{project}: {name} missing")
                elif why := differs(*(keep / name for keep in kept)):
                    faults.append(f"{project}: {name}: {why}")
            print(f"{project}: {len(names[1])} files, exit code {codes[1]}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
