#ifndef PLENKO_DENSITY_H
#define PLENKO_DENSITY_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A picture as its luminance: `width` x `height` values from 0 (black) to 1
// (white), row by row from the top, as image files and arrays hold them.
struct Luminance_image {
  std::size_t width = 0, height = 0;
  std::vector<float> values;
};

// A density rho >= 0 over a picture's pixels, constant on each:
// rho = (1 - luminance)^gamma + floor, so darker is denser, and white keeps
// a floor that leaves a few cells where the picture is blank. Coordinates
// are the pixels' own: pixel (row j, column k) covers [k, k+1] x [j, j+1],
// row 0 at the bottom, as the diagram's y goes up.
//
// What the cells' integrals need is kept in place of the values: along each
// row, runs of `block` pixels each hold their running sums of the mass and
// of its first and second moments about the run's left end. Sums over a
// whole row, from its left end, would grow with the picture's width to the
// third power, and the differences a cell's integral takes of them would
// lose the digits of its second moment; within a run they stay small. That
// is three doubles, 24 bytes, per pixel, and per pixel of the padding that
// rounds the picture up to whole tiles (below).
class Density {
public:
  static constexpr double floor = 0.01;
  static constexpr std::size_t block = 64;

  // The running sums at the right end of a pixel, over its run so far.
  struct Run_sums {
    double mass, first, second;
  };

  // Throws std::invalid_argument for an image without pixels, a value
  // outside [0, 1] or a gamma that is not positive and finite.
  Density(const Luminance_image& image, double gamma);
  // The same, of a picture of columns x rows handed over a row at a time
  // from the top, as a file is read: each call of `next_row` gives the
  // next row's luminance, which need last only until the following call.
  Density(std::size_t columns, std::size_t rows, double gamma,
          const std::function<const float*()>& next_row);

  // What the sums of a picture of that size take, in bytes.
  static std::size_t bytes_for(std::size_t columns, std::size_t rows)
  {
    return padded(columns, block) * padded(rows, tile_rows) * sizeof(Run_sums);
  }

  std::size_t columns() const { return width; }
  std::size_t rows() const { return height; }
  std::size_t blocks() const { return (width + block - 1) / block; }

  double value(std::size_t row, std::size_t column) const
  {
    const Run_sums* through = &sums(row, column);
    return through->mass - before_in_run(through, column).mass;
  }
  // The integral of rho over row `row` from column boundary `first_block *
  // block` to column boundary k, of rho (s - about)^a ds for a = 0, 1, 2:
  // negative when k lies to the left.
  struct Row_integrals {
    double mass, first, second;
  };
  Row_integrals row_integrals(std::size_t row, std::size_t first_block, std::size_t k,
                              double about) const
  {
    Row_integrals r = run_part(row, k, about);
    add_runs_between(r, row, first_block, k, about);
    return r;
  }
  // A pixel's value, and the row's integrals up to its left side as
  // row_integrals gives them, about the left end of run `first_block`:
  // both from the sums of the pixel and of the one before it in its run,
  // which lie side by side. Within that run the integrals are the run's
  // own sums.
  struct Pixel_integrals {
    double value;
    Row_integrals before;
  };
  Pixel_integrals pixel(std::size_t row, std::size_t first_block, std::size_t k) const
  {
    const Run_sums* through = &sums(row, k);
    const Run_sums& previous = before_in_run(through, k);
    const double value = through->mass - previous.mass;
    if (k / block == first_block) [[likely]]
      return {value, {previous.mass, previous.first, previous.second}};
    return {value, row_integrals(row, first_block, k, double(first_block * block))};
  }
  // Asks for the sums of the pixels in rows row0..row1 and columns
  // column0..column1, clamped to the picture, to be brought into the cache.
  void prefetch(double row0, double row1, double column0, double column1) const;
  // Integral of rho over a whole row, over run b of a row, and over the
  // picture.
  double row_mass(std::size_t row) const;
  double run_mass(std::size_t row, std::size_t b) const { return whole_run(row, b, 0).mass; }
  double mass() const { return total; }
  // The column whose pixel holds the point where the mass of run b of the
  // row, from the run's left end, reaches `mass`.
  std::size_t column_in_run(std::size_t row, std::size_t b, double mass) const;

private:
  // The sums are kept in tiles of `tile_rows` rows of one run each, tile
  // after tile along a band of rows, so that the few rows a cell spans lie
  // close together in memory rather than a whole picture's row apart. The
  // tiles are all whole: the picture is padded to whole runs and bands, so
  // that a pixel's place takes shifts and no more.
  static constexpr std::size_t tile_rows = 8;
  // The sums before a run's first pixel.
  static constexpr Run_sums nothing{0, 0, 0};
  static std::size_t padded(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }
  std::size_t index(std::size_t row, std::size_t column) const
  {
    return row / tile_rows * band_size + column / block * (block * tile_rows) +
           row % tile_rows * block + column % block;
  }
  const Run_sums& sums(std::size_t row, std::size_t column) const
  {
    return prefix[index(row, column)];
  }
  // The sums of the pixel before `through`, at `column`, in its run, which
  // lies beside it; nothing before a run's first pixel.
  static const Run_sums& before_in_run(const Run_sums* through, std::size_t column)
  {
    return column % block != 0 ? through[-1] : nothing;
  }
  // Moments about a run's left end b0, moved to moments about `about`:
  // with d = b0 - about, s - about = (s - b0) + d.
  static Row_integrals shifted(const Run_sums& s, double d)
  {
    return {s.mass, s.first + d * s.mass, s.second + 2 * d * s.first + d * d * s.mass};
  }
  // The sums over [start of k's run, k), shifted to moments about `about`.
  Row_integrals run_part(std::size_t row, std::size_t k, double about) const
  {
    const std::size_t start = k / block * block;
    if (k == start)
      return {0, 0, 0};
    return shifted(sums(row, k - 1), double(start) - about);
  }
  Row_integrals whole_run(std::size_t row, std::size_t b, double about) const;
  // Adds the whole runs between first_block's and k's to r, signed as
  // row_integrals counts them.
  void add_runs_between(Row_integrals& r, std::size_t row, std::size_t first_block,
                        std::size_t k, double about) const
  {
    const std::size_t b = k / block;
    if (b != first_block)
      add_whole_runs(r, row, std::min(b, first_block), std::max(b, first_block),
                     b > first_block ? 1 : -1, about);
  }
  // Adds sign times the runs first .. last - 1 to r.
  void add_whole_runs(Row_integrals& r, std::size_t row, std::size_t first, std::size_t last,
                      double sign, double about) const;

  std::size_t width, height;
  std::size_t band_size;  // sums in a band of tile_rows rows
  std::vector<Run_sums> prefix;
  double total = 0;
};

#endif
