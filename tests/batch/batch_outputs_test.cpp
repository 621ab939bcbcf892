/*
 * Runs the plenko program in its batch mode as a child process and checks what it leaves behind:
 * exit status, standard error, standard output and the files in its folder. Each test makes a
 * Temporary_folder, starts a Child_process in it with a list of arguments, waits for it to end and
 * only then looks at the results. Most tests walk a table of cases, and the text streamed into an
 * expectation tells which case failed. Old contents written beforehand, and a listing of the whole
 * folder afterwards, show whether a failed run replaced or added a file.
 */
#include "files/point_file.h"
#include "tests/batch/child_process.h"
#include "tests/batch/text_lines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace {

// Lists bare names, one level deep, and opens nothing, so folders and FIFOs count like files.
// Directory iteration has no fixed order; the set sorts the names, so a test can compare the whole
// listing at once and catch an unexpected file.
std::set<std::string> files_in(const Temporary_folder& folder)
{
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    names.insert(entry.path().filename().string());
  return names;
}

// Root passes over permission bits, so the read_only case can only fail as expected under another
// user.
const uid_t ordinary_user = 65534;  // nobody, whom no folder's mode lets off

}  // namespace

// Empty names, "-" where it is no standard stream, and options that would
// change nothing are refused with the reason before any work.
TEST(BatchOutputs, NamesAndOptionsThatCannotMeanAnythingAreUsageErrors)
{
  // Where two options name one file, the message blames the one that is not --save, whichever came
  // first, and "./a.csv" counts as the same file as "a.csv".
  const struct {
    // A list rather than one command string, so that "" stays an argument of its own.
    std::vector<std::string> arguments;
    const char* first_line;
  } cases[] = {
      {{"--batch", "--save", ""}, "plenko: --save: \"\" names no file"},
      {{"--batch", "--svg", ""}, "plenko: --svg: \"\" names no file"},
      {{"--batch", "--png", ""}, "plenko: --png: \"\" names no file"},
      {{"--batch", "--log", ""}, "plenko: --log: \"\" names no file"},
      {{"--batch", "--load", ""}, "plenko: --load: \"\" names no file"},
      {{"--batch", "--density", ""}, "plenko: --density: \"\" names no file"},
      {{""}, "plenko: FILE: \"\" names no file"},
      {{"--batch", "--save", "-"},
       "plenko: --save: \"-\" is standard output only for --log; ./- names a file called -"},
      {{"--batch", "--svg", "-"},
       "plenko: --svg: \"-\" is standard output only for --log; ./- names a file called -"},
      {{"--batch", "--png", "-"},
       "plenko: --png: \"-\" is standard output only for --log; ./- names a file called -"},
      {{"--batch", "--load", "-"},
       "plenko: --load: \"-\" is not read as standard input; ./- names a file called -"},
      {{"--batch", "--density", "-"},
       "plenko: --density: \"-\" is not read as standard input; ./- names a file called -"},
      {{"-"}, "plenko: FILE: \"-\" is not read as standard input; ./- names a file called -"},
      {{"--batch", "--save", "a.csv", "--log", "./a.csv"},
       "plenko: --log: names the file that --save writes"},
      {{"--batch", "--svg", "a.svg", "--save", "a.svg"},
       "plenko: --svg: names the file that --save writes"},
      {{"--batch", "--domain", "square", "--height", "0.5"},
       "plenko: --height: is the height of --domain periodic or rectangle"},
      {{"--batch", "--height", "0.5"}, "plenko: --height: is the height of --domain periodic or rectangle"},
      {{"--batch", "--omega", "1.5"},
       "plenko: --omega: is the over-relaxation of --method overrelaxed"},
      {{"--batch", "--method", "lloyd", "--omega", "1.5"},
       "plenko: --omega: is the over-relaxation of --method overrelaxed"},
      {{"--batch", "--method", "quasi-newton", "--omega", "1.5", "--until", "1e-3"},
       "plenko: --omega: is the over-relaxation of --method overrelaxed"},
      {{"--batch", "--stipples", "--dot-radius", "tone", "--log", "-"},
       "plenko: --stipples requires --svg or --png"},
  };
  // One folder serves all the cases, so a file written by any of them is still there for the
  // listing after the loop.
  Temporary_folder folder;
  for (const auto& c : cases) {
    Child_process plenko(folder, c.arguments);
    const Child_process::Ended run = plenko.wait();
    EXPECT_EQ(run.status, 2) << c.first_line;
    // An assertion, because at(0) below would throw if there were no line at all.
    ASSERT_FALSE(run.err.empty()) << c.first_line;
    EXPECT_EQ(lines(run.err).at(0), c.first_line);
    EXPECT_EQ(lines(run.err).at(1), "Run with --help for more information.") << c.first_line;
  }
  EXPECT_EQ(files_in(folder), (std::set<std::string>{"stderr", "stdout"}));

  Child_process help(folder, {"--help"});
  ASSERT_EQ(help.wait().status, 0);
  // The text sought contains the line break, so it depends on where the help wraps as well as on
  // its wording.
  EXPECT_NE(help.out().find("\"-\" is standard output for --log, and refused\nby every other option"),
            std::string::npos);

  // Uses both meanings of the dash in one run: "./-" is a file in the folder, a bare "-" after
  // --log is standard output.
  Child_process dash(folder, {"--batch", "--grid", "4", "--save", "./-", "--log", "-"});
  ASSERT_EQ(dash.wait().status, 0);
  EXPECT_EQ(read_points(folder.file("-")).size(), 4u);
  // Without --steps the log is the header and the line for the start.
  EXPECT_EQ(lines(dash.out()).size(), 2u);
}

