"""The module over real triangulations: creation, reading, files, and the
same run as the batch mode's."""

import math
import os
import re
import struct
import subprocess
import warnings
import xml.etree.ElementTree
import zlib

import numpy as np
import pytest

import plenko


def shoelace(corners, starts):
    x, y = corners[:, 0], corners[:, 1]
    areas = []
    for a, b in zip(starts[:-1], starts[1:]):
        cx, cy = x[a:b], y[a:b]
        areas.append(0.5 * np.sum(cx * np.roll(cy, -1) - np.roll(cx, -1) * cy))
    return np.array(areas)


def rows(points):
    """The points as a set of exact coordinate pairs, whatever their order."""
    return sorted(map(tuple, points.tolist()))


HEXAGONS = math.sqrt(3) / 2  # the period in which an even lattice is regular
TORUS = {"domain": "periodic", "height": 0.7}


def test_from_an_array_keeps_every_point_exactly():
    given = np.random.default_rng(5).random((500, 2)).astype(np.float32)
    d = plenko.Diagram(given)
    assert d.points.shape == (500, 2) and d.points.dtype == np.float64
    assert rows(d.points) == rows(given.astype(np.float64))
    assert len(d) == 500 and d.iterations == 0 and d.is_valid()
    assert d.centroids.shape == (500, 2)
    assert 0 < d.energy < 1


def test_repeated_points_merge_and_say_so(tmp_path):
    given = np.array([[0.1, 0.2], [0.5, 0.5], [0.1, 0.2], [0.7, 0.3], [0.5, 0.5]])
    with pytest.warns(UserWarning, match="^2 repeated points merged$"):
        d = plenko.Diagram(given)
    assert len(d) == 3
    np.savetxt(tmp_path / "repeats.csv", given)
    with pytest.warns(UserWarning, match="^2 repeated points merged$"):
        assert len(plenko.load(str(tmp_path / "repeats.csv"))) == 3


@pytest.mark.parametrize("make, count", [
    (lambda: plenko.Diagram.random(300, seed=11), 300),
    (lambda: plenko.Diagram.grid(30), 25),
    (lambda: plenko.Diagram.hexagonal(10), 100),
    (lambda: plenko.Diagram.hexagonal(1), 1),
])
def test_each_seeding_fills_the_square(make, count):
    d = make()
    assert len(d) == count and d.is_valid()
    assert np.all((d.points >= 0) & (d.points <= 1))


def test_a_seed_repeats_its_generators_and_another_does_not():
    a, b = plenko.Diagram.random(200, seed=3), plenko.Diagram.random(200, seed=3)
    assert np.array_equal(a.points, b.points) and a.seed == 3
    assert rows(plenko.Diagram.random(200, seed=4).points) != rows(a.points)
    assert plenko.Diagram.random(200).seed is None


@pytest.mark.parametrize("array, domain, reason", [
    (np.zeros(4), {}, r"\(n, 2\) array, not one of shape \(4,\)"),
    (np.zeros((3, 3)), {}, r"shape \(3, 3\)"),
    (np.array([[0.5, 0.5], [np.nan, 0.2]]), {}, r"point 1 \(nan, 0.2\) is not finite"),
    (np.array([[0.5, np.inf]]), TORUS, r"point 0 .* is not finite"),
    (np.array([[0.5, 0.5], [0.1, 0.1], [1.5, 0.25]]), {}, r"point 2 \(1.5, 0.25\) lies outside"),
    (np.array([[-0.001, 0.5]]), {}, r"point 0 .* lies outside the unit square"),
    # the period holds its near sides, not its far ones
    (np.array([[0.0, 0.0], [1.0, 0.5]]), TORUS,
     r"point 1 \(1.0, 0.5\) lies outside the period rectangle \[0,1\) x \[0,0.7\)"),
    (np.array([[0.5, 0.75]]), TORUS, r"point 0 .* lies outside the period rectangle"),
    (np.array([[0.5, -1e-3]]), TORUS, r"point 0 .* lies outside the period rectangle"),
])
def test_bad_arrays_say_why(array, domain, reason):
    with pytest.raises(ValueError, match=reason):
        plenko.Diagram(array, **domain)


# Converted, complex numbers would lose their imaginary parts with only
# numpy's warning, which a warning filter may hide.
@pytest.mark.parametrize("call, reason", [
    (lambda: plenko.Diagram(np.array([[0.5 + 0.1j, 0.5], [0.2, 0.3], [0.7, 0.1]])),
     "points must be real numbers, not complex128"),
    (lambda: plenko.Diagram([["0.5", "0.5"]]), "points must be real numbers, not <U3"),
    (lambda: plenko.Diagram(None), "points must be real numbers, not object"),
    (lambda: plenko.Diagram.random(10, density=np.full((4, 4), 0.5 + 0j)),
     "density must be real numbers, not complex128"),
])
def test_arrays_of_other_than_real_numbers_are_refused(call, reason):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(TypeError, match=reason):
            call()


