#!/bin/sh
# The README's stippled photograph: Grace Hopper's portrait, a public-domain
# photograph that Debian ships in python3-matplotlib-data, as 60,000 dots
# drawn from its density, in the rectangle the portrait fills, and relaxed
# by 60 weighted Lloyd steps.
set -e
cd "$(dirname "$0")/.."
photograph=/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg
build/plenko --batch --seed 1 --density "$photograph" --fit-density --random 60000 --steps 60 \
  --stipples --dot-radius tone --png examples/stippled_photograph.png --size 1000
