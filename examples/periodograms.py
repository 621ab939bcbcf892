"""Relaxes one random start on the torus by Lloyd's method, to a gradient of
1e-4, and by the capacity-constrained method, to 1e-2 as blue noise is
relaxed, and draws their periodograms above their radial power spectra.
Prints each one's peak, its power below half the principal frequency and
the normalised minimum distance.

    PYTHONPATH=build/python /usr/bin/python3 examples/periodograms.py [n] [out.png]
"""

import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

import plenko

RUNS = (("Lloyd", "lloyd", 1e-4), ("capacity-constrained", "capacity", 1e-2))


def relaxed(n, method, tol):
    d = plenko.Diagram.random(n, seed=1, domain="periodic", height=1)
    start = time.perf_counter()
    r = d.minimise(tol=tol, method=method, max_steps=20000)
    return d, r, time.perf_counter() - start


def main(n, out):
    figure, axes = plt.subplots(2, len(RUNS), figsize=(10, 9.4),
                                gridspec_kw={"height_ratios": [1, 0.8]})
    for column, (name, method, tol) in enumerate(RUNS):
        d, r, seconds = relaxed(n, method, tol)
        s = d.spectrum()
        least = d.min_distance()
        f = s["principal_frequency"]
        print(f"{name}: n = {n}, {r.steps} steps in {seconds:.1f} s (converged: {r.converged}); "
              f"peak {s['peak']:.3f} at {s['peak_frequency'] / f:.3f} principal frequencies, "
              f"power below half the principal frequency {s['low_frequency_power']:.4f}, "
              f"normalised minimum distance {least:.3f}")
        picture, curve = axes[0, column], axes[1, column]
        extent = [s["kx"][0] / f, s["kx"][-1] / f, s["ky"][0] / f, s["ky"][-1] / f]
        p = s["periodogram"]
        picture.imshow(p / (1 + p), cmap="gray", vmin=0, vmax=1, origin="lower", extent=extent)
        picture.set_title(f"{name}, n = {n:,}")
        picture.set_xlabel("kx / principal frequency")
        picture.set_ylabel("ky / principal frequency")
        curve.plot(s["frequency"] / f, s["power"], color="black", lw=1)
        curve.axhline(1, color="grey", lw=0.8, ls=":")
        curve.axvline(1, color="grey", lw=0.8, ls=":")
        curve.set_ylim(0, 4)
        curve.set_xlabel("frequency / principal frequency")
        curve.set_ylabel("radial power (white noise 1)")
        curve.text(0.97, 0.95,
                   f"peak {s['peak']:.2f}\nbelow f/2: {s['low_frequency_power']:.3f}\n"
                   f"min. distance {least:.3f}",
                   transform=curve.transAxes, ha="right", va="top")
    figure.tight_layout()
    figure.savefig(out, dpi=90)


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 10_000,
         sys.argv[2] if len(sys.argv) > 2 else "periodograms.png")