def test_arrays_may_be_lists_and_integers():
    d = plenko.Diagram([[0, 0], [1, 0], [0, 1], [1, 1]])
    assert rows(d.points) == [(0, 0), (0, 1), (1, 0), (1, 1)]
    e = plenko.Diagram.random(100, seed=1, density=np.zeros((2, 2), dtype=np.uint8))
    assert rows(e.points) == rows(plenko.Diagram.random(100, seed=1, density=np.zeros((2, 2))).points)


@pytest.mark.parametrize("call, error, reason", [
    (lambda: plenko.Diagram.random(10, domain="circle"), ValueError, "domain must be"),
    (lambda: plenko.Diagram.random(10, height=2), ValueError, "height applies"),
    (lambda: plenko.Diagram.random(10, domain="periodic", height=9), ValueError, "between"),
    (lambda: plenko.load("points.csv", height=2), ValueError, "height needs domain"),
    (lambda: plenko.Diagram.random(10, domain="rectangle"), ValueError,
     "needs a height, or a density"),
    (lambda: plenko.Diagram.random(10, domain="rectangle", height=0.2), ValueError, "between"),
    (lambda: plenko.Diagram([[0.5, 0.6]], domain="rectangle", height=0.5), ValueError,
     r"outside the rectangle \[0,1\] x \[0,0.5\]"),
    (lambda: plenko.Diagram.random(10, density=np.ones((4, 4, 3))), ValueError, "2-D array"),
    (lambda: plenko.Diagram.random(10, density=np.zeros((0, 3))), ValueError, "one row"),
    (lambda: plenko.Diagram.random(10, density=np.array([[0.5, 255.0]])), ValueError,
     r"luminance and must lie in \[0, 1\]"),
    (lambda: plenko.Diagram.random(10, density=np.array([[0.5, np.nan]])), ValueError, "lie in"),
    (lambda: plenko.Diagram.random(10, density="dark.png"), plenko.FileError,
     "dark.png: cannot be read"),
    (lambda: plenko.Diagram.random(10, gamma=2), ValueError, "gamma applies to a density"),
    (lambda: plenko.Diagram.random(10, density=np.ones((2, 2)), gamma=0), ValueError,
     "gamma must"),
    (lambda: plenko.Diagram.random(10).minimise(method="newton"), ValueError, "method must"),
    (lambda: plenko.Diagram.random(10).minimise(stop="energy"), ValueError, "stop must"),
    (lambda: plenko.Diagram.random(10).minimise(method="overrelaxed", omega=2), ValueError,
     "omega"),
    (lambda: plenko.Diagram.random(10).minimise(tol=0), ValueError, "tol"),
    # a parameter of a method that does not run would change nothing
    (lambda: plenko.Diagram.random(10).minimise(omega=1.5), ValueError,
     'omega applies to method="overrelaxed"'),
    (lambda: plenko.Diagram.random(10).minimise(method="quasi-newton", omega=1.5), ValueError,
     "omega applies"),
    (lambda: plenko.Diagram.random(10).minimise(method="lloyd", memory=3), ValueError,
     'memory applies to method="quasi-newton"'),
    (lambda: plenko.Diagram.random(10).minimise(method="overrelaxed", memory=3), ValueError,
     "memory applies"),
])
def test_run_arguments_are_checked_before_any_work(call, error, reason):
    with pytest.raises(error, match=reason):
        call()


def batch(folder, arguments):
    return subprocess.run([os.environ["PLENKO_EXECUTABLE"], "--batch", *arguments], cwd=folder,
                          capture_output=True, text=True, check=True).stdout


@pytest.mark.parametrize("domain", [{}, {"domain": "periodic", "height": HEXAGONS},
                                    {"domain": "rectangle", "height": 0.5}])
