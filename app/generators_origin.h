#ifndef PLENKO_GENERATORS_ORIGIN_H
#define PLENKO_GENERATORS_ORIGIN_H

#include <cstddef>
#include <cstdint>
#include <string>

// What reproduces the generators on screen, for the status bar: the seed
// and the seeding that drew them ("seed 7, 3rd seeding", which
// `plenko --batch --seed 7 --seeding 3` repeats), or the file they came
// from with the repeated points it merged. Lloyd steps keep it, since the
// iterations are shown beside it; anything else that changes the generators
// forgets it, and nothing is shown then.
class Generators_origin {
public:
  void seeded(std::uint32_t seed, unsigned int seeding);
  void loaded(const std::string& path, std::size_t merged);
  void forget() { *this = Generators_origin(); }
  std::string text() const;

private:
  enum Kind { none, seeding, file } kind = none;
  std::uint32_t seed = 0;
  unsigned int ordinal = 0;
  std::string name;
  std::size_t merged = 0;
};

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal_number(unsigned int n);

#endif
