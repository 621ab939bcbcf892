#ifndef PLENKO_FILES_CELL_FILE_H
#define PLENKO_FILES_CELL_FILE_H

#include "diagram/outline.h"
#include "diagram/work_progress.h"
#include "files/file_error.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The generators and their cells as GeoJSON FeatureCollections, in the
// domain's own coordinates, for QGIS, geopandas and shapely. Feature i is
// generator i. Both files appear under `path` only once complete, and
// numbers in them read back as exactly the doubles written.

// One generator's cell as it is written: the pieces the domain cuts it
// into, each a shell with holes, and its measures.
struct Exported_cell {
  std::vector<Outline_polygon> pieces;
  double area = 0;
  double mass = 0;
  std::size_t sides = 0;
};

// Point features with no properties; `generator(i)` for i below `count`.
void save_generators_geojson(std::size_t count, const std::function<Outline_point(std::size_t)>& generator,
                             const std::string& path, Work_progress* progress = nullptr);

// One feature per generator: a Polygon, or a MultiPolygon for a cell cut
// into pieces, with the properties "area", "mass" and "sides".
// `cell(i, into)` fills `into` with the cell of generator i, for i below
// `count`; `into` is the same record every time, so that its pieces keep
// their storage.
void save_cells_geojson(std::size_t count, const std::function<void(std::size_t, Exported_cell&)>& cell,
                        const std::string& path, Work_progress* progress = nullptr);

#endif
