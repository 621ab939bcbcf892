"""The Python module against the batch mode, in one run:

    PYTHONPATH=build/python /usr/bin/python3 bench/python_module.py [--large]

lloyd_step: a Lloyd step called from Python (wall time around d.lloyd(),
measures and history included) over the batch mode's own time for the same
step of the same seed (its log's seconds, which include the same measures);
x_own, the same wall time over the step's own time in d.history, which the
batch mode's log times alike: what the call from Python adds, whatever else
the machine runs meanwhile.
points: reading d.points over one Lloyd step, both from Python.
memory: the peak resident memory a diagram and a step add, per generator,
over the batch mode's for the same run.
At 10^6 generators (10^7 for points with --large)."""

import argparse
import csv
import io
import resource
import subprocess
import sys
import time
from pathlib import Path

import numpy  # loaded before the memory is measured: reading any array loads it
import plenko

checkout = Path(__file__).resolve().parent.parent
STEPS = 3
ROUNDS = 3


# A process's peak resident memory starts from its parent's at the fork, and
# this script's parent is large: a bare interpreter starts the batch mode and
# tells its peak.
SPAWN = """import os, sys
pid = os.posix_spawn(sys.argv[1], sys.argv[1:], os.environ)
_, status, usage = os.wait4(pid, 0)
print(usage.ru_maxrss, file=sys.stderr)
sys.exit(os.waitstatus_to_exitcode(status))"""


def batch(executable, n, steps):
    """Seconds of each logged step, and the peak resident memory in bytes."""
    run = subprocess.run([sys.executable, "-S", "-c", SPAWN, executable, "--batch", "--seed", "1",
                          "--random", str(n), "--steps", str(steps), "--log", "-"],
                         capture_output=True, text=True, check=True)
    log = csv.DictReader(io.StringIO(run.stdout))
    seconds = [float(row["seconds"]) for row in log if row["step"] != "0"]
    return seconds, int(run.stderr.split()[-1]) * 1024


def peak():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024


def python_steps(n, steps):
    d = plenko.Diagram.random(n, seed=1)
    seconds = []
    for _ in range(steps):
        start = time.perf_counter()
        d.lloyd()
        seconds.append(time.perf_counter() - start)
    return d, seconds, list(d.history["seconds"][1:])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--n", type=int, default=1_000_000)
    parser.add_argument("--large", action="store_true", help="points at 10^7 generators")
    parser.add_argument("--plenko", default=str(checkout / "build" / "plenko"))
    args = parser.parse_args()

    # Rounds of both, taking the fastest step of each, so that a spell of
    # other work on the machine slows neither alone.
    before = peak()
    ours, own, theirs = [], [], []
    for _ in range(ROUNDS):
        d, wall, timed = python_steps(args.n, STEPS)
        ours += wall
        own += timed
        del d
        seconds, batch_peak = batch(args.plenko, args.n, STEPS)
        theirs += seconds
    added = peak() - before
    _, small_peak = batch(args.plenko, 20, 1)
    print(f"n = {args.n}")
    print(f"lloyd_step  python {min(ours):.4f} s  batch {min(theirs):.4f} s  "
          f"x_batch {min(ours) / min(theirs):.3f}  "
          f"x_own {sum(ours) / sum(own):.4f}")
    print(f"memory      python {added / args.n:.1f} B/generator  "
          f"batch {(batch_peak - small_peak) / args.n:.1f} B/generator  "
          f"x_batch {added / (batch_peak - small_peak):.3f}")

    n = 10_000_000 if args.large else args.n
    d = plenko.Diagram.random(n, seed=1)
    reads = []
    for _ in range(3):
        start = time.perf_counter()
        d.points
        reads.append(time.perf_counter() - start)
    start = time.perf_counter()
    d.lloyd()
    step = time.perf_counter() - start
    print(f"points      n = {n}  {min(reads):.4f} s  step {step:.4f} s  "
          f"x_step {min(reads) / step:.4f}")


if __name__ == "__main__":
    main()
