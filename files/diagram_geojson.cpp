/*
 * Feeds a Diagram to the savers of cell_file.h, which ask for items by number. The diagram offers
 * iterators instead, so each save first lists the vertex handles and then answers number i from
 * handle i. Both saves list them in the same order, so for an unchanged diagram feature i of one
 * file matches feature i of the other.
 */
#include "files/diagram_geojson.h"

#include "files/cell_file.h"
#include "files/outline_format.h"
#include "files/user_coordinates.h"

#include <vector>

namespace {

std::vector<Diagram::Vertex_handle> generators_of(const Diagram& diagram)
{
  std::vector<Diagram::Vertex_handle> generators;
  generators.reserve(diagram.number_of_vertices());
  for (auto v = diagram.finite_vertices_begin(); v != diagram.finite_vertices_end(); ++v)
    generators.push_back(v);
  return generators;
}

}  // namespace

void save_generators_geojson(const Diagram& diagram, const std::string& path, Work_progress* progress)
{
  const std::vector<Diagram::Vertex_handle> generators = generators_of(diagram);
  save_generators_geojson(generators.size(), [&](std::size_t i) {
    const Diagram::Point& p = generators[i]->point();
    return user_point(diagram.domain(), p.x(), p.y());
  }, path, progress);
}

void save_cells_geojson(const Diagram& diagram, const std::string& path, Work_progress* progress)
{
  const std::vector<Diagram::Vertex_handle> generators = generators_of(diagram);
  save_cells_geojson(generators.size(), [&](std::size_t i, Exported_cell& into) {
    // A cell is asked for only when its feature is due and its pieces are moved on, so no list of
    // cells builds up here.
    Cell_pieces cell = diagram.cell_pieces(generators[i]);
    into.pieces = std::move(cell.pieces);
    into.area = cell.area;
    into.mass = cell.mass;
    into.sides = cell.sides;
  }, path, progress);
}

bool names_geojson(const std::string& path)
{
  // A .wkt name gives another format and an unknown extension gives none; both compare unequal and
  // return false.
  return outline_format_named(path) == Outline_format::geojson;
}
