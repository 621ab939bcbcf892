#ifndef PLENKO_VERTEX_POSITIONS_H
#define PLENKO_VERTEX_POSITIONS_H

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The positions in finite-vertex order of some vertices of a triangulation.
// A vertex does not know its position, and finding it takes a walk over all
// of them; one walk finds every position asked for, and a filter of hashed
// addresses, sized to what is asked, spares the search for nearly every
// vertex that was not. Addresses only decide membership, never an order.
template <class DT>
class Vertex_positions {
public:
  typedef typename DT::Vertex_handle Vertex_handle;

  Vertex_positions() = default;

  Vertex_positions(const DT& t, std::vector<Vertex_handle> wanted)
  {
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    const Filter filter(wanted);
    std::size_t i = 0;
    for (const Vertex_handle v : t.finite_vertex_handles()) {
      if (filter.may_hold(v) && std::binary_search(wanted.begin(), wanted.end(), v))
        found.emplace_back(v, i);
      ++i;
    }
    std::sort(found.begin(), found.end());
  }

  bool knows_all(const std::vector<Vertex_handle>& vertices) const
  {
    return std::all_of(vertices.begin(), vertices.end(),
                       [this](Vertex_handle v) { return entry(v) != found.end(); });
  }

  // The position of v, which must be known.
  std::size_t operator[](Vertex_handle v) const { return entry(v)->second; }

private:
  typedef std::pair<Vertex_handle, std::size_t> Entry;

  class Filter {
  public:
    explicit Filter(const std::vector<Vertex_handle>& members)
    {
      while ((std::size_t(1) << bits) < 16 * members.size())
        ++bits;
      words.assign((std::size_t(1) << bits) / 64, 0);
      for (const Vertex_handle v : members)
        words[slot(v) / 64] |= std::uint64_t(1) << (slot(v) % 64);
    }

    bool may_hold(Vertex_handle v) const
    {
      return (words[slot(v) / 64] >> (slot(v) % 64)) & 1;
    }

  private:
    std::size_t slot(Vertex_handle v) const
    {
      return std::size_t((reinterpret_cast<std::uintptr_t>(v.operator->()) >> 4) *
                         0x9E3779B97F4A7C15ull >> (64 - bits));
    }

    int bits = 16;
    std::vector<std::uint64_t> words;
  };

  typename std::vector<Entry>::const_iterator entry(Vertex_handle v) const
  {
    const auto e = std::lower_bound(found.begin(), found.end(), v,
                                    [](const Entry& a, Vertex_handle b) { return a.first < b; });
    return e != found.end() && e->first == v ? e : found.end();
  }

  std::vector<Entry> found;  // by address
};

#endif
