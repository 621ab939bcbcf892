#include "diagram/plotting_order.h"

#include "diagram/hilbert_order.h"
#include "diagram/near_neighbours.h"
#include "diagram/pen_path.h"
#include "diagram/work_shares.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <deque>
#include <initializer_list>
#include <numeric>

namespace {

// Enough neighbours to find nearly every move that helps; more cost time
// and find few.
constexpr unsigned int neighbours_tried = 8;
// Each dot is looked at again after a move changed a step at it; in all at
// most this many times per dot.
constexpr std::size_t looks_per_dot = 30;
// A move rearranges the path between its two ends. Between near dots on
// a curve's opposite sides that stretch can be a large part of the path;
// such rare moves are left out so each stays cheap.
constexpr std::ptrdiff_t longest_stretch = 50000;
// Shorter than the rounding of a few lengths: no real gain.
constexpr double least_gain = 1e-12;
// Pieces of the curve shortened on their own are no shorter than this:
// fewer dots gain less than a thread costs, and every join is a place
// where neither piece could move a dot across.
constexpr std::size_t smallest_piece = 5000;

// The dots whose steps a move changes are looked at again; so is a dot
// that gained, until it gains nothing more.
class Path_shortening {
public:
  // Every dot is looked at.
  Path_shortening(const std::vector<Dot>& dots, Pen_path& path)
      : dots(dots), path(path), near(dots, neighbours_tried), waiting(dots.size(), false)
  {
    for (std::ptrdiff_t place = 0; place < path.size(); ++place)
      look_again(path.dot_at(place));
  }

  // Only the dots at `places` are looked at first.
  Path_shortening(const std::vector<Dot>& dots, Pen_path& path,
                  const std::vector<std::ptrdiff_t>& places)
      : dots(dots), path(path), near(dots, neighbours_tried), waiting(dots.size(), false)
  {
    touched(places);
  }

  void run()
  {
    std::size_t looks = looks_per_dot * dots.size();
    while (!queue.empty() && looks-- > 0) {
      const std::uint32_t a = queue.front();
      queue.pop_front();
      waiting[a] = false;
      if (shorten_at(a))
        look_again(a);
    }
  }

private:
  // The first move that joins a to one of its nearest neighbours and
  // shortens the path. Neighbours no nearer than both of a's own steps
  // are not tried: joining them gains little, if anything.
  bool shorten_at(std::uint32_t a)
  {
    const std::ptrdiff_t p = path.place_of(a);
    const double longest_own = std::max(path.step(p - 1), path.step(p));
    for (const std::uint32_t* c = near.begin(a); c != near.end(a); ++c) {
      if (distance(dots[a], dots[*c]) >= longest_own)
        return false;
      const std::ptrdiff_t q = path.place_of(*c);
      if (two_opt(std::min(p, q), std::max(p, q)) ||
          two_opt(std::min(p, q) - 1, std::max(p, q) - 1) || or_opt(p, q))
        return true;
    }
    return false;
  }

  // Reversing places i + 1 .. j joins the dots at i and j, and those at
  // i + 1 and j + 1.
  bool two_opt(std::ptrdiff_t i, std::ptrdiff_t j)
  {
    if (j - i < 2 || j - i > longest_stretch)
      return false;
    const double gain = path.step(i) + path.step(j) - path.join(i, j) - path.join(i + 1, j + 1);
    if (gain <= least_gain)
      return false;
    touched(std::initializer_list<std::ptrdiff_t>{i, i + 1, j, j + 1});
    path.reverse(i + 1, j);
    return true;
  }

  // A run of one to three dots with the dot at p at one end, moved next to
  // the dot at q, with p's dot beside q's.
  bool or_opt(std::ptrdiff_t p, std::ptrdiff_t q)
  {
    for (std::ptrdiff_t length = 1; length <= 3; ++length) {
      if (p + length - 1 < path.size() && (q < p || q > p + length - 1) &&
          (move_run(p, p + length - 1, q, false) || move_run(p, p + length - 1, q - 1, true)))
        return true;
      if (length > 1 && p - length + 1 >= 0 && (q < p - length + 1 || q > p) &&
          (move_run(p - length + 1, p, q, true) || move_run(p - length + 1, p, q - 1, false)))
        return true;
    }
    return false;
  }

