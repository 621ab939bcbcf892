#ifndef PLENKO_GENERATORS_H
#define PLENKO_GENERATORS_H

#include <cmath>
#include <limits>
#include <vector>

template <class Gt, class Tds>
std::size_t Plenko<Gt, Tds>::number_of_vertices() const
{
  // With 1000 generators and 300 copies the base counts 1300 and this gives 1000; once the halo is
  // lifted the two agree.
  return Base::number_of_vertices() - halo.size();
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Finite_vertices_iterator Plenko<Gt, Tds>::finite_vertices_begin() const
{
  // The filter needs the base's end to stop at when the last vertices are copies. It holds
  // the_domain by address, so a later change of domain alters what it skips.
  return Finite_vertices_iterator(Base::finite_vertices_end(), Leave_out_copies{&the_domain},
                                  Base::finite_vertices_begin());
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Finite_vertices_iterator Plenko<Gt, Tds>::finite_vertices_end() const
{
  return Finite_vertices_iterator(Base::finite_vertices_end(), Leave_out_copies{&the_domain},
                                  Base::finite_vertices_end());
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point_iterator Plenko<Gt, Tds>::points_begin() const
{
  return Point_iterator(Base::points_end(), Leave_out_copies{&the_domain}, Base::points_begin());
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point_iterator Plenko<Gt, Tds>::points_end() const
{
  return Point_iterator(Base::points_end(), Leave_out_copies{&the_domain});
}

template <class Gt, class Tds>
bool Plenko<Gt, Tds>::is_copy(Vertex_handle v) const
{
  // The infinite vertex has no meaningful point, so it is ruled out before its point is read.
  return the_domain.kind == Domain::periodic && !this->is_infinite(v) &&
         !in_period(the_domain, v->point());
}

// Whole or not at all: where memory runs out on the way, the generators
// go back into the domain they had.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::set_domain(const Domain& domain)
{
  std::vector<Point> kept(points_begin(), points_end());
  std::vector<Point> points = kept;
  for (Point& p : points)
    p = confined_point(domain, p);
  std::optional<Placed_density> placed;
  if (placed_density)
    placed.emplace(placed_density->shared(), domain);
  const Domain was = the_domain;
  const auto take = [this](const Domain& domain, std::optional<Placed_density>& placed,
                           std::vector<Point>& points) {
    clear();
    the_domain = domain;
    placed_density.swap(placed);
    insert_generators(points);
  };
  try {
    take(domain, placed, points);
  } catch (...) {
    take(was, placed, kept);
    throw;
  }
}

template <class Gt, class Tds>
const Density* Plenko<Gt, Tds>::density() const
{
  return placed_density ? &placed_density->density() : nullptr;
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::set_density(std::shared_ptr<const Density> density)
{
  if (density)
    placed_density = Placed_density(std::move(density), the_domain);  // kept if this throws
  else
    placed_density.reset();
  ++changes;
  restart_measures();
}

// Copies go before the generators move or change in number, and come back
// after: the band and its copies depend on all of them.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::lift_halo()
{
  if (the_domain.kind == Domain::periodic)
    halo.lift(*this, the_domain);
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::place_halo()
{
  if (the_domain.kind == Domain::periodic && Base::number_of_vertices() > 0)
    halo.place(*this, the_domain, least_band());
}

// After a failure that may have left copies their records do not name:
// whatever copies there are go, found by their points, and all come back.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::place_halo_afresh()
{
  lift_halo();
  place_halo();
}

// A band of two mean spacings holds every circle of a relaxed
// diagram's cells; sparser corners of a random one widen it.
template <class Gt, class Tds>
double Plenko<Gt, Tds>::least_band() const
{
  return 2 * std::sqrt(the_domain.area() / double(number_of_vertices()));
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Vertex_handle Plenko<Gt, Tds>::nearest_generator(const Point& p) const
{
  const Vertex_handle v = this->nearest_vertex(p);
  if (v == Vertex_handle() || !is_copy(v))
    return v;
  // Rare enough (a press beyond the period) to look through them all.
  const Point q = confined_point(the_domain, v->point());
  // A copy's coordinates were rounded to float after the shift, so q may miss its generator by a
  // little: the search takes the least distance, not an equal point.
  Vertex_handle nearest = v;
  double least = std::numeric_limits<double>::infinity();
  for (auto g = finite_vertices_begin(); g != finite_vertices_end(); ++g) {
    const double dx = double(g->point().x()) - q.x(), dy = double(g->point().y()) - q.y();
    if (dx * dx + dy * dy < least) {
      least = dx * dx + dy * dy;
      nearest = g;
    }
  }
  return nearest;
}

#endif
