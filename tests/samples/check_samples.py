#!/usr/bin/env python3
"""Check the installed data: the sample projects and the synthetic ground motions.

  check_samples.py run --runner KVRUN --data DATA [--period SECONDS] SAMPLE
      Copies the sample and the ground motions into a folder of their own, as a user's working folder holds
      them, runs the sample through kvrun and fails on a failed module, on any warning or error, on a progress line
      in kvrun's output (which is no terminal), when a result file that its output instructions name is missing or
      holds no step (or mode), or when the first period in the report is not the one given (within 0.1 %).

  check_samples.py motions --generator GROUND_MOTION --data DATA
      Remakes the ground motions and compares them with the installed ones byte for byte, then checks what
      their heads promise: synthetic, 0.02 s, 30 s, a peak of about 0.3 g, and no drift.
"""

import argparse
import math
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

MOTIONS = ("ElCentro.NS", "ElCentro.EW", "ElCentro.UD")
MOTION_FOLDER = Path("EQ") / "ElCentro1940"
GRAVITY = 980.665  # cm/s2
# Messages of the modules ("\n37 Warning!! ...") and the report's marks ("Sturm Sequence Check: !! ...").
PROBLEM = re.compile(r"Warning!!|Error!!|!! (?!Output completed)")
# The step number that the analysis and the output show as they go, alone or with the kind of an extreme record.
PROGRESS = re.compile(r"\d+( maximum| minimum)?")


def problems_in(text, source):
    return [f"{source}: {line.strip()}" for line in text.splitlines() if PROBLEM.search(line)]


def result_files(project):
    """The files that the output instructions name, in the folder named after the project. The samples' instructions
    are output lines alone, each a file name and, behind a "/", what goes into it."""
    instructions = project.with_suffix(".OIF").read_text(encoding="latin-1").splitlines()
    names = [line.split("/")[0].strip() for line in instructions if line.strip()]
    return [project.parent / project.name / name for name in names]


def first_period(report):
    match = re.search(r"\nMode No\.,.*\n1, *[-+.\d]+, *([-+.\d]+)", report)
    return float(match[1]) if match else None


def run_sample(runner, data, name, timeout, period):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        for file in (data / "Sample").glob(f"{name}.*"):
            shutil.copy(file, folder)
        shutil.copytree(data / "EQ", folder, dirs_exist_ok=True)
        project = folder / name
        result = subprocess.run([runner, str(project)], stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, errors="replace", timeout=timeout)
        if result.returncode != 0:
            failures.append(f"kvrun ended with {result.returncode}")
        failures += problems_in(result.stdout + result.stderr, "kvrun")
        if any(PROGRESS.fullmatch(line) for line in result.stdout.splitlines()):
            failures.append("kvrun printed progress lines into a pipe")
        for suffix in (".TMF", ".TRF"):
            report = project.with_suffix(suffix)
            if report.exists():
                failures += problems_in(report.read_text(encoding="latin-1"), report.name)
            else:
                failures.append(f"{report.name} was not written")
        if period and project.with_suffix(".TRF").exists():
            found = first_period(project.with_suffix(".TRF").read_text(encoding="latin-1"))
            if found is None or not math.isclose(found, period, rel_tol=1e-3):
                failures.append(f"first period {found} s, not {period} s")
        for path in result_files(project):
            lines = path.read_text(encoding="latin-1").splitlines() if path.exists() else []
            if not any(re.match(r"(Mode )?\d+,", line) for line in lines):
                failures.append(f"{path.relative_to(folder)} is missing or holds no step or mode")
    return failures


def read_motion(path):
    """The head lines and the values of an input record file."""
    head, values = [], []
    for line in path.read_text(encoding="latin-1").splitlines():
        if values or re.match(r"\s*-?\.?\d", line):
            values += [float(cell) for cell in line.split()]
        else:
            head.append(line)
    return head, values


def end_state(values, interval):
    """Peak and final velocity and displacement, the acceleration taken linear between values."""
    velocity = displacement = peak_velocity = peak_displacement = 0.0
    for a0, a1 in zip(values, values[1:]):
        displacement += velocity * interval + (2 * a0 + a1) * interval ** 2 / 6
        velocity += (a0 + a1) * interval / 2
        peak_velocity = max(peak_velocity, abs(velocity))
        peak_displacement = max(peak_displacement, abs(displacement))
    return velocity, displacement, peak_velocity, peak_displacement


def check_motion(path):
    failures = []
    head, values = read_motion(path)
    text = "\n".join(head)
    if "SYNTHETIC" not in head[0] or "not a recorded earthquake" not in head[0]:
        failures.append("the first line does not say that the motion is synthetic")
    interval = re.search(r"time interval = ([\d.]+) sec", text)
    if not interval or float(interval[1]) != 0.02:
        failures.append("the time interval is not 0.02 s")
    if "unit: cm/sec2" not in head:
        failures.append("the head does not give cm/sec2")
    if len(values) != 1500:
        failures.append(f"{len(values)} values, not 1500 (30 s)")
    peak = max(map(abs, values)) / GRAVITY
    if not 0.2 <= peak <= 0.35:
        failures.append(f"peak {peak:.3f} g")
    stated = re.search(r"PA = ([\d.]+)", text)
    if not stated or not math.isclose(float(stated[1]), peak * GRAVITY, rel_tol=1e-4):
        failures.append("PA does not give the peak")
    velocity, displacement, peak_velocity, peak_displacement = end_state(values, 0.02)
    if abs(velocity) > 1e-3 * peak_velocity or abs(displacement) > 1e-3 * peak_displacement:
        failures.append(f"drifts: final velocity {velocity:.4g} cm/s, displacement {displacement:.4g} cm")
    return [f"{path.name}: {failure}" for failure in failures]


def check_motions(generator, data):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run([generator, folder], capture_output=True, text=True)
        if result.returncode != 0:
            return [f"{generator} ended with {result.returncode}: {result.stderr.strip()}"]
        for name in MOTIONS:
            installed = data / MOTION_FOLDER / name
            if (Path(folder) / name).read_bytes() != installed.read_bytes():
                failures.append(f"{name}: the generator no longer makes the installed file")
            failures += check_motion(installed)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    run = commands.add_parser("run")
    run.add_argument("--runner", required=True)
    run.add_argument("--data", required=True, type=Path)
    run.add_argument("--timeout", type=float, default=600)
    run.add_argument("--period", type=float, help="the first period that the report must give")
    run.add_argument("sample")
    motions = commands.add_parser("motions")
    motions.add_argument("--generator", required=True)
    motions.add_argument("--data", required=True, type=Path)
    args = parser.parse_args()

    if args.command == "run":
        failures = run_sample(args.runner, args.data, args.sample, args.timeout, args.period)
    else:
        failures = check_motions(args.generator, args.data)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
