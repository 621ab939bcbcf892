#ifndef PLENKO_DOCUMENT_GENERATORS_ORIGIN_H
#define PLENKO_DOCUMENT_GENERATORS_ORIGIN_H

#include <cstddef>
#include <cstdint>
#include <string>

// Where the generators came from, as far as it reproduces them: the seed
// and the seeding that drew them ("seed 7, 3rd seeding", which
// `plenko --batch --seed 7 --seeding 3` repeats), the side of the grid, or
// the file with the repeated points it merged. Lloyd steps keep it;
// anything else that changes the generators forgets it.
class Generators_origin {
public:
  enum Kind { none, random_seeding, grid, file };

  static Generators_origin seeded(std::uint32_t seed, unsigned int seeding);
  static Generators_origin gridded(unsigned int side);
  static Generators_origin loaded(const std::string& path, std::size_t merged);

  Kind kind() const { return what; }
  std::uint32_t seed() const { return from_seed; }
  unsigned int seeding() const { return ordinal; }
  unsigned int grid_side() const { return what == grid ? side : 0; }
  // The file's name without its folder.
  const std::string& file_name() const { return name; }
  std::size_t merged() const { return merged_points; }

private:
  Kind what = none;
  std::uint32_t from_seed = 0;
  unsigned int ordinal = 0, side = 0;
  std::string name;
  std::size_t merged_points = 0;
};

#endif
