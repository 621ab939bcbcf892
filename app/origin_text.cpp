/*
 * Words an origin for the status bar by its kind. A file that merged no points is given by its
 * bare name, and one merged point has a text of its own without a number.
 */
#include "app/origin_text.h"

#include "app/readout_text.h"
#include "resources/resource.h"

std::string origin_text(const Generators_origin& origin)
{
  const std::string& name = origin.file_name();
  switch (origin.kind()) {
  case Generators_origin::random_seeding:
    return format_resource(IDS_STATUS_SEED,
                           {std::to_string(origin.seed()), ordinal_number(origin.seeding())});
  case Generators_origin::file:
    if (origin.merged() == 0)
      return name;
    return origin.merged() == 1
               ? format_resource(IDS_STATUS_MERGED_ONE, {name})
               : format_resource(IDS_STATUS_MERGED, {name, std::to_string(origin.merged())});
  default: return {};
  }
}

std::string ordinal_number(unsigned int n)
{
  const unsigned int last = n % 10, last_two = n % 100;
  const char* suffix = "th";
  // The last two digits decide first: 112 leaves 12 and stays "112th", while 122 leaves 22 and
  // becomes "122nd".
  if (last_two < 11 || last_two > 13)
    suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}
