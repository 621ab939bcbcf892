#include "files/file_error.h"
#include "picture/periodogram_picture.h"
#include "tests/files/temporary_folder.h"
#include "tests/picture/read_png.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

unsigned char grey_at(const Rgb_image& image, int x, int y)
{
  return image.rgb[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3];
}

// m x m points on the unit torus: P = n at the multiples of m in both
// axes, 0 elsewhere.
Spectrum of_a_lattice(int m)
{
  std::vector<Sample_point> points;
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < m; ++i)
      points.push_back({(i + 0.5) / m, (j + 0.5) / m});
  return spectrum(points, Domain{Domain::periodic, 1});
}

}  // namespace

// Each frequency vector is a square of pixels, the origin in the middle:
// the lattice's Bragg peaks near white, its empty frequencies black; the
// curve's panel is white but for its lines.
TEST(SpectrumPicture, PutsEachFrequencyWhereItsVectorPoints)
{
  const int m = 8, side = 340;
  const Spectrum s = of_a_lattice(m);
  const Periodogram& p = s.periodogram;
  const Rgb_image image = periodogram_picture(s, side);
  ASSERT_EQ(image.width, 2 * side);
  ASSERT_EQ(image.height, side);
  const auto pixel_of = [&](int kx, int ky) {
    const double column = (kx + p.kx_reach + 0.5) * side / p.columns();
    const double row = (p.ky_reach - ky + 0.5) * side / p.rows();
    return std::pair<int, int>(int(column), int(row));
  };
  for (const auto& [kx, ky, grey] : {std::tuple{m, 0, 251}, {0, -m, 251}, {m, m, 251},
                                     {m / 2, 0, 0}, {1, 1, 0}, {0, 0, 0}}) {
    const auto [x, y] = pixel_of(kx, ky);
    EXPECT_EQ(grey_at(image, x, y), grey) << kx << ", " << ky;
  }
  EXPECT_EQ(grey_at(image, side + 2, 2), 255);
  EXPECT_EQ(grey_at(image, side + side / 10, side / 2), 0) << "the power axis";
}

TEST(SpectrumPicture, IsSavedAsItsNameSaysAndRefusesOtherNames)
{
  Temporary_folder folder;
  const Spectrum s = of_a_lattice(6);
  save_periodogram_picture(s, 100, folder.file("s.png"));
  const Rgb_image read = read_png(folder.file("s.png"));
  EXPECT_EQ(read.width, 200);
  EXPECT_EQ(read.rgb, periodogram_picture(s, 100).rgb);
  EXPECT_THROW(save_periodogram_picture(s, 100, folder.file("s.gif")), File_error);
}