// A result that cannot be written is found before the run: nothing is
// logged, and no file is replaced.
TEST(BatchOutputs, ResultsThatCannotBeWrittenAreRefusedBeforeAnyWork)
{
  Temporary_folder folder;
  // Open to everybody, so that the child run as ordinary_user can work in this folder and only
  // read_only, with no write bit, turns it away.
  std::filesystem::permissions(folder.path, std::filesystem::perms::all);
  ::mkdir(folder.file("read_only").c_str(), 0555);
  ::mkdir(folder.file("taken.svg").c_str(), 0755);
  ::mkfifo(folder.file("pipe.png").c_str(), 0666);
  // Some cases put a good --svg before the bad --png, to show that a result which could be written
  // is not created either when a later one is refused.
  const struct {
    std::vector<std::string> results;
    uid_t user;
    const char* error;
  } cases[] = {
      {{"--svg", "no/such/x.svg"}, 0, "plenko: no/such/x.svg: cannot be saved: No such file or directory\n"},
      {{"--svg", "read_only/x.svg"}, ordinary_user,
       "plenko: read_only/x.svg: cannot be saved: Permission denied\n"},
      {{"--svg", "taken.svg"}, 0, "plenko: taken.svg: cannot be saved: Is a directory\n"},
      {{"--svg", "x.svg", "--png", "x.gif"}, 0,
       "plenko: x.gif: cannot be saved: the name must end in .png, .jpg or .jpeg\n"},
      {{"--svg", "x.svg", "--png", "pipe.png"}, 0,
       "plenko: pipe.png: cannot be saved: not a regular file\n"},
  };
  for (const auto& c : cases) {
    // Written anew for each case, so that one case that replaced it cannot upset the check of the
    // next.
    folder.write("multi.csv", "0.5,0.5\n");
    std::vector<std::string> arguments = {"--batch", "--seed", "1", "--random", "200", "--steps", "5",
                                          "--log", "-", "--save", "multi.csv"};
    // The case's options join a --save that could succeed, so every refusal also puts an existing
    // file at stake.
    arguments.insert(arguments.end(), c.results.begin(), c.results.end());
    // The braces give the user to run as, then the file size limit that the next test sets.
    Child_process plenko(folder, arguments, Child_process::to_file, {c.user, 0});
    const Child_process::Ended run = plenko.wait();
    EXPECT_EQ(run.status, 1) << c.error;
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(plenko.out(), "") << c.error;  // not a step was taken
    EXPECT_EQ(Temporary_folder::contents(folder.file("multi.csv")), "0.5,0.5\n") << c.error;
  }
  // Neither x.svg nor any temporary file may be left over from the refused runs.
  EXPECT_EQ(files_in(folder), (std::set<std::string>{"multi.csv", "pipe.png", "read_only", "stderr",
                                                     "stdout", "taken.svg"}));
  // The listing compares names only; a regular file put in place of the FIFO would pass it, so the
  // type is checked as well.
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.png")));
}

