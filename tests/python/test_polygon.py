"""Polygon domains from shapely, geopandas, GeoJSON dicts and files: points,
cells and GeoJSON in the outline's own coordinates."""

import json

import geopandas
import numpy as np
import pytest
import shapely.geometry
import shapely.ops

import plenko

# A field 40 m by 20 m round a pond 20 m by 10 m, far from the origin.
FIELD = shapely.geometry.Polygon(
    [(100, 200), (140, 200), (140, 220), (100, 220)],
    [[(110, 205), (110, 215), (130, 215), (130, 205)]])
# Two islands, one of them with a lake.
ISLANDS = shapely.geometry.MultiPolygon([
    shapely.geometry.Polygon([(0, 0), (3, 0), (3, 3), (0, 3)], [[(1, 1), (1, 2), (2, 2), (2, 1)]]),
    shapely.geometry.Polygon([(5, 0), (6, 0), (6, 1), (5, 1)]),
])


def inside(geometry, points):
    grown = geometry.buffer(1e-6 * np.sqrt(geometry.area))
    return all(grown.contains(shapely.geometry.Point(p)) for p in points)


def test_every_way_of_giving_a_domain_makes_the_same_one(tmp_path):
    (tmp_path / "field.wkt").write_text(FIELD.wkt)
    (tmp_path / "field.geojson").write_text(json.dumps(shapely.geometry.mapping(FIELD)))
    frame = geopandas.GeoDataFrame(geometry=[FIELD])
    given = [FIELD, shapely.geometry.mapping(FIELD), frame, frame.geometry,
             frame.geometry.unary_union, str(tmp_path / "field.wkt"), tmp_path / "field.geojson"]
    made = [plenko.Diagram.random(200, seed=3, domain=domain) for domain in given]
    for d in made:
        assert d.domain == "polygon" and "polygon" in repr(d)
        assert np.array_equal(d.points, made[0].points)
    assert inside(FIELD, made[0].points)
    assert made[0].points.min() > 100  # the outline's coordinates, not the diagram's


@pytest.mark.parametrize("domain, reason", [
    (shapely.geometry.Polygon([(0, 0), (2, 2), (2, 0), (0, 2)]),
     "polygon 1, shell crosses itself: its edges from corner 1 to 2 and from corner 3 to 4"),
    ({"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 0]], [[5, 5], [6, 5], [6, 6], [5, 5]]]},
     "polygon 1, hole 1 lies outside its shell"),
    ({"type": "Polygon", "coordinates": [[[0, 0], [1, 1], [2, 2], [0, 0]]]}, "polygon 1, shell"),
    ({"type": "LineString", "coordinates": [[0, 0], [1, 1]]}, "LineString"),
    ({"type": "FeatureCollection", "features": []}, "domain"),
])
def test_bad_geometries_raise_value_errors_naming_the_place(domain, reason):
    with pytest.raises(ValueError, match="domain") as raised:
        plenko.Diagram.random(10, domain=domain)
    assert reason in str(raised.value)


def test_bad_files_and_other_objects_are_refused(tmp_path):
    (tmp_path / "bow.wkt").write_text("POLYGON ((0 0, 2 2, 2 0, 0 2, 0 0))")
    with pytest.raises(plenko.FileError, match="bow.wkt: polygon 1, shell crosses itself"):
        plenko.Diagram.random(10, domain=str(tmp_path / "bow.wkt"))
    with pytest.raises(TypeError, match="__geo_interface__"):
        plenko.Diagram.random(10, domain=3)
    with pytest.raises(ValueError, match="height applies"):
        plenko.Diagram.random(10, domain=FIELD, height=0.5)


def test_points_in_and_out_are_the_outlines_and_stay_inside(tmp_path):
    given = np.array([[105.0, 202.5], [135.25, 217.0], [120.0, 218.0], [101.0, 219.0]])
    d = plenko.Diagram(given, domain=FIELD)
    assert np.allclose(np.sort(d.points, axis=0), np.sort(given, axis=0), rtol=0, atol=1e-5)
    with pytest.raises(ValueError, match=r"point 1 \(120.0, 210.0\) lies outside the polygon domain"):
        plenko.Diagram([[105, 202], [120, 210]], domain=FIELD)  # in the pond

    d = plenko.Diagram.random(400, seed=4, domain=FIELD)
    d.lloyd(10)
    assert inside(FIELD, d.points) and inside(FIELD, d.centroids)
    d.save(tmp_path / "field.csv")
    e = plenko.load(tmp_path / "field.csv")
    assert e.domain == "polygon"
    assert np.array_equal(np.sort(e.points, axis=0), np.sort(d.points, axis=0))
    d.save(tmp_path / "points.geojson")
    points = geopandas.read_file(tmp_path / "points.geojson")
    assert len(points) == 400 and inside(FIELD, np.c_[points.geometry.x, points.geometry.y])


def test_cells_are_their_pieces_and_tile_the_domain():
    d = plenko.Diagram.random(300, seed=5, domain=ISLANDS)
    d.minimise(1e-4, method="quasi-newton")
    pieces = [shapely.geometry.MultiPolygon([shapely.geometry.Polygon(p[0], p[1:]) for p in cell])
              for cell in d.cells()]
    assert len(pieces) == len(d)
    assert all(cell.is_valid for cell in pieces)
    assert sum(cell.area for cell in pieces) == pytest.approx(ISLANDS.area, rel=1e-9)
    assert shapely.ops.unary_union(pieces).symmetric_difference(ISLANDS).area < 1e-9
    assert np.array_equal(d.sides(), [sum(len(ring) for piece in cell for ring in piece) for cell in d.cells()])


def test_geojson_is_read_by_shapely_and_geopandas():
    d = plenko.Diagram.random(200, seed=6, domain=FIELD)
    d.lloyd(5)
    cells = d.geojson()
    json.dumps(cells)  # plain data, as a file holds it
    frame = geopandas.GeoDataFrame.from_features(cells)
    assert len(frame) == 200
    assert frame.geometry.is_valid.all()
    assert np.allclose(frame.area, frame["area"], rtol=1e-9)
    assert np.allclose(frame["mass"], frame["area"])
    assert frame["area"].sum() == pytest.approx(FIELD.area, rel=1e-9)
    first = shapely.geometry.shape(cells["features"][0]["geometry"])
    assert first.contains(shapely.geometry.Point(d.points[0]))


def test_relaxing_a_natural_earth_country_keeps_it_inside():
    world = geopandas.read_file(geopandas.datasets.get_path("naturalearth_lowres"))
    italy = world[world.name == "Italy"]
    d = plenko.Diagram.random(500, seed=1, domain=italy.geometry)
    d.minimise(1e-3, method="quasi-newton", max_steps=50)
    energies = d.history["energy"]
    assert np.all(np.diff(energies) <= 1e-12)
    assert inside(italy.geometry.unary_union, d.points)
    assert geopandas.GeoDataFrame.from_features(d.geojson()).area.sum() == pytest.approx(
        italy.geometry.unary_union.area, rel=1e-9)
