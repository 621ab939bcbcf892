#include "tests/batch/child_process.h"
#include "tests/picture/read_png.h"

#include <gtest/gtest.h>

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
