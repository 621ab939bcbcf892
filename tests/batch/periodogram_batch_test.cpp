#include "tests/batch/child_process.h"
#include "tests/batch/text_lines.h"
#include "tests/picture/read_png.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

std::vector<std::string> fields(const std::string& line)
{
  std::vector<std::string> result;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');)
    result.push_back(field);
  if (!line.empty() && line.back() == ',')
    result.emplace_back();
  return result;
}

}  // namespace

// A 20 x 20 grid on the torus is a square lattice: its first Bragg peaks
// lie at frequency 20, which is sqrt(sqrt(3) / 2) of the principal
// frequency of 400 points, and its points stand that fraction of the
// hexagonal spacing apart. White noise spreads its power evenly, pairs at
// every distance alike.
TEST(BatchSpectrum, WritesTheTableAndThePictureAndTellsThePeakAndTheLeastDistance)
{
  Temporary_folder folder;
  Child_process lattice(folder, {"--batch", "--domain", "periodic", "--grid", "400", "--spectrum",
                                 "lattice.csv", "--spectrum-png", "lattice.png"});
  const Child_process::Ended run = lattice.wait();
  ASSERT_EQ(run.status, 0) << run.err;
  // Two vectors of P = n among the 56 independent ones of the ring at 20.
  double peak, at, low, least;
  ASSERT_EQ(std::sscanf(run.err.c_str(),
                        "plenko: spectrum of 400 generators: peak %lf at %lf principal frequencies, "
                        "power below half the principal frequency %lf; normalised minimum "
                        "distance %lf\n",
                        &peak, &at, &low, &least),
            4)
      << run.err;
  EXPECT_NEAR(peak, 2 * 400 / 56.0, 0.01);
  EXPECT_NEAR(at, 0.9306, 1e-4);
  EXPECT_NEAR(low, 0, 1e-9);
  EXPECT_NEAR(least, 0.9306, 1e-4);
  EXPECT_EQ(lines(run.err).size(), 1u);
  const Rgb_image picture = read_png(folder.file("lattice.png"));
  EXPECT_EQ(picture.width, 1024);
  EXPECT_EQ(picture.height, 512);

  Child_process noise(folder, {"--batch", "--seed", "4", "--domain", "periodic", "--random", "3000",
                               "--spectrum", "noise.csv"});
  ASSERT_EQ(noise.wait().status, 0);
  const std::vector<std::string> table = lines(Temporary_folder::contents(folder.file("noise.csv")));
  ASSERT_GT(table.size(), 60u);
  EXPECT_EQ(table[0], "frequency,frequency_principal,power,anisotropy_db,vectors,radius,radius_spacing,rdf");
  double power = 0, rdf = 0, previous = -1;
  for (std::size_t row = 1; row < table.size(); ++row) {
    const std::vector<std::string> f = fields(table[row]);
    ASSERT_EQ(f.size(), 8u) << table[row];
    const double frequency = std::stod(f[0]);
    EXPECT_GT(frequency, previous);
    previous = frequency;
    power += std::stod(f[2]) * std::stod(f[4]);
    if (row <= 60)
      rdf += std::stod(f[7]) / 60;
    else
      EXPECT_EQ(f[7], "");
  }
  double vectors = 0;
  for (std::size_t row = 1; row < table.size(); ++row)
    vectors += std::stod(fields(table[row])[4]);
  EXPECT_NEAR(power / vectors, 1, 0.02);
  EXPECT_NEAR(rdf, 1, 0.05);
  EXPECT_FALSE(std::filesystem::exists(folder.file("noise.png")));
}

// The spectrum's files are results like the others: checked before any
// step, never the same file as another result.
TEST(BatchSpectrum, ResultsThatCannotBeWrittenAreRefusedBeforeAnyWork)
{
  const struct {
    std::vector<std::string> results;
    int status;
    const char* error;
  } cases[] = {
      {{"--spectrum-png", "s.gif"}, 1,
       "plenko: s.gif: cannot be saved: the name must end in .png, .jpg or .jpeg\n"},
      {{"--spectrum", "no/such/s.csv"}, 1,
       "plenko: no/such/s.csv: cannot be saved: No such file or directory\n"},
      {{"--spectrum-png", "no/such/s.png"}, 1,
       "plenko: no/such/s.png: cannot be saved: No such file or directory\n"},
      {{"--spectrum", "s.csv", "--save", "./s.csv"}, 2,
       "plenko: --spectrum: names the file that --save writes\nRun with --help for more information.\n"},
      {{"--spectrum", ""}, 2,
       "plenko: --spectrum: \"\" names no file\nRun with --help for more information.\n"},
  };
  Temporary_folder folder;
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--batch", "--random", "200", "--steps", "5", "--log", "-"};
    arguments.insert(arguments.end(), c.results.begin(), c.results.end());
    Child_process plenko(folder, arguments);
    const Child_process::Ended run = plenko.wait();
    EXPECT_EQ(run.status, c.status) << c.error;
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(plenko.out(), "") << c.error;  // not a step was taken
  }
}
