#ifndef PLENKO_DOCUMENT_START_H
#define PLENKO_DOCUMENT_START_H

#include "diagram/diagram.h"
#include "document/generators_origin.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the generators start afresh from: a seeding, points, a file, or a
// state that Undo or Redo brings back.
struct Start {
  enum Kind { empty, random, grid, hexagonal, given, file, undo, redo };
  Kind kind = empty;
  // random: the generators; grid: the most, of which the largest square
  // grid is taken; hexagonal: the rows, of as many generators each.
  std::size_t count = 0;
  // random: added to the generators there are.
  bool adding = false;
  // random: the k-th seeding since the seed, as the batch mode's --seeding
  // asks; 0 for the next.
  unsigned int seeding = 0;
  std::vector<Diagram::Point> points;
  // file: the file's.
  std::string path;
  // given: the domain the points lie in; file: the domain its generators are
  // wrapped into or projected onto, rather than the one the file names.
  // None keeps the document's, or takes the file's.
  std::optional<Domain> domain;
  // The command that starts afresh, as Undo names it.
  std::string what;

  static Start random_generators(std::size_t count, unsigned int seeding = 0);
  static Start added_random(std::size_t count);
  static Start on_a_grid(std::size_t count);
  static Start hexagonal_rows(std::size_t rows);
  static Start at(std::vector<Diagram::Point> points);
  static Start from_file(const std::string& path, std::optional<Domain> domain = std::nullopt);
};

// All that the making of a start needs, copied from the document: making it
// reads nothing else, so it may run beside a window that goes on showing the
// document meanwhile.
struct Start_plan {
  Start start;
  Domain domain;
  std::shared_ptr<const Density> density;
  Random_source random;  // the seeding already started
  Generators_origin origin;
  // Known before any work for all but a file.
  std::size_t generators = 0;
};

// A start made and ready to be adopted: the diagram that takes the
// document's place, and what the document learns with it.
struct Prepared_start {
  Start::Kind kind = Start::empty;
  std::unique_ptr<Diagram> diagram;  // none when asked to stop first
  Random_source random;
  Generators_origin origin;
  std::size_t merged = 0;  // repeated points of the file or the array
  std::string what;        // the start's
  std::string path;        // file: the file's
};

// Makes the start the plan describes. Throws Not_enough_memory before the
// work when its generators clearly cannot fit, or when memory runs out on
// the way; File_error for a file that cannot be read.
Prepared_start prepare_start(Start_plan plan, Work_progress* progress = nullptr);

#endif
