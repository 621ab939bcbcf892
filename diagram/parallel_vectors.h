#ifndef PLENKO_PARALLEL_VECTORS_H
#define PLENKO_PARALLEL_VECTORS_H

#include "diagram/work_shares.h"

#include <Eigen/Core>
#include <boost/iterator/counting_iterator.hpp>

#include <algorithm>
#include <vector>

// The minimiser's vector work, shared out over the cores: at a million
// generators each vector is 16 MB, and one core alone cannot draw them
// through memory as fast as the cores together. A pass over a vector of a
// hundred thousand generators takes a tenth of a millisecond, about as long
// as waking a helper for it, so shares are larger.
namespace parallel_vectors_detail {

constexpr std::size_t smallest_share = 250000;

}  // namespace parallel_vectors_detail

// Calls work(from, count, piece) over consecutive pieces of the indices
// [0, size), on as many cores as pay.
template <class Work>
void over_index_pieces(Eigen::Index size, Work work)
{
  typedef boost::counting_iterator<Eigen::Index> Index;
  share_out(Index(0), Index(size), std::size_t(size), parallel_vectors_detail::smallest_share,
            [&work](Index begin, Index end, std::size_t, std::size_t piece) {
              work(*begin, *end - *begin, piece);
            });
}

// The sum over the pieces of [0, size) of piece_sum(from, count), added
// piece by piece in a fixed order, so that it is the same on any number of
// cores.
template <class Piece_sum>
double parallel_sum(Eigen::Index size, Piece_sum piece_sum)
{
  using namespace parallel_vectors_detail;
  std::vector<double> piece_sums(number_of_pieces(std::size_t(size), smallest_share));
  over_index_pieces(size, [&](Eigen::Index from, Eigen::Index count, std::size_t piece) {
    piece_sums[piece] = piece_sum(from, count);
  });
  double sum = 0;
  for (const double s : piece_sums)
    sum += s;
  return sum;
}

// a . b
inline double parallel_dot(const Eigen::VectorXd& a, const Eigen::VectorXd& b)
{
  return parallel_sum(a.size(), [&](Eigen::Index from, Eigen::Index count) {
    return a.segment(from, count).dot(b.segment(from, count));
  });
}

// The largest |a_i|.
inline double parallel_largest_magnitude(const Eigen::VectorXd& a)
{
  using namespace parallel_vectors_detail;
  std::vector<double> piece_largest(number_of_pieces(std::size_t(a.size()), smallest_share), 0);
  over_index_pieces(a.size(), [&](Eigen::Index from, Eigen::Index count, std::size_t piece) {
    if (count > 0)
      piece_largest[piece] = a.segment(from, count).cwiseAbs().maxCoeff();
  });
  return *std::max_element(piece_largest.begin(), piece_largest.end());
}

// y = x.
inline void parallel_copy(Eigen::VectorXd& y, const Eigen::VectorXd& x)
{
  y.resize(x.size());
  over_index_pieces(x.size(), [&](Eigen::Index from, Eigen::Index count, std::size_t) {
    y.segment(from, count) = x.segment(from, count);
  });
}

// y = t x; y may be x.
inline void parallel_scale(Eigen::VectorXd& y, double t, const Eigen::VectorXd& x)
{
  y.resize(x.size());
  over_index_pieces(x.size(), [&](Eigen::Index from, Eigen::Index count, std::size_t) {
    y.segment(from, count) = t * x.segment(from, count);
  });
}

// y = x + t d.
inline void parallel_step(Eigen::VectorXd& y, const Eigen::VectorXd& x, double t,
                          const Eigen::VectorXd& d)
{
  y.resize(x.size());
  over_index_pieces(x.size(), [&](Eigen::Index from, Eigen::Index count, std::size_t) {
    y.segment(from, count) = x.segment(from, count) + t * d.segment(from, count);
  });
}

// y += t d.
inline void parallel_add(Eigen::VectorXd& y, double t, const Eigen::VectorXd& d)
{
  over_index_pieces(y.size(), [&](Eigen::Index from, Eigen::Index count, std::size_t) {
    y.segment(from, count) += t * d.segment(from, count);
  });
}

#endif
