#!/usr/bin/env python3
"""Run the examples of the reference documents.

  check_examples.py --runner KVRUN --data DATA --sources SOURCE.md [--outputs OUTPUT.md]

Every block fenced as ```kovra-source NAME in SOURCE.md is a whole source data file. Each is saved as NAME.DAT in a
folder of its own, beside a copy of the installed ground motions, and run through kvrun (KV1 and KV2).

Every block fenced as ```kovra-output NAME in OUTPUT.md is an output-instruction file for the source example NAME,
which is then run with it (KV1, KV2 and KV3). Each file that the block names must be written and hold a step, a
mode or an extreme.

An example fails when kvrun fails, when any module or report warns or reports an error, or when a file is missing.
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

BLOCK = re.compile(r"^```kovra-(source|output) +(\S+)\n(.*?)^```", re.MULTILINE | re.DOTALL)
# Messages of the modules ("\n37 Warning!! ...") and the report's marks ("Sturm Sequence Check: !! ...").
PROBLEM = re.compile(r"Warning!!|Error!!|!! (?!Output completed)")
SETTING = re.compile(r"Output step|Output component|Output in specific direction|Add extreme result|"
                     r"Output extreme result")
RESULT_ROW = re.compile(r"\s*((Mode\s*)?\d|Max,|Min,)")


def blocks(path, kind):
    found = [(name, text) for block_kind, name, text in BLOCK.findall(path.read_text(encoding="utf-8"))
             if block_kind == kind]
    if not found:
        sys.exit(f"{path}: no ```kovra-{kind} block")
    return found


def problems_in(text, where):
    return [f"{where}: {line.strip()}" for line in text.splitlines() if PROBLEM.search(line)]


def run_project(runner, data, folder, name, source, instructions=None):
    shutil.copytree(data / "EQ", folder, dirs_exist_ok=True)
    project = folder / name
    project.with_suffix(".DAT").write_text(source, encoding="latin-1")
    if instructions is not None:
        project.with_suffix(".OIF").write_text(instructions, encoding="latin-1")
    result = subprocess.run([runner, str(project)], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                            errors="replace", timeout=600)
    failures = [] if result.returncode == 0 else [f"kvrun ended with {result.returncode}"]
    failures += problems_in(result.stdout + result.stderr, "kvrun")
    for suffix in (".TOF", ".TMF", ".TRF"):
        report = project.with_suffix(suffix)
        if report.exists():
            failures += problems_in(report.read_text(encoding="latin-1"), report.name)
        elif suffix != ".TOF":
            failures.append(f"{report.name} was not written")
    return failures


def named_files(instructions):
    """The file of each output line: what stands before its "/"."""
    names = []
    for line in instructions.splitlines():
        line = line.split("/*")[0].strip()
        if not line or SETTING.search(line) or re.match(r"[A-Za-z]:|/", line):
            continue
        names.append(line.split("/")[0].strip())
    return names


def check_outputs(folder, instructions):
    failures = []
    for name in named_files(instructions):
        paths = list(folder.rglob(name))
        lines = paths[0].read_text(encoding="latin-1").splitlines() if paths else []
        if not any(RESULT_ROW.match(line) for line in lines):
            failures.append(f"{name} is missing or holds no step, mode or extreme")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--data", required=True, type=Path)
    parser.add_argument("--sources", required=True, type=Path)
    parser.add_argument("--outputs", type=Path)
    args = parser.parse_args()

    sources = dict(blocks(args.sources, "source"))
    failures = []
    for name, text in (blocks(args.outputs, "output") if args.outputs else sources.items()):
        with tempfile.TemporaryDirectory() as scratch:
            folder = Path(scratch)
            if args.outputs:
                if name not in sources:
                    failures.append(f"{name}: no source example of that name")
                    continue
                found = run_project(args.runner, args.data, folder, name, sources[name], text)
                found += check_outputs(folder, text)
            else:
                found = run_project(args.runner, args.data, folder, name, text)
        failures += [f"{name}: {failure}" for failure in found]
        print(f"{'FAIL' if found else 'ok  '} {name}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
