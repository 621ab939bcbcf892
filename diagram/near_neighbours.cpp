#include "diagram/near_neighbours.h"

#include "diagram/work_shares.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Dots bucketed by the square cell they fall in, each bucket's dots
// together in `dots`, from first[cell] to first[cell + 1].
class Bucket_grid {
public:
  explicit Bucket_grid(const std::vector<Dot>& points) : points(points)
  {
    double x1 = points[0].x, y1 = points[0].y;
    x0 = x1;
    y0 = y1;
    for (const Dot& d : points) {
      x0 = std::min(x0, d.x);
      x1 = std::max(x1, d.x);
      y0 = std::min(y0, d.y);
      y1 = std::max(y1, d.y);
    }
    // About two dots a bucket when they spread over the box; dots along a
    // line still get a bucket or so each.
    const double n = double(points.size());
    const double longest = std::max(x1 - x0, y1 - y0);
    side = std::max({std::sqrt((x1 - x0) * (y1 - y0) * 2 / n), longest / n, 1e-300});
    columns = std::size_t((x1 - x0) / side) + 1;
    rows = std::size_t((y1 - y0) / side) + 1;
    fill();
  }

  std::ptrdiff_t column(const Dot& d) const { return std::ptrdiff_t((d.x - x0) / side); }
  std::ptrdiff_t row(const Dot& d) const { return std::ptrdiff_t((d.y - y0) / side); }
  std::ptrdiff_t column_count() const { return std::ptrdiff_t(columns); }
  std::ptrdiff_t row_count() const { return std::ptrdiff_t(rows); }
  double cell_side() const { return side; }

  template <class Visit>
  void for_each_in(std::ptrdiff_t i, std::ptrdiff_t j, Visit visit) const
  {
    if (i < 0 || j < 0 || i >= column_count() || j >= row_count())
      return;
    const std::size_t cell = std::size_t(j) * columns + std::size_t(i);
    for (std::size_t k = first[cell]; k < first[cell + 1]; ++k)
      visit(dots[k]);
  }

private:
  std::size_t cell_of(const Dot& d) const
  {
    return std::size_t(row(d)) * columns + std::size_t(column(d));
  }

  // A counting sort of the dots by bucket.
  void fill()
  {
    first.assign(columns * rows + 1, 0);
    for (const Dot& d : points)
      ++first[cell_of(d) + 1];
    for (std::size_t c = 1; c < first.size(); ++c)
      first[c] += first[c - 1];
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    dots.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      dots[next[cell_of(points[i])]++] = std::uint32_t(i);
  }

  const std::vector<Dot>& points;
  double x0, y0, side;
  std::size_t columns, rows;
  std::vector<std::size_t> first;
  std::vector<std::uint32_t> dots;
};

// The k nearest found so far, nearest first, by any measure that grows
// with the distance, in a fixed array: most offers are refused at a
// glance, and the rest shift a few entries.
class Nearest_k {
public:
  static constexpr unsigned int most = 16;

  explicit Nearest_k(unsigned int k) : k(std::min(k, most)) {}

  void clear() { size = 0; }

  void offer(double distance, std::uint32_t dot)
  {
    if (size == k && distance >= found[k - 1].first)
      return;
    unsigned int at = size < k ? size++ : k - 1;
    for (; at > 0 && found[at - 1].first > distance; --at)
      found[at] = found[at - 1];
    found[at] = {distance, dot};
  }
  bool full() const { return size == k; }
  double farthest() const { return found[size - 1].first; }
  const std::pair<double, std::uint32_t>* begin() const { return found; }
  const std::pair<double, std::uint32_t>* end() const { return found + size; }

private:
  const unsigned int k;
  unsigned int size = 0;
  std::pair<double, std::uint32_t> found[most];
};

// Rings of buckets around the dot's own, outwards: once the k-th nearest
// lies within the distance that the next ring's dots are at least, no
// further ring can bring a nearer one. Squared distances order the dots as
// well, without a root each.
void find_nearest(const std::vector<Dot>& dots, const Bucket_grid& grid, std::uint32_t d,
                  Nearest_k& best)
{
  best.clear();
  const std::ptrdiff_t i = grid.column(dots[d]), j = grid.row(dots[d]);
  const std::ptrdiff_t widest = std::max(grid.column_count(), grid.row_count());
  const auto offer = [&](std::uint32_t other) {
    const double dx = dots[other].x - dots[d].x, dy = dots[other].y - dots[d].y;
    if (other != d)
      best.offer(dx * dx + dy * dy, other);
  };
  for (std::ptrdiff_t r = 0; r <= widest; ++r) {
    for (std::ptrdiff_t a = -r; a <= r; ++a) {
      grid.for_each_in(i + a, j - r, offer);
      if (r > 0)
        grid.for_each_in(i + a, j + r, offer);
    }
    for (std::ptrdiff_t b = -r + 1; b <= r - 1; ++b) {
      grid.for_each_in(i - r, j + b, offer);
      grid.for_each_in(i + r, j + b, offer);
    }
    const double reach = double(r) * grid.cell_side();
    if (best.full() && best.farthest() <= reach * reach)
      return;
  }
}

// Dots are shared out in runs, each of which its own thread searches for.
constexpr std::size_t smallest_share = 10000;

}  // namespace

Near_neighbours::Near_neighbours(const std::vector<Dot>& dots, unsigned int k)
    : count(unsigned(std::min<std::size_t>(std::min(k, Nearest_k::most),
                                           dots.empty() ? 0 : dots.size() - 1)))
{
  nearest.resize(dots.size() * count);
  if (count == 0)
    return;
  const Bucket_grid grid(dots);
  share_out(dots.begin(), dots.end(), dots.size(), smallest_share,
            [&](auto first, auto last, std::size_t offset, std::size_t) {
              Nearest_k best(count);
              for (std::uint32_t d = std::uint32_t(offset); first != last; ++first, ++d) {
                find_nearest(dots, grid, d, best);
                std::uint32_t* out = &nearest[std::size_t(d) * count];
                for (const auto& found : best)
                  *out++ = found.second;
              }
            });
}
