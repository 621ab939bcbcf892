"""The Python module against the batch mode, in one run:

    PYTHONPATH=build/python /usr/bin/python3 bench/python_module.py [--large]

lloyd_step: a Lloyd step called from Python (wall time around d.lloyd(),
measures and history included) over the batch mode's own time for the same
step of the same seed (its log's seconds, which include the same measures).
points: reading d.points over one Lloyd step, both from Python.
memory: the peak resident memory a diagram and a step add, per generator,
over the batch mode's for the same run.
At 10^6 generators (10^7 for points with --large)."""

import argparse
import os
import resource
import subprocess
import time
from pathlib import Path

import plenko

checkout = Path(__file__).resolve().parent.parent
STEPS = 3


def batch(executable, n, steps):
    """Seconds of each logged step, and the peak resident memory in bytes."""
    run = subprocess.Popen([executable, "--batch", "--seed", "1", "--random", str(n),
                            "--steps", str(steps), "--log", "-"], stdout=subprocess.PIPE,
                           text=True)
    log = run.stdout.read().splitlines()[2:]
    _, status, usage = os.wait4(run.pid, 0)
    assert status == 0
    return [float(line.rsplit(",", 1)[1]) for line in log], usage.ru_maxrss * 1024


def peak():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024


def python_steps(n, steps):
    d = plenko.Diagram.random(n, seed=1)
    seconds = []
    for _ in range(steps):
        start = time.perf_counter()
        d.lloyd()
        seconds.append(time.perf_counter() - start)
    return d, seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--n", type=int, default=1_000_000)
    parser.add_argument("--large", action="store_true", help="points at 10^7 generators")
    parser.add_argument("--plenko", default=str(checkout / "build" / "app" / "plenko"))
    args = parser.parse_args()

    before = peak()
    d, ours = python_steps(args.n, STEPS)
    added = peak() - before
    del d
    theirs, batch_peak = batch(args.plenko, args.n, STEPS)
    _, small_peak = batch(args.plenko, 20, 1)
    print(f"n = {args.n}")
    print(f"lloyd_step  python {min(ours):.4f} s  batch {min(theirs):.4f} s  "
          f"x_batch {min(ours) / min(theirs):.3f}")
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
