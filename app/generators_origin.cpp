/*
 * Remembers either a seeding or a file as the source of the generators and words it for the status
 * bar. Both setters start from a cleared object, and text() reads only the fields of the current
 * kind.
 */
#include "app/generators_origin.h"

#include "app/readout_text.h"
#include "resources/resource.h"

#include <filesystem>

void Generators_origin::seeded(std::uint32_t from_seed, unsigned int seeding_number)
{
  // Clears the name and merged count that an earlier file left behind.
  forget();
  kind = seeding;
  seed = from_seed;
  ordinal = seeding_number;
}

void Generators_origin::loaded(const std::string& path, std::size_t merged_points)
{
  forget();
  kind = file;
  name = std::filesystem::path(path).filename().string();
  merged = merged_points;
}

std::string Generators_origin::text() const
{
  switch (kind) {
  case seeding: return format_resource(IDS_STATUS_SEED, {std::to_string(seed), ordinal_number(ordinal)});
  case file:
    if (merged == 0)
      return name;
    return merged == 1 ? format_resource(IDS_STATUS_MERGED_ONE, {name})
                       : format_resource(IDS_STATUS_MERGED, {name, std::to_string(merged)});
  default: return {};
  }
}

std::string ordinal_number(unsigned int n)
{
  const unsigned int last = n % 10, last_two = n % 100;
  const char* suffix = "th";
  // 11 to 13 keep "th": 111 ends in 1 but gives "111th", while 121 gives "121st".
  if (last_two < 11 || last_two > 13)
    suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}
