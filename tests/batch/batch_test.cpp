#include "files/point_file.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

typedef Diagram::Point Point;

struct Outcome {
  int status;
  std::string out, err;
};

// The real program, without any display, as a script would run it.
Outcome plenko(const Temporary_folder& folder, const std::string& arguments)
{
  const std::string out = folder.file("stdout"), err = folder.file("stderr");
  const std::string command = "cd '" + folder.path.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              PLENKO_EXECUTABLE + " " + arguments + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Temporary_folder::contents(out),
          Temporary_folder::contents(err)};
}

std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    result.push_back(line);
  return result;
}

}  // namespace

TEST(Batch, HelpPrintsTheUsage)
{
  Temporary_folder folder;
  const Outcome run = plenko(folder, "--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Usage: plenko [OPTIONS] [FILE]"), std::string::npos);
  for (const char* option : {"--until TOL", "--until-largest TOL", "--method METHOD", "--omega W"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  EXPECT_EQ(run.err, "");
}

TEST(Batch, BadArgumentsSayWhyInOneLineWithTheUsage)
{
  const char* cases[] = {
      "--steps 3",                        // batch options need --batch
      "--batch points.csv",               // a file to open is for the window
      "--batch --random 0",
      "--batch --random 10 --grid 9",
      "--batch --steps 2 --until 0.001",
      "--batch --max-steps 5",
      "--batch --until -1",
      "--batch --until 0.001 --until-largest 0.001",
      "--batch --steps 2 --until-largest 0.001",
      "--batch --method newton --steps 2",
      "--batch --omega 2 --method overrelaxed --steps 2",
      "--batch --omega 0.5 --method overrelaxed --steps 2",
      "--batch --size 0 --png a.png",
      "--batch --steps many",
      "--frobnicate",
      "--batch --domain torus",
      "--batch --domain periodic --height 5",
      "--batch --domain periodic --height 0.2",
      "--batch --height 0.5",             // a height is for a periodic domain
      "--batch --hex 4 --grid 16",
  };
  Temporary_folder folder;
  for (const char* arguments : cases) {
    const Outcome run = plenko(folder, arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    ASSERT_FALSE(run.err.empty()) << arguments;
    EXPECT_EQ(run.err.substr(0, 8), "plenko: ") << arguments;
    EXPECT_EQ(lines(run.err).at(1), "") << arguments;  // one line, then the usage
    EXPECT_NE(run.err.find("Usage: plenko"), std::string::npos) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

// What a new diagram draws after --seed is what the window draws after it.
TEST(Batch, SameSeedSameGeneratorsBitForBit)
{
  Temporary_folder folder;
  ASSERT_EQ(plenko(folder, "--batch --seed 41 --random 500 --save a.csv").status, 0);
  ASSERT_EQ(plenko(folder, "--batch --seed 41 --random 500 --save b.csv").status, 0);
  EXPECT_EQ(Temporary_folder::contents(folder.file("a.csv")),
            Temporary_folder::contents(folder.file("b.csv")));

  random_source().fix_start_seed(41);
  Diagram d;
  d.generate_random(500, true);
  const std::vector<Point> saved = read_points(folder.file("a.csv"));
  std::vector<Point> here;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    here.push_back(v->point());
  EXPECT_EQ(std::set<Point>(saved.begin(), saved.end()), std::set<Point>(here.begin(), here.end()));

  ASSERT_EQ(plenko(folder, "--batch --seed 42 --random 500 --save c.csv").status, 0);
  EXPECT_NE(Temporary_folder::contents(folder.file("a.csv")),
            Temporary_folder::contents(folder.file("c.csv")));
}

TEST(Batch, LogsOneLinePerStepAndStopsWhenConverged)
{
  Temporary_folder folder;
  Outcome run = plenko(folder, "--batch --grid 100 --until 0.001 --log -");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> log = lines(run.out);
  ASSERT_EQ(log.size(), 3u);  // header, the start, and one step that moved nothing
  EXPECT_EQ(log[0], "step,n,energy,largest_displacement,mean_displacement,seconds,gradient");
  EXPECT_EQ(log[1].substr(0, 14), "0,100,0.166666");
  EXPECT_EQ(log[2].substr(0, 6), "1,100,");

  run = plenko(folder,
               "--batch --seed 3 --random 200 --until-largest 1e-9 --max-steps 7 --log steps.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  log = lines(Temporary_folder::contents(folder.file("steps.csv")));
  ASSERT_EQ(log.size(), 1u + 1 + 7);
  double last_energy = 1;
  for (std::size_t i = 1; i < log.size(); ++i) {
    int step = 0, n = 0;
    double energy = 0, largest = 0, mean = 0, seconds = 0, gradient = 0;
    ASSERT_EQ(std::sscanf(log[i].c_str(), "%d,%d,%lf,%lf,%lf,%lf,%lf", &step, &n, &energy,
                          &largest, &mean, &seconds, &gradient),
              7)
        << log[i];
    EXPECT_EQ(step, int(i - 1));
    EXPECT_EQ(n, 200);
    EXPECT_LT(energy, last_energy);
    EXPECT_LE(mean, largest);
    EXPECT_GT(gradient, 0);
    last_energy = energy;
  }

  run = plenko(folder, "--batch --steps 4 --log -");
  EXPECT_EQ(lines(run.out).size(), 1u + 1 + 4);
}

namespace {

// The last field of the log's last line.
double last_gradient(const std::string& log)
{
  const std::string last = lines(log).back();
  return std::stod(last.substr(last.rfind(',') + 1));
}

}  // namespace

TEST(Batch, EveryMethodStopsOnTheGradient)
{
  Temporary_folder folder;
  const Outcome run =
      plenko(folder, "--batch --seed 5 --random 2000 --method quasi-newton --until 1e-5 --log -");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_LT(last_gradient(run.out), 1e-5);
  EXPECT_EQ(lines(run.out)[1].substr(0, 7), "0,2000,");

  for (const char* method : {"lloyd", "overrelaxed --omega 1.8"}) {
    const Outcome lloyd = plenko(folder, std::string("--batch --seed 5 --random 300 --until 1e-2 "
                                                     "--log - --method ") + method);
    ASSERT_EQ(lloyd.status, 0) << lloyd.err;
    EXPECT_LT(last_gradient(lloyd.out), 1e-2) << method;
    EXPECT_GE(last_gradient(lines(lloyd.out)[lines(lloyd.out).size() - 2] + "\n"), 1e-2) << method;
  }
}

TEST(Batch, PicturesAndPointsWithoutADisplay)
{
  Temporary_folder folder;
  const Outcome run = plenko(folder, "--batch --grid 50 --steps 2 --save p.csv --svg p.svg --png p.png --size 64");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_points(folder.file("p.csv")).size(), 49u);
  EXPECT_NE(Temporary_folder::contents(folder.file("p.svg")).find("width=\"64\" height=\"64\""),
            std::string::npos);
  EXPECT_EQ(Temporary_folder::contents(folder.file("p.png")).substr(1, 3), "PNG");

  const Outcome loaded = plenko(folder, "--batch --load p.csv --save q.csv");
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(Temporary_folder::contents(folder.file("q.csv")).size(),
            Temporary_folder::contents(folder.file("p.csv")).size());
}

// A failed file ends the run with status 1 and one line naming it, and
// nothing half written is left behind.
TEST(Batch, FailedFilesExitOneAndLeaveNothingPartial)
{
  Temporary_folder folder;
  folder.write("bad.csv", "0.5 0.5\n0.5\n");
  Outcome run = plenko(folder, "--batch --load bad.csv --save out.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plenko: bad.csv:2: one number where two are needed\n");

  run = plenko(folder, "--batch --save no/such/out.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plenko: no/such/out.csv: cannot be saved: No such file or directory\n");

  run = plenko(folder, "missing.csv");  // the window's file, read before any window opens
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plenko: missing.csv: cannot be read: No such file or directory\n");

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"bad.csv", "stderr", "stdout"}));
}
