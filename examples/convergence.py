"""Relaxes 10^4 and 10^5 random generators with Lloyd's method and with the
quasi-Newton minimiser, and plots n*E and the gradient against time.

    PYTHONPATH=build/python /usr/bin/python3 examples/convergence.py [out.png]
"""

import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

import plenko

SIZES = (10_000, 100_000)
METHODS = ("lloyd", "quasi-newton")
SECONDS = 30  # per run, at the most


def relax(n, method):
    """The history of one run, cut off after SECONDS."""
    d = plenko.Diagram.random(n, seed=1)

    def progress(step, measures):
        return sum(d.history["seconds"]) < SECONDS

    d.minimise(tol=1e-5, method=method, max_steps=2000, progress=progress)
    return d.history


def main(out):
    figure, (energy, measure) = plt.subplots(1, 2, figsize=(11, 4.2))
    for n in SIZES:
        for method in METHODS:
            history = relax(n, method)
            time = np.cumsum(history["seconds"])
            label = f"{method}, n = {n:,}"
            energy.plot(time, history["energy"], label=label)
            measure.plot(time[1:], history["gradient"][1:], label=label)
    energy.set_xlabel("seconds")
    energy.set_ylabel("n·E")
    energy.axhline(5 / (18 * np.sqrt(3)), color="grey", lw=0.8, ls=":")
    measure.set_xlabel("seconds")
    measure.set_ylabel("gradient (mean spacings)")
    measure.set_yscale("log")
    for axes in (energy, measure):
        axes.set_xscale("log")
        axes.legend()
    figure.tight_layout()
    figure.savefig(out, dpi=100)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "convergence.png")