def test_a_step_is_the_batch_modes_step(tmp_path, domain):
    asked = [f"--{name}={value}" for name, value in domain.items()]
    log = batch(tmp_path, [*asked, "--seed", "7", "--random", "2000", "--steps", "2", "--log", "-",
                           "--save", "after.csv"]).splitlines()
    d = plenko.Diagram.random(2000, seed=7, **domain)
    d.lloyd(2)
    h = d.history
    for row in (0, 1, 2):
        ours = "%d,%d,%.9g,%.6g,%.6g" % (h["step"][row], h["n"][row], h["energy"][row],
                                          h["largest_displacement"][row],
                                          h["mean_displacement"][row])
        fields = log[row + 1].split(",")
        assert ",".join(fields[:5]) == ours
        assert fields[6] == "%.6g" % h["gradient"][row]
    saved = np.loadtxt(tmp_path / "after.csv", delimiter=",", dtype=np.float32)
    assert np.array_equal(saved.astype(np.float64), d.points)


@pytest.mark.parametrize("make, area", [
    (lambda: plenko.Diagram.random(3000, seed=1), 1),
    (lambda: plenko.Diagram.grid(400), 1),  # four generators to every circle
    (lambda: plenko.Diagram(np.array([[0.1, 0.2], [0.8, 0.3], [0.4, 0.9]])), 1),
    (lambda: plenko.Diagram(np.array([[0.1, 0.1], [0.5, 0.5], [0.9, 0.9]])), 1),  # on one line
    # whole cells on the torus, those across a side reaching beyond it
    (lambda: plenko.Diagram.random(3000, seed=1, **TORUS), 0.7),
    (lambda: plenko.Diagram.grid(400, domain="periodic", height=2), 2),
    # the rectangle's cells, cut by its sides as the square's are
    (lambda: plenko.Diagram.random(3000, seed=1, domain="rectangle", height=0.5), 0.5),
    (lambda: plenko.Diagram.grid(400, domain="rectangle", height=2.5), 2.5),
    (lambda: plenko.Diagram.hexagonal(20, domain="rectangle", height=4), 4),
    (lambda: plenko.Diagram(np.array([[0.0, 0.0], [0.1, 0.1], [0.9, 0.65], [0.5, 0.3]]),
                            **TORUS), 0.7),
])
def test_cells_tile_the_domain(make, area):
    d = make()
    corners, starts = d.cells()
    assert starts[0] == 0 and starts[-1] == len(corners) and len(starts) == len(d) + 1
    areas = shoelace(corners, starts)
    assert np.all(areas > 0)  # each counter-clockwise
    assert areas.sum() == pytest.approx(area, abs=1e-5)
    assert np.array_equal(d.sides(), np.diff(starts))


def test_an_even_hexagonal_lattice_on_its_torus_is_regular():
    d = plenko.Diagram.hexagonal(20, domain="periodic", height=HEXAGONS)
    assert len(d) == len(d.points) == 400 and d.is_valid()
    assert d.energy == pytest.approx(5 / (18 * math.sqrt(3)), abs=1e-6)
    assert np.all(d.sides() == 6)
    assert d.gradient < 1e-4


def test_the_points_of_a_torus_are_its_generators_alone():
    d = plenko.Diagram.random(2000, seed=6, **TORUS)
    d.lloyd(2)
    p = d.points
    assert p.shape == (2000, 2) == d.centroids.shape
    assert np.all((p >= 0) & (p < [1, np.float32(0.7)]))
    assert len(set(map(tuple, p.tolist()))) == 2000


def test_relaxation_makes_more_cells_six_sided():
    d = plenko.Diagram.random(2000, seed=2)
    before = np.mean(d.sides() == 6)
    d.lloyd(30)
    assert np.mean(d.sides() == 6) > before + 0.2


def test_save_and_load_give_back_the_same_generators(tmp_path):
    d = plenko.Diagram.random(1000, seed=9)
    d.lloyd(3)
    d.save(str(tmp_path / "points.csv"))
    e = plenko.load(str(tmp_path / "points.csv"))
    assert rows(e.points) == rows(d.points)
    # the same cells, their corners summed from another first corner
    assert e.energy == pytest.approx(d.energy, rel=1e-6)
    assert e.iterations == 0


def test_a_periodic_file_keeps_its_domain(tmp_path):
    d = plenko.Diagram.random(500, seed=8, domain="periodic", height=HEXAGONS)
    d.lloyd(2)
    d.save(str(tmp_path / "torus.csv"))
    e = plenko.load(str(tmp_path / "torus.csv"))
    assert (e.domain, e.height) == ("periodic", HEXAGONS)
    assert rows(e.points) == rows(d.points)
    assert e.energy == pytest.approx(d.energy, rel=1e-6)
    # asked for another domain, the file's generators wrap into its period
    f = plenko.load(str(tmp_path / "torus.csv"), domain="periodic", height=0.5)
    assert len(f) == 500 and np.all(f.points[:, 1] < 0.5)


