#include "tests/files/temporary_folder.h"
#include "tests/files/test_pictures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// What the kernel holds a process to: RLIM_INFINITY for no limit.
struct Limits {
  rlim_t processes = RLIM_INFINITY;
  rlim_t address_space = RLIM_INFINITY;
};

struct Outcome {
  bool exited;  // rather than killed by a signal, as by an abort
  int status;
  std::string err;
};

// Root's processes are not held to a limit on processes: the child becomes
// a user that owns no other process, so that its own threads are all that
// count.
void become_an_ordinary_user()
{
  if (::geteuid() != 0)
    return;
  const uid_t nobody_else = uid_t(1u << 30 | unsigned(::getpid()));
  if (::setgroups(0, nullptr) != 0 || ::setgid(nobody_else) != 0 || ::setuid(nobody_else) != 0)
    ::_exit(126);
}

void hold_to(int resource, rlim_t most)
{
  const rlimit limit{most, most};
  if (::setrlimit(resource, &limit) != 0)
    ::_exit(126);
}

// The real program in batch mode, in `folder`, under `limits`.
Outcome plenko(const Temporary_folder& folder, const std::string& arguments, Limits limits)
{
  std::vector<std::string> words{PLENKO_EXECUTABLE};
  std::istringstream in(arguments);
  for (std::string word; in >> word;)
    words.push_back(word);
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string err = folder.file("stderr");

  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open("/dev/null", O_WRONLY), errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || errors < 0 || ::dup2(out, 1) < 0 || ::dup2(errors, 2) < 0 ||
        ::chdir(folder.path.c_str()) != 0)
      ::_exit(126);
    if (limits.processes != RLIM_INFINITY) {
      become_an_ordinary_user();
      hold_to(RLIMIT_NPROC, limits.processes);
    }
    if (limits.address_space != RLIM_INFINITY)
      hold_to(RLIMIT_AS, limits.address_space);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status),
          Temporary_folder::contents(err)};
}

// A folder that the child, whoever it runs as, can write its results in.
struct Shared_folder : Temporary_folder {
  Shared_folder() { ::chmod(path.c_str(), 0777); }
};

}  // namespace

// Work that cannot start its threads runs on those it has, down to the
// first thread alone, and gives the points it gives on every core: seeding,
// loading, a density, the torus, every method.
TEST(ResourceLimits, WorkWithoutItsThreadsRunsOnTheThreadsItHas)
{
  Shared_folder folder;
  ASSERT_TRUE(write_grey_png(folder.file("ramp.png"), 64, 64,
                             [](unsigned int, unsigned int column) { return int(4 * column); }));
  const std::string seeded = "--batch --seed 1 --random 200000 ";
  ASSERT_EQ(plenko(folder, seeded + "--save start.csv", Limits()).status, 0);
  const char* const runs[] = {
      "--random 200000 --steps 2",
      "--random 200000 --steps 2 --domain periodic --height 0.8",
      "--random 200000 --steps 2 --density ramp.png",
      "--random 200000 --steps 3 --method quasi-newton",
      "--load start.csv --steps 1",
      "--random 20000 --steps 1 --stipples --svg dots.svg",
  };
  for (const char* run : runs) {
    const std::string arguments = std::string("--batch --seed 1 ") + run + " --save ";
    const Outcome free = plenko(folder, arguments + "free.csv", Limits());
    ASSERT_TRUE(free.exited && free.status == 0) << run << "\n" << free.err;
    for (const rlim_t processes : {rlim_t(1), rlim_t(3)}) {
      Limits limits;
      limits.processes = processes;
      const Outcome held = plenko(folder, arguments + "held.csv", limits);
      EXPECT_TRUE(held.exited && held.status == 0)
          << run << " under " << processes << " processes: " << held.status << "\n" << held.err;
      EXPECT_EQ(Temporary_folder::contents(folder.file("held.csv")),
                Temporary_folder::contents(folder.file("free.csv")))
          << run << " under " << processes << " processes";
    }
  }
}

// Under a small address space threads cannot get their stacks: the run goes
// on without them, and only a real lack of memory ends it, cleanly.
TEST(ResourceLimits, ASmallAddressSpaceEndsARunCleanlyIfAtAll)
{
  Shared_folder folder;
  const char* const runs[] = {
      "--random 1000000 --steps 1",
      "--random 1000000 --steps 1 --domain periodic",
      "--random 1000000 --steps 2 --method quasi-newton",
  };
  for (const char* run : runs)
    for (const rlim_t megabytes : {250, 500, 1000}) {
      Limits limits;
      limits.address_space = megabytes << 20;
      const Outcome capped = plenko(folder, std::string("--batch --seed 1 ") + run, limits);
      ASSERT_TRUE(capped.exited) << run << " under " << megabytes << " MB: signal " << capped.status;
      if (capped.status != 0) {
        EXPECT_EQ(capped.status, 1) << run << " under " << megabytes << " MB";
        EXPECT_NE(capped.err.find("Not enough memory"), std::string::npos)
            << run << " under " << megabytes << " MB: " << capped.err;
      }
    }
}
