/*
 * Streams generators or cells out as a GeoJSON FeatureCollection, one feature at a time in index
 * order. Both savers pass save_features a callback that writes the inside of one Feature. The
 * braces, commas and progress around it come from save_features, so a callback must leave its
 * Feature's own brace unclosed.
 */
#include "files/cell_file.h"

#include "files/geojson_geometry.h"

namespace {

// A FeatureCollection of `count` features, one a line, each written by
// `feature(i)`, with `progress` told of them.
template <class Feature>
void save_features(std::size_t count, Feature feature, const std::string& path, Work_progress* progress)
{
  Text_output out(path);
  if (progress)
    progress->start(count);
  out << R"({"type":"FeatureCollection","features":[)";
  for (std::size_t i = 0; i < count; ++i) {
    // The comma goes before each feature but the first, so a count of zero still leaves valid
    // JSON: an empty array.
    out << (i == 0 ? "\n" : ",\n") << R"({"type":"Feature",)";
    feature(out, i);
    out << '}';
    if (progress)
      progress->advance(1);
  }
  out << "\n]}\n";
  // An exception from `feature` leaves the function before this commit.
  out.commit();
}

}  // namespace

void save_generators_geojson(std::size_t count, const std::function<Outline_point(std::size_t)>& generator,
                             const std::string& path, Work_progress* progress)
{
  save_features(count, [&](Text_output& out, std::size_t i) {
    out << R"("properties":{},"geometry":{"type":"Point","coordinates":)";
    write_geojson_position(out, generator(i));
    out << '}';
  }, path, progress);
}

void save_cells_geojson(std::size_t count, const std::function<void(std::size_t, Exported_cell&)>& cell,
                        const std::string& path, Work_progress* progress)
{
  // One record serves the whole file, so `cell` must set each field written below, or the values
  // of the cell before are written again.
  Exported_cell record;
  save_features(count, [&](Text_output& out, std::size_t i) {
    cell(i, record);
    out << R"("properties":{"area":)" << record.area << R"(,"mass":)" << record.mass
        << R"(,"sides":)" << record.sides << R"(},"geometry":)";
    write_geojson_geometry(out, record.pieces);
  }, path, progress);
}
