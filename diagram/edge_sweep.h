#ifndef PLENKO_EDGE_SWEEP_H
#define PLENKO_EDGE_SWEEP_H

#include "diagram/outline.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Two of the edges, by their place in `edges`, that meet anywhere but at
// an end of both, or nothing when no two do. Found by CGAL's surface
// sweep, which stops at the first meeting, in O(n log n) however the
// edges lie: the pairwise tests of edges whose boxes meet grow with the
// square of n when long edges cross each other's boxes, as a star's
// spikes do. Edges that share an end and nothing else are not reported.
struct Outline_edge {
  Outline_point source, target;
};
std::optional<std::pair<std::size_t, std::size_t>> meeting_edges(const std::vector<Outline_edge>& edges);

#endif
