#ifndef PLENKO_WITH_NEIGHBOURS_H
#define PLENKO_WITH_NEIGHBOURS_H

#include <algorithm>
#include <vector>

// The vertices of `vertices`, each once, and then their finite neighbours:
// the corners of every face that moving or removing one of them changes.
template <class DT>
std::vector<typename DT::Vertex_handle>
with_neighbours(const DT& t, std::vector<typename DT::Vertex_handle> vertices)
{
  std::sort(vertices.begin(), vertices.end());
  vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
  const std::size_t count = vertices.size();
  for (std::size_t k = 0; k < count; ++k) {
    const auto first = t.incident_vertices(vertices[k]);
    auto n = first;
    do {
      if (!t.is_infinite(n))
        vertices.push_back(n);
    } while (++n != first);
  }
  return vertices;
}

#endif
