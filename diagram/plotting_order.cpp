#include "diagram/plotting_order.h"

#include "diagram/hilbert_order.h"
#include "diagram/near_neighbours.h"
#include "diagram/pen_path.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <initializer_list>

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

// The dots whose steps a move changes are looked at again; so is a dot
// that gained, until it gains nothing more.
class Path_shortening {
public:
  Path_shortening(const std::vector<Dot>& dots, Pen_path& path)
      : dots(dots), path(path), near(dots, neighbours_tried), waiting(dots.size(), true)
  {
    for (std::ptrdiff_t place = 0; place < path.size(); ++place)
      queue.push_back(path.dot_at(place));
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
    touched({i, i + 1, j, j + 1});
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
    touched({first - 1, first, last, last + 1, after, after + 1});
    path.move_run(first, last, after, reversed);
    return true;
  }

  void touched(std::initializer_list<std::ptrdiff_t> places)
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

}  // namespace

// The search runs on the dots renumbered along the curve, so that dots
// near in the plane are near in memory too.
Dot_order plotting_order(const std::vector<Dot>& dots)
{
  const Dot_order hilbert = hilbert_order(dots);
  std::vector<Dot> along_curve(dots.size());
  Dot_order identity(dots.size());
  for (std::size_t k = 0; k < dots.size(); ++k) {
    along_curve[k] = dots[hilbert[k]];
    identity[k] = std::uint32_t(k);
  }
  Pen_path path(along_curve, identity);
  Path_shortening(along_curve, path).run();
  Dot_order shortened = path.take();
  // Gains are weighed a few steps at a time; summed whole, rounding could
  // still tip the balance the other way.
  if (pen_travel(along_curve, shortened) > pen_travel(along_curve, identity))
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
