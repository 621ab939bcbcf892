#!/bin/sh
# The README's stippled photograph: Grace Hopper's portrait, a public-domain
# photograph that Debian ships in python3-matplotlib-data, as 60,000 dots
# drawn from its density, in the rectangle the portrait fills, and relaxed
# by 60 weighted Lloyd steps. With `equal`, relaxed instead by cells of
# equal mass, whose dots go as rho itself: gamma 1 puts them in proportion
# to the picture's darkness, as gamma 2 does for Lloyd's, whose dots go as
# the square root of rho.
set -e
cd "$(dirname "$0")/.."
photograph=/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg
if [ "$1" = equal ]; then
  build/plenko --batch --seed 1 --density "$photograph" --gamma 1 --fit-density --random 60000 \
    --method capacity --until 1e-2 --max-steps 60 \
    --stipples --dot-radius tone --png examples/stippled_photograph_equal.png --size 1000
else
  build/plenko --batch --seed 1 --density "$photograph" --fit-density --random 60000 --steps 60 \
    --stipples --dot-radius tone --png examples/stippled_photograph.png --size 1000
fi
