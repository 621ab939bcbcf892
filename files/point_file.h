#ifndef PLENKO_FILES_POINT_FILE_H
#define PLENKO_FILES_POINT_FILE_H

#include "diagram/diagram.h"
#include "diagram/most_generators.h"
#include "diagram/work_progress.h"
#include "files/file_error.h"

#include <cstddef>
#include <string>
#include <vector>

// Point files are plain text, one generator per line: two numbers separated
// by blanks or a comma. Blank lines and lines starting with # are skipped,
// and a first line "x,y" is taken as the header a spreadsheet writes.
// Written files hold "x,y" lines with 9 significant digits, enough for every
// float to read back as exactly itself; numpy.loadtxt(path, delimiter=",")
// and spreadsheets read them as they are. The file of a periodic diagram or
// of a rectangle other than the square starts with a comment line naming
// its domain, "# domain periodic 1 H" or "# domain rectangle 1 H", which
// numpy skips and the reader takes; a file without it is the unit square's.
// A polygon domain's file names it "# domain polygon" and gives its outline
// on the next line, "# POLYGON ((...))" or "# MULTIPOLYGON (...)" as
// shapely prints it, so that the file stands alone; its points are in the
// outline's own coordinates, each the shortest text of its double.

constexpr std::size_t most_points_in_a_file = most_generators_in_a_run;

// Every point of the file, in file order, and the domain the file names;
// throws File_error, also for a point outside that domain.
std::vector<Diagram::Point> read_points(const std::string& path);
std::vector<Diagram::Point> read_points(const std::string& path, Domain& domain);

// "the unit square", "the rectangle [0,1] x [0,H]", "the period
// rectangle [0,1) x [0,H)" or "the polygon domain", as a complaint
// about a point outside it names it.
std::string domain_description(const Domain& domain);

// "1 repeated point merged", "2 repeated points merged": what a load
// reports of the points it merged.
std::string repeated_points_merged(std::size_t merged);

// The generators in finite-vertex order. The file appears under `path` only
// once it is complete: it is written beside it and then renamed, so a failed
// save leaves whatever file was there before. `progress` hears of the
// generators written.
void save_points(const Diagram& diagram, const std::string& path,
                 Work_progress* progress = nullptr);

#endif