  // The run at first .. last moved between places `after` and after + 1.
  bool move_run(std::ptrdiff_t first, std::ptrdiff_t last, std::ptrdiff_t after, bool reversed)
  {
    if ((first - 1 <= after && after <= last) || std::abs(after - first) > longest_stretch)
      return false;
    const std::ptrdiff_t near_end = reversed ? last : first, far_end = reversed ? first : last;
    const double gain = path.step(first - 1) + path.step(last) + path.step(after) -
                        path.join(first - 1, last + 1) - path.join(after, near_end) -
                        path.join(far_end, after + 1);
    if (gain <= least_gain)
      return false;
    touched(std::initializer_list<std::ptrdiff_t>{first - 1, first, last, last + 1, after, after + 1});
    path.move_run(first, last, after, reversed);
    return true;
  }

  template <class Places>
  void touched(const Places& places)
  {
    for (const std::ptrdiff_t place : places)
      if (path.real(place))
        look_again(path.dot_at(place));
  }

  void look_again(std::uint32_t dot)
  {
    if (!waiting[dot]) {
      waiting[dot] = true;
      queue.push_back(dot);
    }
  }

  const std::vector<Dot>& dots;
  Pen_path& path;
  const Near_neighbours near;
  std::deque<std::uint32_t> queue;
  std::vector<bool> waiting;
};

// Where piece p of `pieces` equal pieces of n dots starts; piece `pieces`
// starts at n.
std::size_t start_of_piece(std::size_t n, std::size_t pieces, std::size_t p)
{
  return n * p / pieces;
}

// The curve is cut into pieces, one for each core, that are shortened on
// their own: a piece's moves stay within it, so the pieces share nothing.
// Each piece's path comes from and goes on to its neighbours' dots next to
// it on the curve, so that its moves weigh the steps across its ends.
Dot_order shortened_in_pieces(const std::vector<Dot>& dots, std::size_t pieces)
{
  const std::size_t n = dots.size();
  Dot_order order(n);
  const auto shorten = [&](std::size_t piece) {
    const std::size_t first = start_of_piece(n, pieces, piece);
    const std::size_t end = start_of_piece(n, pieces, piece + 1);
    const std::vector<Dot> own(dots.begin() + first, dots.begin() + end);
    Dot_order identity(own.size());
    std::iota(identity.begin(), identity.end(), 0u);
    Pen_path path(own, std::move(identity), first > 0 ? &dots[first - 1] : nullptr,
                  end < n ? &dots[end] : nullptr);
    Path_shortening(own, path).run();
    const Dot_order shortened = path.take();
    for (std::size_t k = 0; k < shortened.size(); ++k)
      order[first + k] = std::uint32_t(first + shortened[k]);
  };
  std::atomic<std::size_t> next_piece{0};
  on_threads(pieces, [&] {
    for (std::size_t piece; (piece = next_piece++) < pieces;)
      shorten(piece);
  });
  return order;
}

// The pieces' ends have moved since their neighbours took them as fixed:
// the whole path is shortened once more, starting from the dots where the
// pieces meet.
void mend_joins(const std::vector<Dot>& dots, std::size_t pieces, Dot_order& order)
{
  if (pieces == 1)
    return;
  std::vector<std::ptrdiff_t> joins;
  for (std::size_t piece = 1; piece < pieces; ++piece) {
    const std::ptrdiff_t first = std::ptrdiff_t(start_of_piece(dots.size(), pieces, piece));
    joins.insert(joins.end(), {first - 2, first - 1, first, first + 1});
  }
  Pen_path path(dots, std::move(order));
  Path_shortening(dots, path, joins).run();
  order = path.take();
}

}  // namespace

// The search runs on the dots renumbered along the curve, so that dots
// near in the plane are near in memory too.
Dot_order plotting_order(const std::vector<Dot>& dots)
{
  const Dot_order hilbert = hilbert_order(dots);
  std::vector<Dot> along_curve(dots.size());
  for (std::size_t k = 0; k < dots.size(); ++k)
    along_curve[k] = dots[hilbert[k]];
  const std::size_t pieces = number_of_shares(dots.size(), smallest_piece);
  Dot_order shortened = shortened_in_pieces(along_curve, pieces);
  mend_joins(along_curve, pieces, shortened);
  // Gains are weighed a few steps at a time; summed whole, rounding could
  // still tip the balance the other way.
  if (pen_travel(along_curve, shortened) > pen_travel(dots, hilbert))
    return hilbert;
  for (std::uint32_t& dot : shortened)
    dot = hilbert[dot];
  return shortened;
}

double pen_travel(const std::vector<Dot>& dots, const Dot_order& order)
{
  double travel = 0;
  for (std::size_t k = 1; k < order.size(); ++k)
    travel += distance(dots[order[k - 1]], dots[order[k]]);
  return travel;
}