// A result that fails while it is written, here past a limit on the size of
// a file, leaves every old result as it was and no part of a new one.
TEST(BatchOutputs, NoResultReplacedWhenAnotherFails)
{
  // Two results exist beforehand and multi.svg does not, which covers both replacing an old file
  // and creating a new one.
  Temporary_folder folder;
  folder.write("multi.csv", "0.5,0.5\n");
  folder.write("multi.log", "old\n");
  // 2000 generators take about 48 kB as points and 370 kB as an SVG.
  Child_process plenko(folder,
                       {"--batch", "--seed", "1", "--random", "2000", "--steps", "2", "--save",
                        "multi.csv", "--svg", "multi.svg", "--log", "multi.log"},
                       Child_process::to_file, {0, 100000});
  // The limit of 100000 bytes lies between the two sizes above: the points fit and the picture
  // does not, so the failure comes from the second result alone.
  const Child_process::Ended run = plenko.wait();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plenko: multi.svg: cannot be saved: File too large\n");
  // The new points were within the limit, yet the old ones must stay: results are replaced
  // together or not at all.
  EXPECT_EQ(Temporary_folder::contents(folder.file("multi.csv")), "0.5,0.5\n");
  EXPECT_EQ(Temporary_folder::contents(folder.file("multi.log")), "old\n");
  EXPECT_EQ(files_in(folder), (std::set<std::string>{"multi.csv", "multi.log", "stderr", "stdout"}));
}

// SIGINT or SIGTERM in the middle of a run that would go on for ever: the
// step under way ends, the results are those of the steps logged, bit for
// bit those of a run asked for that many steps, and the exit status is the
// shell's for the signal.
TEST(BatchOutputs, SignalsEndTheRunWithTheResultsOfTheStepsDone)
{
  // The statuses are 128 plus the signal's number: 128 + 2 for SIGINT, 128 + 15 for SIGTERM.
  const struct {
    int signal;
    const char* name;
    int status;
  } cases[] = {{SIGINT, "SIGINT", 130}, {SIGTERM, "SIGTERM", 143}};
  for (const auto& c : cases) {
    // A new folder for each signal, so that files from the first run cannot pass for those of the
    // second.
    Temporary_folder folder;
    Child_process plenko(folder,
                         {"--batch", "--seed", "1", "--random", "3000", "--steps", "1000000000",
                          "--log", "-", "--save", "out.csv", "--svg", "out.svg"},
                         Child_process::to_pipe);
    std::vector<std::string> log;
    // Reading goes on after the signal until the output ends. This collects the steps finished in
    // the meantime, and keeps the child from blocking on a full pipe.
    for (std::string line; plenko.read_line(line);) {
      log.push_back(line);
      // Equality, not "at least", sends the signal once although the loop continues.
      if (log.size() == 5)  // the header, the start and three steps
        plenko.send(c.signal);
    }
    const Child_process::Ended run = plenko.wait();
    EXPECT_EQ(run.status, c.status) << c.name;
    // Fewer lines would mean that the signal was never sent, and log.back() below needs a line to
    // exist.
    ASSERT_GE(log.size(), 5u) << c.name;
    // The first field of the last line is the number of steps done: "3,3000,..." gives "3".
    const std::string steps = log.back().substr(0, log.back().find(','));
    // The header and step 0 make the 2, so a log ending at step 3 has 5 lines, with none lost or
    // repeated.
    EXPECT_EQ(log.size(), 2 + std::stoul(steps)) << c.name;
    EXPECT_EQ(run.err, std::string("plenko: ") + c.name + ": stopped after " + steps + " steps\n");
    // The closing tag comes last in an SVG, so finding it shows the picture was written to its
    // end.
    EXPECT_NE(Temporary_folder::contents(folder.file("out.svg")).find("</svg>"), std::string::npos);

    // The same seed and the step count just read give an uninterrupted run to compare with; a step
    // cut short by the signal would change the saved bytes.
    Child_process again(folder, {"--batch", "--seed", "1", "--random", "3000", "--steps", steps,
                                 "--save", "again.csv"});
    ASSERT_EQ(again.wait().status, 0);
    EXPECT_EQ(Temporary_folder::contents(folder.file("out.csv")),
              Temporary_folder::contents(folder.file("again.csv")))
        << c.name;
  }
}

