#!/usr/bin/env python3
"""Exact response of a linear oscillator to a ground acceleration record.

Solves m u'' + c u' + k u = -m ag(t) for the displacement u relative to the ground, with ag linear between the
points of the record (Nigam and Jennings' recurrence, exact for such a record). The record file is one of the
verification models' ground motions: a few heading lines, then one acceleration per line.

With --series-spring kd the damping c is a Maxwell unit instead, a dashpot in series with a spring kd whose force F
obeys F' = kd (u' - F/c); the state (u, u', F) then advances by the exponential of its system matrix, augmented by
the record's value and slope, which is just as exact.

    linear_oscillator.py --mass 101.97 --damping 140 --stiffness 20088.9 --record ground_x.txt \\
        --interval 0.01 --substeps 5 --steps 1000 2000 --every 5

prints, for each step asked for, u, u', the absolute acceleration and the damping force, and then the largest of
each among the steps that are multiples of --every (the output steps of a run).
"""

import argparse
import math


def read_record(path):
    values = []
    for line in open(path, encoding="latin-1"):
        try:
            values.append(float(line))
        except ValueError:
            pass
    return values


def respond(mass, damping, stiffness, record, interval, substeps):
    """[(u, u', absolute acceleration)] at every substep, starting at rest."""
    w = math.sqrt(stiffness / mass)
    z = damping / (2 * mass * w)
    if z >= 1:
        raise ValueError("the recurrence holds for an underdamped oscillator only")
    r = math.sqrt(1 - z * z)
    wd = w * r
    h = interval / substeps
    e, s, co = math.exp(-z * w * h), math.sin(wd * h), math.cos(wd * h)
    a11, a12 = e * (z / r * s + co), e / wd * s
    a21, a22 = -w / r * e * s, e * (co - z / r * s)
    t1, t2 = (2 * z * z - 1) / (w * w * h), 2 * z / (w ** 3 * h)
    b11 = e * ((t1 + z / w) * s / wd + (t2 + 1 / (w * w)) * co) - t2
    b12 = -e * (t1 * s / wd + t2 * co) - 1 / (w * w) + t2
    b21 = e * ((t1 + z / w) * (co - z / r * s) - (t2 + 1 / (w * w)) * (wd * s + z * w * co)) + 1 / (w * w * h)
    b22 = -e * (t1 * (co - z / r * s) - t2 * (wd * s + z * w * co)) - 1 / (w * w * h)
    u = v = 0.0
    states = [(0.0, 0.0, 0.0, 0.0)]
    for first, second in zip(record, record[1:]):
        for j in range(substeps):
            g0 = first + (second - first) * j / substeps
            g1 = first + (second - first) * (j + 1) / substeps
            u, v = a11 * u + a12 * v + b11 * g0 + b12 * g1, a21 * u + a22 * v + b21 * g0 + b22 * g1
            states.append((u, v, -(damping * v + stiffness * u) / mass, damping * v))
    return states


def exponential(matrix, factor):
    """exp(factor·matrix) by scaling, a Taylor series and squaring."""
    n = len(matrix)
    norm = factor * max(sum(abs(x) for x in row) for row in matrix)
    halvings = max(0, math.ceil(math.log2(norm)) + 4) if norm > 0 else 0
    scaled = [[x * factor / 2 ** halvings for x in row] for row in matrix]
    result = [[float(i == j) for j in range(n)] for i in range(n)]
    term = [row[:] for row in result]
    for k in range(1, 30):
        term = [[sum(term[i][l] * scaled[l][j] for l in range(n)) / k for j in range(n)] for i in range(n)]
        result = [[result[i][j] + term[i][j] for j in range(n)] for i in range(n)]
    for _ in range(halvings):
        result = [[sum(result[i][l] * result[l][j] for l in range(n)) for j in range(n)] for i in range(n)]
    return result


def respond_with_maxwell_unit(mass, damping, spring_stiffness, stiffness, record, interval, substeps):
    """[(u, u', absolute acceleration, Maxwell force)] at every substep, starting at rest."""
    # (u, u', F, ag, ag'), ag' being constant over a record interval.
    system = [[0, 1, 0, 0, 0], [-stiffness / mass, 0, -1 / mass, -1, 0],
              [0, spring_stiffness, -spring_stiffness / damping, 0, 0], [0, 0, 0, 0, 1], [0, 0, 0, 0, 0]]
    step = exponential(system, interval / substeps)
    state = [0.0] * 5
    states = [(0.0, 0.0, 0.0, 0.0)]
    for first, second in zip(record, record[1:]):
        slope = (second - first) / interval
        for j in range(substeps):
            state[3:] = first + slope * interval * j / substeps, slope
            state = [sum(step[i][l] * state[l] for l in range(5)) for i in range(5)]
            u, v, force = state[:3]
            states.append((u, v, -(stiffness * u + force) / mass, force))
    return states


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("mass", "damping", "stiffness", "interval"):
        parser.add_argument(f"--{name}", type=float, required=True)
    parser.add_argument("--series-spring", type=float, metavar="KD", help="make the damping a Maxwell unit")
    parser.add_argument("--record", required=True)
    parser.add_argument("--substeps", type=int, default=1, help="computation steps per record interval")
    parser.add_argument("--steps", type=int, nargs="*", default=[])
    parser.add_argument("--every", type=int, default=1, help="output step interval")
    args = parser.parse_args()
    record = read_record(args.record)
    if args.series_spring:
        states = respond_with_maxwell_unit(args.mass, args.damping, args.series_spring, args.stiffness, record,
                                           args.interval, args.substeps)
    else:
        states = respond(args.mass, args.damping, args.stiffness, record, args.interval, args.substeps)
    for step in args.steps:
        print(step, *(f"{value:.7g}" for value in states[step]))
    for index, name in enumerate(("u", "u'", "absolute acceleration", "damping force")):
        step = max(range(0, len(states), args.every), key=lambda i: abs(states[i][index]))
        print(f"peak {name}: {states[step][index]:.7g} at step {step}")


if __name__ == "__main__":
    main()
