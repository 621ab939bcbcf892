#ifndef PLENKO_FILES_DIAGRAM_GEOJSON_H
#define PLENKO_FILES_DIAGRAM_GEOJSON_H

#include "diagram/diagram.h"
#include "diagram/work_progress.h"
#include "files/file_error.h"

#include <string>

// A diagram's generators and cells as GeoJSON (cell_file.h), in finite-
// vertex order and in the domain's own coordinates.
void save_generators_geojson(const Diagram& diagram, const std::string& path,
                             Work_progress* progress = nullptr);
void save_cells_geojson(const Diagram& diagram, const std::string& path,
                        Work_progress* progress = nullptr);

// Whether a name asks for GeoJSON: ends .geojson or .json, in any case.
bool names_geojson(const std::string& path);

#endif