def test_a_rectangle_fills_and_keeps_its_domain(tmp_path):
    d = plenko.Diagram.random(500, seed=8, domain="rectangle", height=1.6)
    assert (d.domain, d.height) == ("rectangle", 1.6) and "rectangle" in repr(d)
    assert d.points[:, 1].max() > 1.5
    d.lloyd(2)
    assert np.all((d.points >= 0) & (d.points <= [1, np.float32(1.6)]))
    assert np.all((d.centroids >= 0) & (d.centroids <= [1, np.float32(1.6)]))
    d.save(str(tmp_path / "tall.csv"))
    e = plenko.load(str(tmp_path / "tall.csv"))
    assert (e.domain, e.height) == ("rectangle", 1.6)
    assert rows(e.points) == rows(d.points)
    # asked for a lower one, the file's generators land on its top side
    f = plenko.load(str(tmp_path / "tall.csv"), domain="rectangle", height=0.5)
    assert len(f) <= 500 and np.all(f.points[:, 1] <= np.float32(0.5))


def test_a_rectangle_without_a_height_is_fitted_to_the_density():
    portrait = np.zeros((60, 40))  # black, 1.5 times as tall as wide
    d = plenko.Diagram.random(2000, seed=4, domain="rectangle", density=portrait)
    assert (d.domain, d.height) == ("rectangle", 1.5)
    assert d.points[:, 1].max() > 1.4
    # a square picture fits the square itself
    assert plenko.Diagram.random(10, domain="rectangle", density=np.zeros((8, 8))).domain == "square"


def test_files_that_cannot_be_read_raise_file_errors(tmp_path):
    with pytest.raises(plenko.FileError, match="missing.csv: cannot be read"):
        plenko.load(str(tmp_path / "missing.csv"))
    (tmp_path / "bad.csv").write_text("0.1,0.2\n0.3,abc\n")
    with pytest.raises(OSError, match=r"bad.csv:2: \"abc\" is not a number"):
        plenko.load(str(tmp_path / "bad.csv"))
    (tmp_path / "far.csv").write_text("0.1,0.2\n3,0.5\n")
    with pytest.raises(plenko.FileError, match=r"far.csv:2: \"3,0.5\" lies outside the unit square"):
        plenko.load(str(tmp_path / "far.csv"))
    with pytest.raises(plenko.FileError):
        plenko.Diagram.random(10).save(str(tmp_path / "no" / "such" / "folder.csv"))


