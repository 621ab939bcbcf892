"""A whole stippling in batch mode against the steps it is made of, in one run:

    /usr/bin/python3 bench/stipple_run.py [--dots N] [--steps K] [--side PIXELS]

Makes a PIXELS x PIXELS greyscale picture of Grace Hopper's portrait (the
public-domain photograph Debian ships with matplotlib), then times one batch
run that draws N dots from its density, relaxes them by K weighted Lloyd
steps, orders them for a pen plotter and writes the SVG. Its wall time is
set against K unweighted Lloyd steps of as many random generators, as the
batch mode's own log times them. The SVG's comment gives the pen's travel
against the Hilbert order's."""

import argparse
import csv
import io
import re
import subprocess
import tempfile
import time
from pathlib import Path

from PIL import Image

checkout = Path(__file__).resolve().parent.parent
plenko = checkout / "build" / "plenko"
photograph = Path("/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg")


def batch(*arguments):
    return subprocess.run([str(plenko), "--batch", "--seed", "1", *arguments],
                          capture_output=True, text=True, check=True)


def step_seconds(log_text):
    return sum(float(row["seconds"]) for row in csv.DictReader(io.StringIO(log_text))
               if row["step"] != "0")


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--dots", type=int, default=100_000)
    options.add_argument("--steps", type=int, default=50)
    options.add_argument("--side", type=int, default=2048)
    o = options.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        picture = Path(folder) / "portrait.png"
        portrait = Image.open(photograph).convert("L")
        portrait.resize((o.side, o.side), Image.BICUBIC).save(picture)
        svg = Path(folder) / "stipples.svg"
        since = time.monotonic()
        weighted = batch("--density", str(picture), "--random", str(o.dots), "--steps",
                         str(o.steps), "--stipples", "--dot-radius", "tone", "--svg", str(svg),
                         "--log", "-")
        whole_run = time.monotonic() - since
        comment = re.search(r"<!-- (.*?) -->", svg.read_text()).group(1)
        uniform = step_seconds(batch("--random", str(o.dots), "--steps", str(o.steps),
                                     "--log", "-").stdout)
    weighted_steps = step_seconds(weighted.stdout)
    print(f"{o.dots} dots, {o.steps} steps, picture {o.side} x {o.side}")
    print(f"whole weighted run (seeding, steps, order, SVG): {whole_run:.2f} s")
    print(f"  its {o.steps} weighted steps:                  {weighted_steps:.2f} s")
    print(f"{o.steps} unweighted steps:                        {uniform:.2f} s")
    print(f"whole run / unweighted steps: {whole_run / uniform:.2f}")
    print(f"weighted steps / unweighted steps: {weighted_steps / uniform:.2f}")
    print(f"SVG: {comment}")


if __name__ == "__main__":
    main()
