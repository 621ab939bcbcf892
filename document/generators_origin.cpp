/*
 * Builds the origin for a seeding, a grid or a file, setting the fields its kind uses and leaving
 * the others zero or empty.
 */
#include "document/generators_origin.h"

#include <filesystem>

Generators_origin Generators_origin::seeded(std::uint32_t seed, unsigned int seeding)
{
  Generators_origin o;
  o.what = random_seeding;
  o.from_seed = seed;
  o.ordinal = seeding;
  return o;
}

Generators_origin Generators_origin::gridded(unsigned int side)
{
  Generators_origin o;
  o.what = grid;
  o.side = side;
  return o;
}

Generators_origin Generators_origin::loaded(const std::string& path, std::size_t merged)
{
  Generators_origin o;
  o.what = file;
  // A path such as maps/points.txt is kept as points.txt.
  o.name = std::filesystem::path(path).filename().string();
  o.merged_points = merged;
  return o;
}