@pytest.mark.parametrize("domain", [{}, TORUS])
def test_pictures_have_the_size_asked_for(tmp_path, domain):
    d = plenko.Diagram.random(100, seed=1, **domain)
    d.png(str(tmp_path / "d.png"), size=300)
    header = (tmp_path / "d.png").read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n"
    # The whole domain at its aspect, its longer side the size asked for.
    height = domain.get("height", 1)
    width_and_height = (300, round(300 * height)) if height <= 1 else (round(300 / height), 300)
    assert (int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")) == width_and_height
    d.svg(str(tmp_path / "d.svg"), size=300, delaunay=True)
    assert "<svg" in (tmp_path / "d.svg").read_text()


# On paper as the batch mode's --page, --scale and --outline lay it out.
def test_svg_on_a_page_or_at_a_scale(tmp_path):
    d = plenko.Diagram.random(50, seed=1, **TORUS)
    d.svg(tmp_path / "page.svg", page="a3", outline=True)
    root = xml.etree.ElementTree.parse(tmp_path / "page.svg").getroot()
    assert (root.get("width"), root.get("height")) == ("297mm", "420mm")
    x, y, w, h = map(float, root.get("viewBox").split())
    assert w == pytest.approx(297 / 277) and x == pytest.approx(-(w - 1) / 2)
    assert any(p.get("class") == "outline" for p in root.iter("{http://www.w3.org/2000/svg}path"))
    d.svg(tmp_path / "scale.svg", scale=50)
    root = xml.etree.ElementTree.parse(tmp_path / "scale.svg").getroot()
    assert (root.get("width"), root.get("viewBox")) == ("50mm", "0 0 1 " + root.get("viewBox").split()[3])
    assert not any(p.get("class") == "outline" for p in root.iter("{http://www.w3.org/2000/svg}path"))


@pytest.mark.parametrize("paper, reason", [
    ({"page": "B5"}, 'page must be A4, A3, letter, WIDTHxHEIGHTmm or WIDTHmm, not "B5"'),
    ({"scale": 0.0}, "scale must be from 0.001 to 10000 mm per unit"),
    ({"page": "A4", "scale": 10.0}, "give one"),
])
def test_svg_paper_refused_before_drawing(tmp_path, paper, reason):
    with pytest.raises(ValueError, match=reason):
        plenko.Diagram.random(10, seed=1).svg(tmp_path / "d.svg", **paper)
    assert list(tmp_path.iterdir()) == []


# Sizes as the batch mode's --size takes them: Mesa crashes at 32768 pixels
# across; and names that end as the picture's format does.
@pytest.mark.parametrize("draw, name, size, error, reason", [
    ("png", "d.png", 0, ValueError, "size must be a whole number of pixels from 1 to 16384, not 0"),
    ("png", "d.png", 16385, ValueError, "from 1 to 16384, not 16385"),
    ("png", "d.png", 32768, ValueError, "not 32768"),
    ("svg", "d.svg", -1, ValueError, "from 1 to 16384, not -1"),
    ("svg", "d.png", 100, plenko.FileError, r"d.png: cannot be saved: the name must end in .svg"),
    ("svg", "d", 100, plenko.FileError, "must end in .svg"),
    ("png", "d.svg", 100, plenko.FileError, "must end in .png, .jpg or .jpeg"),
])
def test_pictures_refuse_sizes_and_names_before_drawing(tmp_path, draw, name, size, error, reason):
    d = plenko.Diagram.random(10, seed=1)
    with pytest.raises(error, match=reason):
        getattr(d, draw)(str(tmp_path / name), size)
    assert list(tmp_path.iterdir()) == []


# Mesa, short of memory, crashes the interpreter rather than fail: a picture
# that cannot fit is refused before it is asked, and the diagram goes on.
def test_a_picture_that_cannot_fit_is_refused_naming_it(tmp_path):
    script = (
        "import resource, sys, plenko\n"
        "d = plenko.Diagram.random(1000, seed=1)\n"
        "resource.setrlimit(resource.RLIMIT_AS, (3 << 30, 3 << 30))\n"
        "try:\n"
        "    d.png(sys.argv[1] + '/big.png', 16384)\n"
        "except plenko.FileError as e:\n"
        "    print(e)\n"
        "d.lloyd()\n"
        "d.svg(sys.argv[1] + '/small.svg', 16384)\n"
        "print(d.is_valid(), d.iterations)\n")
    said = subprocess.run(["/usr/bin/python3", "-c", script, str(tmp_path)], capture_output=True,
                          text=True, timeout=120)
    assert said.returncode == 0, said.stderr
    refusal, after = said.stdout.splitlines()
    assert refusal.startswith(f"{tmp_path}/big.png: cannot be drawn: a picture of 16384 x 16384 "
                              "pixels needs about ")
    assert refusal.endswith("more memory than there is")
    assert after == "True 1"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["small.svg"]


def test_every_path_may_be_a_path_object(tmp_path):
    write_grey_png(tmp_path / "dark.png", np.zeros((4, 4)))
    d = plenko.Diagram.random(100, seed=1, density=tmp_path / "dark.png")
    d.save(tmp_path / "points.csv")
    d.png(tmp_path / "d.png", 64)
    d.svg(tmp_path / "d.svg", 64)
    assert rows(plenko.load(tmp_path / "points.csv").points) == rows(d.points)
    assert sorted(p.name for p in tmp_path.iterdir()) == ["d.png", "d.svg", "dark.png", "points.csv"]


def test_minimise_stops_when_converged_or_after_max_steps():
    r = plenko.Diagram.grid(100).minimise(tol=1e-3)
    assert (r.steps, r.converged, r.stopped) == (1, True, False)
    d = plenko.Diagram.random(200, seed=3)
    r = d.minimise(tol=1e-9, max_steps=3)
    assert (r.steps, r.evaluations, r.converged) == (3, 3, False)
    assert d.iterations == 3 and len(d.history["step"]) == 4


@pytest.mark.parametrize("method", ["lloyd", "overrelaxed", "quasi-newton"])
def test_minimise_with_no_steps_allowed_takes_none(method):
    d = plenko.Diagram.random(200, seed=3)
    before = d.points
    r = d.minimise(tol=1e-9, method=method, max_steps=0)
    assert (r.steps, r.evaluations, r.converged) == (0, 0, False)
    assert d.iterations == 0 and len(d.history["step"]) == 1
    assert np.array_equal(d.points, before)


def test_the_gradient_is_zero_on_a_grid_and_the_mean_move_of_a_lloyd_step():
    assert plenko.Diagram.grid(400).gradient < 1e-5
    d = plenko.Diagram.random(1000, seed=4)
    d.lloyd(20)
    g = d.gradient
    assert g == d.history["gradient"][-1]
    moves = np.linalg.norm(d.centroids - d.points, axis=1)
    assert g == pytest.approx(np.sqrt(np.mean(moves ** 2)) * np.sqrt(1000), rel=0.1)


@pytest.mark.parametrize("method, parameters", [("quasi-newton", {}), ("quasi-newton", {"memory": 3}),
                                                ("overrelaxed", {"omega": 1.7}), ("lloyd", {})])
def test_every_method_brings_the_gradient_below_tol(method, parameters):
    d = plenko.Diagram.random(300, seed=12)
    r = d.minimise(tol=1e-4, method=method, max_steps=5000, **parameters)
    assert r.converged and not r.stopped
    assert r.gradient == d.gradient < 1e-4
    assert r.evaluations >= r.steps == d.iterations
    if method != "overrelaxed":  # over-relaxed steps may overshoot
        assert all(np.diff(d.history["energy"]) <= 1e-12)
    assert d.history["gradient"][-1] < 1e-4 <= d.history["gradient"][-2]


def write_grey_png(path, grey):
    """An 8-bit grey PNG of the array `grey`, its first row at the top."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    height, width = grey.shape
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    raw = b"".join(b"\0" + bytes(row) for row in grey.astype(np.uint8))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def test_a_density_from_an_array_or_a_picture_runs_as_the_batch_mode(tmp_path):
    grey = np.tile(np.where(np.arange(64) < 32, 0, 191), (48, 1))  # black left, light grey right
    write_grey_png(tmp_path / "two.png", grey)
    log = batch(tmp_path, ["--seed", "3", "--density", "two.png", "--gamma", "1.5", "--random",
                           "1000", "--steps", "3", "--log", "-", "--save", "after.csv"])
    saved = np.loadtxt(tmp_path / "after.csv", delimiter=",", dtype=np.float32)
    for density in (grey / 255, str(tmp_path / "two.png")):
        d = plenko.Diagram.random(1000, seed=3, density=density, gamma=1.5)
        d.lloyd(3)
        assert np.array_equal(saved.astype(np.float64), d.points)
        last = log.splitlines()[-1].split(",")
        assert last[2] == "%.9g" % d.energy and last[6] == "%.6g" % d.gradient
    assert np.mean(d.points[:, 0] < 0.5) > 0.75  # the dark half is the denser


# A picture that is not whole is refused, naming it, and the diagram is not
# made: its rows would be made up.
def test_a_density_picture_cut_short_raises_file_error_naming_it(tmp_path):
    grey = np.tile(np.arange(64, dtype=np.uint8) * 4, (64, 1))
    write_grey_png(tmp_path / "whole.png", grey)
    plenko.Diagram.random(10, seed=1, density=grey / 255).png(tmp_path / "whole.jpg", 64)
    for whole, why in (("whole.png", "is not a readable PNG image: the file ends before the picture does"),
                       ("whole.jpg", "is not a readable JPEG image: Premature end of JPEG file")):
        data = (tmp_path / whole).read_bytes()
        cut = tmp_path / ("cut-" + whole)
        cut.write_bytes(data[:len(data) * 2 // 3])
        plenko.Diagram.random(10, density=tmp_path / whole)
        with pytest.raises(plenko.FileError) as refused:
            plenko.Diagram.random(10, density=cut)
        assert str(refused.value) == f"{cut}: {why}"


# A density that cannot fit is refused before its sums are made, naming it
# and what it needs: a picture from its header, before its pixels are
# decoded. With room it is read.
@pytest.mark.parametrize("density, named", [
    ("sys.argv[1]", "The density picture {folder}/big.png (4000 × 3000 pixels) needs "),
    ("numpy.full((3000, 4000), 0.5)", "The density array (4000 × 3000 pixels) needs "),
])
def test_a_density_that_cannot_fit_raises_memory_error_naming_it(tmp_path, density, named):
    write_grey_png(tmp_path / "big.png", np.zeros((3000, 4000)))
    script = (
        "import numpy, resource, sys, plenko\n"
        f"density = {density}\n"
        "status = dict(line.split(':', 1) for line in open('/proc/self/status'))\n"
        "used = int(status['VmSize'].split()[0]) << 10\n"
        "resource.setrlimit(resource.RLIMIT_AS, (used + (150 << 20), resource.RLIM_INFINITY))\n"
        "try:\n"
        "    plenko.Diagram.random(10, density=density)\n"
        "except MemoryError as e:\n"
        "    print(e)\n"
        "resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))\n"
        "print(len(plenko.Diagram.random(10, density=density)))\n")
    said = subprocess.run(["/usr/bin/python3", "-c", script, str(tmp_path / "big.png")],
                          capture_output=True, text=True, timeout=120)
    assert said.returncode == 0, said.stderr
    refusal, read = said.stdout.splitlines()
    assert refusal.startswith(named.format(folder=tmp_path)), refusal
    assert refusal.endswith(" MB are free")
    assert read == "10"


# Generators that cannot fit are refused before any work, as the batch mode
# refuses them, with their count and what they need: under a limit of the
# address space the bare allocation failure would come only once memory ran
# out, or not at all. Nothing is drawn first: the peak stays the module's.
@pytest.mark.parametrize("call, count", [
    ("plenko.Diagram.random(10_000_000)", 10_000_000),
    ("plenko.Diagram.random(10 ** 8, seed=1)", 10 ** 8),
    ("plenko.Diagram.random(10 ** 8, seed=1, density=numpy.eye(8))", 10 ** 8),
    ("plenko.Diagram.random(10 ** 8, domain='periodic')", 10 ** 8),
    ("plenko.Diagram.grid(10 ** 8)", 10 ** 8),
    ("plenko.Diagram.hexagonal(10 ** 4)", 10 ** 8),
])
def test_generators_that_cannot_fit_raise_memory_error_naming_them(call, count):
    script = (
        "import resource, numpy, plenko\n"
        # numpy's threads reserve address space by the core: the cap leaves
        # 1 GB above what the interpreter already holds, whatever the machine.
        "held = int(open('/proc/self/status').read().split('VmSize:')[1].split()[0]) << 10\n"
        "resource.setrlimit(resource.RLIMIT_AS, (held + (1 << 30), held + (1 << 30)))\n"
        "try:\n"
        f"    {call}\n"
        "except MemoryError as e:\n"
        "    print(e)\n"
        "print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss >> 10)\n")
    said = subprocess.run(["/usr/bin/python3", "-c", script], capture_output=True, text=True,
                          timeout=120)
    assert said.returncode == 0, said.stderr
    refusal, peak_megabytes = said.stdout.splitlines()
    assert refusal.startswith(f"Not enough memory for {count} generators: they need about ")
    assert int(peak_megabytes) < 300


def test_every_public_name_says_what_it_is():
    undocumented = [name for name in dir(plenko) if not name.startswith("_")
                    and not (getattr(plenko, name).__doc__ or "").strip()]
    for cls in (plenko.Diagram, plenko.Relaxation):
        undocumented += [f"{cls.__name__}.{name}" for name, value in vars(cls).items()
                         if not name.startswith("_") and not (value.__doc__ or "").strip()]
    assert undocumented == []


def test_a_relaxation_reads_its_small_gradient():
    d = plenko.Diagram.hexagonal(20, domain="periodic", height=HEXAGONS)
    r = d.minimise(tol=1e-3)
    assert r.gradient < 1e-3
    assert "gradient=0.000000" not in repr(r)
    assert f"gradient={r.gradient:.6g})" in repr(r)


@pytest.mark.parametrize("relax", [
    lambda d: d.lloyd(steps=3),
    lambda d: d.minimise(),
    lambda d: d.minimise(method="quasi-newton"),
])
@pytest.mark.parametrize("count", [1, 2])
def test_too_few_generators_take_no_step_and_warn(relax, count):
    d = plenko.Diagram.random(count, seed=4)
    before = d.points.copy()
    with pytest.warns(UserWarning, match="^Lloyd needs at least 3 generators$"):
        relax(d)
    assert d.iterations == 0 and np.array_equal(d.points, before)


def test_three_generators_relax_without_a_warning():
    d = plenko.Diagram.random(3, seed=4)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        d.lloyd(steps=3)
    assert d.iterations == 3


SHADED = np.add.outer(np.arange(32), np.arange(32)) / 62.0


@pytest.mark.parametrize("domain", [{}, {"domain": "periodic", "height": 1}])
def test_equal_masses_reach_their_targets_without_moving_the_generators(domain):
    d = plenko.Diagram.random(300, seed=5, density=SHADED, **domain)
    before = d.points
    r = d.equal_masses()
    assert r["converged"] and r["error"] < 1e-6 and r["hidden"] == 0
    total = r["masses"].sum()
    assert r["masses"] == pytest.approx(np.full(300, total / 300), rel=1e-6)
    assert r["weights"].shape == (300,) and r["centroids"].shape == (300, 2)
    assert np.array_equal(d.points, before)

    targets = np.where(np.arange(300) % 2 == 0, 1.0, 3.0)
    targets *= total / targets.sum()
    r = d.equal_masses(masses=targets, tol=1e-8)
    assert r["converged"]
    assert r["masses"] == pytest.approx(targets, rel=1e-8)


@pytest.mark.parametrize("masses, reason", [
    (np.full(10, 0.1 / 1.1), "add up"),
    (np.r_[np.zeros(1), np.full(9, 1 / 9)], "positive"),
    (np.r_[[-0.1, 0.3], np.full(8, 0.1)], "positive"),
    (np.r_[[np.nan], np.full(9, 1 / 9)], "positive"),
    (np.full(9, 1 / 9), "one target mass for each generator"),
    (np.ones((2, 5)) / 10, "one per generator"),
])
def test_target_masses_that_cannot_be_met_are_refused(masses, reason):
    d = plenko.Diagram.random(10, seed=2)
    with pytest.raises(ValueError, match=reason):
        d.equal_masses(masses=masses)


def test_power_cells_of_weights_given_and_a_hidden_generator_kept():
    # The radical line of (0.25, 0.5) weighted 0.1 and (0.75, 0.5) weighted 0
    # crosses at 1/2 + 0.1 / (2 * 0.5^2) of the way: x = 0.6.
    d = plenko.Diagram([[0.25, 0.5], [0.75, 0.5]])
    order = np.argsort(d.points[:, 0])
    weights = np.zeros(2)
    weights[order[0]] = 0.1
    r = d.power_cells(weights)
    assert r["masses"][order] == pytest.approx([0.6, 0.4])
    assert r["centroids"][order] == pytest.approx(np.array([[0.3, 0.5], [0.8, 0.5]]))
    assert shoelace(r["corners"], r["starts"])[order] == pytest.approx([0.6, 0.4])
    assert not r["hidden"].any()

    row = plenko.Diagram([[0.2, 0.5], [0.5, 0.5], [0.8, 0.5]])
    middle = np.argsort(row.points[:, 0])[1]
    weights = np.zeros(3)
    weights[middle] = -0.1
    r = row.power_cells(weights)
    assert r["hidden"].tolist() == [i == middle for i in range(3)]
    assert r["masses"][middle] == 0 and r["masses"].sum() == pytest.approx(1)
    assert r["starts"][middle] == r["starts"][middle + 1]
    assert len(row) == 3
    weights[middle] = 0.1
    assert not row.power_cells(weights)["hidden"].any()


@pytest.mark.parametrize("weights, reason", [
    ([0.0, np.nan, 0.0], "finite"),
    ([0.0, np.inf, 0.0], "finite"),
    ([0.0, 0.0], "one weight for each generator"),
    (np.zeros((3, 1)), "one per generator"),
    ("heavy", "one per generator"),
])
def test_weights_that_are_not_one_finite_number_per_generator_are_refused(weights, reason):
    d = plenko.Diagram([[0.2, 0.5], [0.5, 0.5], [0.8, 0.5]])
    before = d.points
    with pytest.raises(ValueError, match=reason):
        d.power_cells(weights)
    assert np.array_equal(d.points, before)


def test_power_cells_are_the_voronoi_cells_when_unweighted_and_the_torus_masses_add_up():
    d = plenko.Diagram.random(200, seed=4, domain="periodic", height=1.5)
    r = d.power_cells(np.zeros(200))
    assert r["masses"].sum() == pytest.approx(1.5)
    assert shoelace(r["corners"], r["starts"]) == pytest.approx(r["masses"])
    solved = d.equal_masses()
    r = d.power_cells(solved["weights"])
    assert r["masses"] == pytest.approx(np.full(200, 1.5 / 200), rel=1e-6)


def test_pictures_after_a_capacity_run_draw_its_power_cells_until_the_generators_move(tmp_path):
    d = plenko.Diagram.random(200, seed=8, density=SHADED)
    d.minimise(tol=1e-2, method="capacity")

    def sides(diagram):
        """The segments the picture draws, whichever way round and in any order."""
        diagram.svg(tmp_path / "cells.svg")
        ends = re.findall(r'M(\S+) (\S+?)L(\S+) ([^M"]+)', (tmp_path / "cells.svg").read_text())
        return {frozenset([(a, b), (c, e)]) for a, b, c, e in ends}

    assert sides(d) != sides(plenko.Diagram(d.points, density=SHADED))
    d.lloyd(1)
    assert sides(d) == sides(plenko.Diagram(d.points, density=SHADED))


def test_the_capacity_method_relaxes_to_its_tolerance():
    d = plenko.Diagram.random(300, seed=12)
    r = d.minimise(tol=1e-2, method="capacity")
    assert r.converged and not r.stopped
    assert r.steps == d.iterations > 1
    assert ((d.points >= 0) & (d.points <= 1)).all()
