#!/usr/bin/env python3
"""Keeps the inputs of a fuzz target's corpus that cover the most edges, at most a given number.

    tools/fuzz/trim_corpus.py build-fuzz/bin/source_file_fuzzer tools/fuzz/corpus/source_file 50 FOUND...

Runs the target over the kept corpus and the folders FOUND (what a long run has found), then replaces the kept
corpus with the inputs that a greedy cover of their edges chooses, the smaller first among equals.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def read_control_file(path):
    """The inputs, and the edges that each covers, from libFuzzer's merge control file."""
    lines = open(path).read().splitlines()
    count = int(lines[0])
    inputs = lines[2:2 + count]
    edges = {}
    for line in lines[2 + count:]:
        parts = line.split()
        if parts and parts[0] == "COV":
            edges[int(parts[1])] = set(map(int, parts[2:]))
    return inputs, edges


def greedy_cover(inputs, edges, most):
    covered, chosen = set(), []
    while len(chosen) < most and edges:
        best = max(edges, key=lambda i: (len(edges[i] - covered), -os.path.getsize(inputs[i])))
        if not edges[best] - covered:
            break
        covered |= edges.pop(best)
        chosen.append(inputs[best])
    return chosen, len(covered)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    target, corpus, most, found = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    with tempfile.TemporaryDirectory() as scratch:
        control = os.path.join(scratch, "control")
        empty = os.path.join(scratch, "empty")
        os.mkdir(empty)
        subprocess.run([target, "-merge=1", "-use_counters=0", "-timeout=60", f"-merge_control_file={control}",
                        empty, corpus, *found], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env={**os.environ, "ASAN_OPTIONS": "detect_leaks=0"}, check=True)
        chosen, covered = greedy_cover(*read_control_file(control), most)
        kept = os.path.join(scratch, "kept")
        os.mkdir(kept)
        for path in chosen:
            shutil.copy(path, kept)
        shutil.rmtree(corpus)
        shutil.copytree(kept, corpus)
    print(f"{len(chosen)} inputs kept in {corpus}, covering {covered} edges")


if __name__ == "__main__":
    main()
