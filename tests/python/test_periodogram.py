"""Blue-noise measures of the generators: the spectrum, the radial
distribution function and the normalised minimum distance."""

import math

import numpy as np
import pytest

import plenko

HEXAGONS = math.sqrt(3) / 2  # the period in which an even lattice is regular


def test_a_hexagonal_lattice_peaks_at_the_principal_frequency_and_keeps_its_spacing():
    d = plenko.Diagram.hexagonal(20, domain="periodic", height=HEXAGONS)
    s = d.spectrum()
    p = s["periodogram"]
    assert p.shape == (len(s["ky"]), len(s["kx"]))
    middle = (p.shape[0] // 2, p.shape[1] // 2)
    assert s["kx"][middle[1]] == 0 and s["ky"][middle[0]] == 0
    assert math.isnan(p[middle])
    assert np.allclose(p, p[::-1, ::-1], equal_nan=True)
    # Its first Bragg peaks, P = n, lie on the ring of the principal frequency.
    assert np.nanmax(p) == pytest.approx(400, rel=1e-3)
    assert abs(s["peak_frequency"] - s["principal_frequency"]) <= s["ring_width"] / 2
    assert s["low_frequency_power"] < 1e-6
    assert d.min_distance() == pytest.approx(1, abs=1e-5)


def test_white_noise_has_power_one_and_pairs_at_every_distance():
    d = plenko.Diagram(np.random.default_rng(3).random((3000, 2)), domain="periodic", height=1)
    s = d.spectrum(reach=2, ring_width=2)
    assert np.all(np.diff(s["frequency"]) == 2)
    assert np.average(s["power"], weights=s["vectors"]) == pytest.approx(1, abs=0.02)
    assert s["reach"] == pytest.approx(2 * s["principal_frequency"], abs=1)
    r = d.rdf(bins=30)
    assert r["g"].shape == r["radius"].shape == (30,)
    assert r["radius"][-1] == pytest.approx(3 * r["spacing"] * 59 / 60)
    assert r["g"].mean() == pytest.approx(1, abs=0.05)
    assert d.min_distance() < 0.1


def test_fewer_than_two_generators_have_no_spectrum_and_bad_settings_are_refused():
    one = plenko.Diagram(np.array([[0.5, 0.5]]))
    s = one.spectrum()
    assert s["power"].size == 0 and s["periodogram"].size == 0 and math.isnan(s["peak"])
    assert math.isnan(one.min_distance())
    d = plenko.Diagram.random(50, seed=2)
    for call in (lambda: d.spectrum(reach=0), lambda: d.spectrum(ring_width=-1),
                 lambda: d.spectrum(reach=math.inf), lambda: d.rdf(bins=0),
                 lambda: d.rdf(reach=math.nan)):
        with pytest.raises(ValueError, match="must be a positive number|at least one bin"):
            call()
