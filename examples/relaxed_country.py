"""Relaxes 2,000 generators in a country's outline from Natural Earth's
public-domain countries, which Debian ships with python3-geopandas, islands
and all, by the quasi-Newton method, and saves the PNG Plenko draws of it
and the SVG beside it.

    PYTHONPATH=build/python /usr/bin/python3 examples/relaxed_country.py [Italy] [out.png]
"""

import sys

import geopandas

import plenko

GENERATORS = 2_000


def country(name):
    world = geopandas.read_file(geopandas.datasets.get_path("naturalearth_lowres"))
    chosen = world[world.name == name]
    if chosen.empty:
        sys.exit(f"no country named {name!r} in naturalearth_lowres")
    return chosen.geometry


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "Italy"
    out = sys.argv[2] if len(sys.argv) > 2 else f"{name.lower()}.png"
    d = plenko.Diagram.random(GENERATORS, seed=1, domain=country(name))
    r = d.minimise(tol=1e-4, method="quasi-newton", max_steps=2000)
    print(f"{name}: {len(d)} generators, {r.steps} steps, n·E {d.energy:.6f}, "
          f"gradient {r.gradient:.2g} spacings, converged {r.converged}")
    d.png(out, size=1024)
    d.svg(out.rsplit(".", 1)[0] + ".svg", size=1024)


if __name__ == "__main__":
    main()
