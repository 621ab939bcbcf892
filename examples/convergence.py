"""Relaxes 10^4 and 10^5 random generators with each method this build has,
and plots n*E and the convergence measure against time.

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
    """The history of one run, or None when this build lacks the method."""
    d = plenko.Diagram.random(n, seed=1)

    def progress(step, measures):
        return sum(d.history["seconds"]) < SECONDS

    try:
        d.minimise(tol=1e-5, method=method, max_steps=2000, progress=progress)
    except NotImplementedError as missing:
        print(f"{method}: {missing}", file=sys.stderr)
        return None
    return d.history


def main(out):
    figure, (energy, measure) = plt.subplots(1, 2, figsize=(11, 4.2))
    for n in SIZES:
        for method in METHODS:
            history = relax(n, method)
            if history is None:
                continue
            time = np.cumsum(history["seconds"])
            label = f"{method}, n = {n:,}"
            energy.plot(time, history["energy"], label=label)
            # The gradient where the diagram measures it, otherwise the
            # largest displacement of each step.
            column = "gradient" if "gradient" in history else "largest_displacement"
            measure.plot(time[1:], history[column][1:], label=label)
            measure.set_ylabel(column.replace("_", " ") + " (mean spacings)")
    energy.set_xlabel("seconds")
    energy.set_ylabel("n·E")
    energy.axhline(5 / (18 * np.sqrt(3)), color="grey", lw=0.8, ls=":")
    measure.set_xlabel("seconds")
    measure.set_yscale("log")
    for axes in (energy, measure):
        axes.set_xscale("log")
        axes.legend()
    figure.tight_layout()
    figure.savefig(out, dpi=100)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "convergence.png")
