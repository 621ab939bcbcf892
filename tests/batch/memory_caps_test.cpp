#include "tests/batch/child_process.h"
#include "tests/files/test_pictures.h"
#include "tests/picture/read_png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// Runs under a limit on the address space.

// Mesa's rasteriser starts a thread a core, each reserving a heap of its
// own, and short of address space it crashed at its start, whatever the
// picture's size.
TEST(MemoryCaps, APictureIsDrawnUnderALimitOnTheAddressSpace)
{
  for (const rlim_t megabytes : {600, 1000, 1500}) {
    Temporary_folder folder;
    Child_limits limits;
    limits.address_bytes = megabytes << 20;
    Child_process run(folder, {"--batch", "--seed", "3", "--random", "200", "--png", "out.png",
                               "--size", "256"},
                      Child_process::to_file, limits);
    const Child_process::Ended ended = run.wait();
    EXPECT_EQ(ended.signal, 0) << megabytes << " MB";
    EXPECT_EQ(ended.status, 0) << megabytes << " MB: " << ended.err;
    EXPECT_EQ(read_png(folder.file("out.png")).width, 256) << megabytes << " MB";
  }
}

// The quasi-Newton minimiser needs twice the generators' memory again: a
// run that has room for the generators but not for it says so, naming it,
// and writes nothing.
TEST(MemoryCaps, AMinimiserThatCannotFitIsRefusedNamingIt)
{
  Temporary_folder folder;
  Child_limits limits;
  limits.address_bytes = rlim_t(1200) << 20;
  Child_process run(folder, {"--batch", "--seed", "1", "--random", "2000000", "--method",
                             "quasi-newton", "--steps", "2", "--save", "out.csv"},
                    Child_process::to_file, limits);
  const Child_process::Ended ended = run.wait();
  EXPECT_EQ(ended.status, 1) << ended.err;
  EXPECT_EQ(ended.err.rfind("plenko: Not enough memory for the quasi-Newton minimiser of 2000000 "
                            "generators: it needs about ", 0),
            0u)
      << ended.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.csv")));
}

// A picture is weighed by what it takes, read from its header before any
// pixel is decoded: refused, naming it and what it needs, under a cap that
// leaves less; read, under a cap that leaves just that and a little more.
TEST(MemoryCaps, ADensityPictureFitsTheMemoryItSaysItNeeds)
{
  Temporary_folder folder;
  constexpr unsigned int side = 4000;
  write_png_rows(folder.file("big.png"), side, side, PNG_COLOR_TYPE_GRAY, 8, false,
                 [](png_uint_32 j, png_bytep row) { std::fill_n(row, side, png_byte(j * 255 / side)); });
  write_jpeg_rows(folder.file("big.jpg"), side, side, 1, true,
                  [](unsigned int j, JSAMPROW row) { std::fill_n(row, side, JSAMPLE(j * 255 / side)); });
  for (const char* picture : {"big.png", "big.jpg"}) {
    SCOPED_TRACE(picture);
    const std::vector<std::string> run = {"--batch", "--density", picture, "--random", "10",
                                          "--save", "out.csv"};
    Child_limits limits;
    limits.address_bytes = rlim_t(300) << 20;
    Child_process refused(folder, run, Child_process::to_file, limits);
    const Child_process::Ended ended = refused.wait();
    EXPECT_EQ(ended.status, 1) << ended.err;
    const std::string named = std::string("plenko: The density picture ") + picture +
                              " (4000 × 4000 pixels) needs ";
    ASSERT_EQ(ended.err.rfind(named, 0), 0u) << ended.err;
    unsigned long needs = 0, free = 0;
    ASSERT_EQ(std::sscanf(ended.err.c_str() + named.size(), "%lu MB; %lu MB are free", &needs, &free), 2)
        << ended.err;
    EXPECT_GE(needs, (std::size_t(side) * side * 24) >> 20);  // the sums alone take 24 bytes a pixel
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.csv")));

    limits.address_bytes = (rlim_t(300 - free + needs) + 48) << 20;
    Child_process read(folder, run, Child_process::to_file, limits);
    const Child_process::Ended fitted = read.wait();
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file("out.csv")));
    std::filesystem::remove(folder.file("out.csv"));
  }
}