// A log to standard output that cannot be written is an error, said once;
// the run and its other results go on.
TEST(BatchOutputs, StandardOutputThatFailsIsAnErrorThatLosesNothingElse)
{
  const struct {
    Child_process::Output output;
    const char* error;
  } cases[] = {
      {Child_process::closed_pipe, "plenko: standard output: cannot be written: Broken pipe\n"},
      {Child_process::full_device,
       "plenko: standard output: cannot be written: No space left on device\n"},
  };
  for (const auto& c : cases) {
    Temporary_folder folder;
    Child_process plenko(folder,
                         {"--batch", "--seed", "1", "--random", "1000", "--steps", "5", "--log", "-",
                          "--save", "out.csv"},
                         c.output);
    const Child_process::Ended run = plenko.wait();
    // Writing to a pipe without a reader raises SIGPIPE, which kills a process by default; no
    // signal here means the program got the error and exited by itself.
    EXPECT_EQ(run.signal, 0) << c.error;
    EXPECT_EQ(run.status, 1) << c.error;
    // The run has seven lines to log, the header, the start and five steps, but the exact match
    // allows the message only once.
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(read_points(folder.file("out.csv")).size(), 1000u) << c.error;
  }
}

// A run to a tolerance that its step limit ends first, or that no step can
// bring lower, says so, and still succeeds; one that converges says nothing.
TEST(BatchOutputs, RunsThatEndUnconvergedSaySo)
{
  // The measured value in the middle of a message is not fixed here, so only the text before it
  // and after it is compared. Tolerances come back as printed, 1e-9 as 1e-09.
  const struct {
    std::vector<std::string> stop;
    const char *said, *ending;
  } cases[] = {
      {{"--until", "1e-9", "--max-steps", "3"},
       "plenko: not converged: --max-steps 3 reached; the gradient is ",
       " mean spacings, not below 1e-09\n"},
      {{"--until-largest", "1e-9", "--max-steps", "4", "--method", "quasi-newton"},
       "plenko: not converged: --max-steps 4 reached; the largest displacement is ",
       " mean spacings, not below 1e-09\n"},
      {{"--until", "1e-12", "--method", "quasi-newton"},
       "plenko: not converged: no step lowers the energy any further after ",
       " mean spacings, not below 1e-12\n"},
      {{"--until", "1e-9", "--max-steps", "2", "--method", "capacity"},
       "plenko: not converged: --max-steps 2 reached; the power cells' gradient is ",
       ", not both below 1e-09 and 1e-06\n"},
      {{"--until", "0.5"}, "", ""},
      {{"--until", "1e-2", "--method", "capacity"}, "", ""},
  };
  Temporary_folder folder;
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--batch", "--seed", "3", "--random", "200", "--save", "out.csv"};
    arguments.insert(arguments.end(), c.stop.begin(), c.stop.end());
    Child_process plenko(folder, arguments);
    const Child_process::Ended run = plenko.wait();
    // Stopping short of the tolerance is reported but is no failure, so the status is 0 in every
    // case.
    EXPECT_EQ(run.status, 0) << c.said;
    EXPECT_EQ(run.err.substr(0, std::string(c.said).size()), c.said);
    const std::string ending = c.ending;
    // The minimum keeps the subtraction from wrapping below zero. With 10 characters of output and
    // an ending of 32, the start is 10 - 10 = 0 and the comparison fails plainly; without it
    // substr would throw.
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), ending.size())), ending);
    EXPECT_EQ(read_points(folder.file("out.csv")).size(), 200u);
  }
}
