/*
 * Joins two measures of possibly different length into one CSV table, row by row, up to the end of
 * the longer. The text is built whole in memory, and saving hands it to a Part_file in one write
 * with the commit last.
 */
#include "files/periodogram_table.h"

#include "files/part_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string field(double value)
{
  if (std::isnan(value))
    return "";
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

std::string periodogram_table(const Spectrum& s, const Pair_measures& pairs)
{
  std::string text =
      "frequency,frequency_principal,power,anisotropy_db,vectors,radius,radius_spacing,rdf\n";
  const Radial_spectrum& r = s.radial;
  const Pair_correlation& rdf = pairs.rdf;
  for (std::size_t row = 0; row < std::max(r.power.size(), rdf.g.size()); ++row) {
    // Only power is measured against the row, so frequency, anisotropy and vectors must be at
    // least as long. Five empty fields need just four commas here, as the fifth comes with the
    // radius.
    if (row < r.power.size())
      text += field(r.frequency[row]) + "," + field(r.frequency[row] / s.principal_frequency) + "," +
              field(r.power[row]) + "," + field(r.anisotropy[row]) + "," +
              std::to_string(r.vectors[row]);
    else
      text += ",,,,";
    if (row < rdf.g.size())
      text += "," + field(rdf.radius[row]) + "," + field(rdf.radius[row] / rdf.spacing) + "," +
              field(rdf.g[row]) + "\n";
    else
      text += ",,,\n";
  }
  return text;
}

void save_periodogram_table(const Spectrum& spectrum, const Pair_measures& pairs,
                         const std::string& path)
{
  const std::string text = periodogram_table(spectrum, pairs);
  Part_file file(path);
  file.write(text.data(), text.size());
  file.commit();
}
