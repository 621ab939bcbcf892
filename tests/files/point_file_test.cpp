/*
 * Tests how a diagram's points and domain travel through text files, comparing what is saved with
 * what loads back. Most tests write a file into a temporary folder, by a save or from literal
 * text, then read it either into a bare list of points or through a helper that replaces a
 * diagram's contents. Failures are compared as message text, which starts with the file's path
 * and, for bad contents, a line number. The later tests cover saves that fail or are killed, which
 * touch process-wide limits and other processes' ids, and polygon domains, whose points stand in
 * the file in the user's coordinates.
 */
#include "files/point_file.h"
#include "tests/diagram/small_diagrams.h"
#include "tests/files/temporary_folder.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <limits>
#include <set>

namespace {

// A set forgets the order of the vertices, so diagrams built by different sequences of insertions
// compare equal when they hold the same points.
std::set<Point> generators(const Diagram& d)
{
  const std::vector<Point> points = generators_in_order(d);
  return std::set<Point>(points.begin(), points.end());
}

// The exception's message, or "" when there was none.
template <class Work>
std::string error_of(Work work)
{
  // Catches File_error alone; an exception of another type passes through to the test instead of
  // being taken for a message.
  try {
    work();
  } catch (const File_error& error) {
    return error.what();
  }
  return "";
}

// The file's generators in the file's domain; the file is read whole
// before the diagram is touched.
void load_into(const std::string& path, Diagram& d)
{
  Domain domain;
  std::vector<Point> points = read_points(path, domain);
  d.clear();
  // The domain is set while the diagram is empty, so that the points go into the domain they were
  // read for and none is left from the old one.
  d.set_domain(domain);
  d.insert_generators(points);
}

}  // namespace

TEST(PointFile, SavedGeneratorsLoadBackBitForBit)
{
  Temporary_folder folder;
  Diagram saved;
  Random_source source;
  source.seed(11);
  saved.generate_random(5000, false, source);
  saved.lloyd();  // centroids use all of a float's digits
  // Floats that a short decimal would spoil: the largest below 1, the smallest normal one, the
  // smallest subnormal one, and neighbours that need nine digits.
  for (const Point& p : {Point(0, 1), Point(1, 0.99999994f), Point(1e-30f, 1.17549435e-38f),
                         Point(std::numeric_limits<float>::denorm_min(), 0.1f),
                         Point(0.33333334f, std::numeric_limits<float>::epsilon())})
    saved.insert(p);
  const std::string file = folder.file("points.csv");
  Work_progress progress;
  save_points(saved, file, &progress);
  EXPECT_EQ(progress.fraction(), 1);

  // Compared as lists, so the file has to keep the generators' order as well as their values; the
  // loaded diagram below is compared as a set.
  EXPECT_EQ(read_points(file), generators_in_order(saved));
  Diagram loaded;
  load_into(file, loaded);
  EXPECT_EQ(generators(loaded), generators(saved));
  EXPECT_TRUE(loaded.is_valid());
}

// The first line names the domain, every digit of its height; numpy skips
// it. Generators on a rectangle's top side load back into it.
TEST(PointFile, DomainComesBackWithItsGenerators)
{
  // Heights are doubles, written with up to seventeen significant digits and no trailing zeros:
  // 0.3 becomes 0.29999999999999999, while 1.3 stays short because its seventeen digits end in
  // zeros.
  const struct {
    Domain domain;
    const char* first_line;
  } cases[] = {
      {{Domain::periodic, std::sqrt(3.0) / 2}, "# domain periodic 1 0.8660254037844386"},
      {{Domain::rectangle, 1.3}, "# domain rectangle 1 1.3"},
      {{Domain::rectangle, 0.3}, "# domain rectangle 1 0.29999999999999999"},
  };
  Temporary_folder folder;
  // Shared by all the cases, so each load also has to replace the domain and points that the case
  // before left behind.
  Diagram loaded;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_line);
    Diagram saved;
    saved.set_domain(c.domain);
    Random_source source;
    source.seed(12);
    saved.generate_random(2000, true, source);
    saved.lloyd();
    // Coordinates are floats but the height is a double: float(0.3) is about 0.30000001, a little
    // above the height 0.3, and such a point on the top side still has to be accepted on reading.
    saved.insert(Point(0.5f, float(c.domain.height)));
    const std::string file = folder.file("domain.csv");
    save_points(saved, file);
    const std::string text = Temporary_folder::contents(file);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line);

    load_into(file, loaded);
    EXPECT_EQ(loaded.domain(), c.domain);
    EXPECT_EQ(generators(loaded), generators(saved));
    EXPECT_NEAR(loaded.energy(), saved.energy(), 1e-12);
  }

  // The diagram still has the rectangle of the last case here, so this also shows that naming the
  // square brings the default domain back.
  load_into(folder.write("square.csv", "# domain square\n0.5,0.5\n"), loaded);
  EXPECT_EQ(loaded.domain(), Domain());
  EXPECT_EQ(loaded.number_of_vertices(), 1u);
}

TEST(PointFile, SavesOneCommaSeparatedLinePerGenerator)
{
  Temporary_folder folder;
  Diagram d;
  fill(d, {Point(0.5f, 0.25f)});
  save_points(d, folder.file("one.csv"));
  // A diagram in the default domain is saved without a domain line, so the points start on the
  // first line.
  EXPECT_EQ(Temporary_folder::contents(folder.file("one.csv")), "0.5,0.25\n");
  fill(d, {Point(0.1f, 1)});
  save_points(d, folder.file("one.csv"));
  // Nine significant digits tell any two floats apart, hence 0.100000001 for 0.1f. The single line
  // also shows that the second save replaced the first file and did not append to it.
  EXPECT_EQ(Temporary_folder::contents(folder.file("one.csv")), "0.100000001,1\n");

  d.clear();
  // No generators make an empty file, and an empty file reads as no points, not as an error.
  save_points(d, folder.file("none.csv"));
  EXPECT_EQ(Temporary_folder::contents(folder.file("none.csv")), "");
  EXPECT_TRUE(read_points(folder.file("none.csv")).empty());
}

TEST(PointFile, ReadsWhatPeopleAndSpreadsheetsWrite)
{
  // Different spellings of the same two points, so one expected list serves them all; the -0 in
  // the last case matches because it compares equal to 0.
  const struct {
    const char* name;
    const char* contents;
  } cases[] = {
      {"blanks", "0.5 0.25\n1 0\n"},
      {"tabs and trailing blanks", "0.5\t0.25  \n\t1\t\t0\n"},
      {"comma", "0.5,0.25\n1,0"},
      {"comma among blanks", "0.5 , 0.25\n 1,  0\n"},
      {"CSV header and CRLF", "x,y\r\n0.5,0.25\r\n1,0\r\n"},
      {"byte order mark", "\xEF\xBB\xBFx,y\n0.5,0.25\n1,0\n"},
      {"comments and blank lines", "# generators\n\n0.5 0.25\n   \n  # more\n1 0\n\n"},
      {"other spellings", "+.5 2.5e-1\n1.000 -0\n"},
  };
  Temporary_folder folder;
  for (const auto& c : cases) {
    const std::vector<Point> points = read_points(folder.write("points.txt", c.contents));
    EXPECT_EQ(points, (std::vector<Point>{Point(0.5f, 0.25f), Point(1, 0)})) << c.name;
  }
}

// Bad input is reported by file and line, and the diagram stays as it was.
TEST(PointFile, BadInputNamesFileAndLineAndLoadsNothing)
{
  const struct {
    const char* name;
    const char* contents;
    const char* error;  // after "<file>:"
  } cases[] = {
      {"word", "0.5 0.5\n0.1 abc\n", "2: \"abc\" is not a number"},
      {"number and letters", "0.5 0.5\n\n0.25x 0.1\n", "3: \"0.25x\" is not a number"},
      {"one number", "0.5\n", "1: one number where two are needed"},
      {"trailing comma", "0.5,\n", "1: one number where two are needed"},
      {"three numbers", "0.5 0.5 0.5\n", "1: more than two numbers"},
      {"two commas", "0.5,,0.5\n", "1: a number is missing"},
      {"header past the first line", "0.5 0.5\nx,y\n", "2: \"x\" is not a number"},
      {"not a number", "nan 0.5\n", "1: \"nan\" is not a finite number"},
      {"infinity", "0.5 -inf\n", "1: \"-inf\" is not a finite number"},
      {"beyond single precision", "0.5 1e39\n", "1: \"1e39\" is out of the range of single precision"},
      {"unknown domain", "# domain torus\n0.5 0.5\n",
       "1: the domain is neither \"square\" nor \"periodic 1 H\" nor \"rectangle 1 H\""},
      {"rectangle too flat", "# domain rectangle 1 0.1\n", "1: the rectangle's height \"0.1\" is not a number from 0.25 to 4"},
      {"square with a height", "# domain square 1 1\n", "1: the domain is neither \"square\" nor \"periodic 1 H\" nor \"rectangle 1 H\""},
      {"above the rectangle", "# domain rectangle 1 1.5\n0.5 1.6\n",
       "2: \"0.5 1.6\" lies outside the rectangle [0,1] x [0,1.5]"},
      {"period not 1 wide", "# domain periodic 2 0.5\n", "1: a periodic domain needs the width 1 and a height"},
      {"period without height", "# domain periodic 1\n", "1: a periodic domain needs the width 1 and a height"},
      {"period too tall", "# domain periodic 1 5\n0.5 0.5\n",
       "1: the period's height \"5\" is not a number from 0.25 to 4"},
      {"period height a word", "# domain periodic 1 high\n",
       "1: the period's height \"high\" is not a number from 0.25 to 4"},
      {"period height in raw bytes", "# domain periodic 1 \x1b[2J\xff\n",
       "1: the period's height \"\\x1b[2J\\xff\" is not a number from 0.25 to 4"},
      {"more after the period", "# domain periodic 1 0.5 0.5\n",
       "1: more than a width and a height after \"periodic\""},
      {"bad point after a good domain", "# domain periodic 1 0.5\n0.5 x\n", "2: \"x\" is not a number"},
      {"binary bytes", "\x01\x1b[2J\xff 0.5\n", "1: \"\\x01\\x1b[2J\\xff\" is not a number"},
      {"quotes", "\"0.5\" 0.5\n", "1: \"\\\"0.5\\\"\" is not a number"},
      {"long word", "0.5 0123456789012345678901234567890123456789x\n",
       "1: \"0123456789012345678901234567890123456789...\" is not a number"},
      {"outside the square", "0.5 0.5\n1.5, 0.2\n", "2: \"1.5, 0.2\" lies outside the unit square"},
      {"below the square", "0.5 -0.0001\n", "1: \"0.5 -0.0001\" lies outside the unit square"},
      {"outside the period", "# domain periodic 1 0.5\n0.5 0.5\n",
       "2: \"0.5 0.5\" lies outside the period rectangle [0,1) x [0,0.5)"},
  };
  Temporary_folder folder;
  Diagram d;
  Random_source source;
  source.seed(4);
  d.generate_random(30, true, source);
  // One iteration makes the count differ from zero, so the check in the loop would notice a load
  // that reset it.
  d.lloyd();
  const std::vector<Point> before = generators_in_order(d);
  for (const auto& c : cases) {
    const std::string file = folder.write("bad.txt", c.contents);
    EXPECT_EQ(error_of([&] { load_into(file, d); }), file + ":" + c.error) << c.name;
    EXPECT_EQ(generators_in_order(d), before) << c.name;
    EXPECT_EQ(d.lloyd_iterations(), 1u) << c.name;
  }

  // A file that cannot be read at all has no line to name: the path is followed directly by the
  // system's own reason.
  const std::string missing = folder.file("missing.txt");
  EXPECT_EQ(error_of([&] { load_into(missing, d); }),
            missing + ": cannot be read: No such file or directory");
  // On Linux a directory can be opened for reading and fails at the first read, so this covers an
  // error that comes after opening.
  EXPECT_EQ(error_of([&] { load_into(folder.path.string(), d); }),
            folder.path.string() + ": cannot be read: Is a directory");
  EXPECT_EQ(generators_in_order(d), before);
}

TEST(PointFile, HoldsAtMostAHundredMillionPoints)
{
  Temporary_folder folder;
  const std::string file = folder.file("many.txt");
  {
    // Four bytes a point: the string starts as all newlines, and writing "0 0" over the first
    // three of each four leaves the fourth to end the line. That is 400 million bytes, which the
    // enclosing block frees before the file is read.
    std::string lines(4 * most_points_in_a_file, '\n');
    for (std::size_t i = 0; i < lines.size(); i += 4)
      lines.replace(i, 3, "0 0");
    std::ofstream(file, std::ios::binary) << lines;
  }
  EXPECT_EQ(read_points(file).size(), most_points_in_a_file);
  std::ofstream(file, std::ios::app) << "# still a hundred million\n1 1\n";
  EXPECT_EQ(error_of([&] { read_points(file); }), file + ":100000002: more than 100000000 points");
}

// A save that fails part way, as on a full disk, leaves the old file whole
// and nothing beside it.
TEST(PointFile, FailedSaveLeavesTheOldFile)
{
  Temporary_folder folder;
  Diagram small, large;
  fill(small, {Point(0.5f, 0.5f)});
  Random_source source;
  source.seed(2);
  // Even at the shortest possible line, "0,0" and a newline, 100000 points take 400000 bytes, well
  // past the limit of 65536 set below.
  large.generate_random(100000, true, source);
  const std::string file = folder.file("points.csv");
  save_points(small, file);
  ::chmod(file.c_str(), 0640);

  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Lowers just the soft limit; the hard one stays as it was, since an unprivileged process could
  // not raise it again afterwards.
  const rlimit full{1 << 16, limit.rlim_max};
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with "File too large", an ordinary error that the save can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &full);
  // The message is kept and checked after the limit and the signal's handler are back, so that the
  // rest of the program runs under its usual settings.
  const std::string error = error_of([&] { save_points(large, file); });
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(error, file + ": cannot be saved: File too large");
  EXPECT_EQ(Temporary_folder::contents(file), "0.5,0.5\n");
  // Counts the folder's entries: the old file alone, so the failed save has removed its unfinished
  // output.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                          std::filesystem::directory_iterator()),
            1);

  // The same save succeeds once the limit is lifted, and now replaces a file whose mode was set to
  // 0640 above.
  save_points(large, file);
  EXPECT_EQ(read_points(file).size(), large.number_of_vertices());
  struct stat status {};
  ::stat(file.c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0640u);  // a replaced file keeps its permissions

  // The message names the file asked for, not a temporary name used while saving.
  const std::string nowhere = folder.file("no/such/folder.csv");
  EXPECT_EQ(error_of([&] { save_points(small, nowhere); }),
            nowhere + ": cannot be saved: No such file or directory");
}

// A save killed midway leaves its part file; the next save of the same file
// removes it, and leaves alone what is not of that naming or belongs to a
// save still under way.
TEST(PointFile, ASuccessfulSaveRemovesPartFilesThatKilledSavesLeft)
{
  Temporary_folder folder;
  // A child that exits at once and is waited for yields a process id that no longer runs. It
  // leaves by _exit, so it neither runs the parent's exit handlers nor flushes its copies of the
  // parent's buffers.
  const pid_t gone = ::fork();
  if (gone == 0)
    ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  // The parent of the test is still running, so its id stands for a save under way.
  const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
  // Each name differs from a removable one in one respect: a living process, another suffix, no
  // number after the id, or another file's name. points.csv is the target itself and stays, with
  // new contents.
  const std::set<std::string> kept = {"points.csv.part" + alive + "-0", "points.csv.partial",
                                      "points.csv.part" + dead, "other.csv.part" + dead + "-0",
                                      "points.csv"};
  for (const std::string& name : kept)
    folder.write(name, "x");
  folder.write("points.csv.part" + dead + "-0", "0.1,0.1\n");
  // A second number after the same id: the whole series of a dead process goes, not just its first
  // part file.
  folder.write("points.csv.part" + dead + "-3", "0.1,0.1\n");

  Diagram d;
  fill(d, {Point(0.5f, 0.5f)});
  save_points(d, folder.file("points.csv"));
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, kept);
}

namespace {

// A floor plan in metres, far from the origin, with a pillar: the
// user's coordinates differ from the diagram's in origin and scale.
Domain room_with_a_pillar()
{
  // The first ring is the L-shaped outline, 12.5 by 8, and the second is the hole for the pillar.
  // Neither repeats its first corner at the end.
  return Domain::polygon_of(
      {{{{{5000, 2000}, {5012.5, 2000}, {5012.5, 2003}, {5006, 2003}, {5006, 2008}, {5000, 2008}},
         {{{5002, 2002}, {5002, 2003}, {5003, 2003}, {5003, 2002}}}}}});
}

}  // namespace

// The outline stands in the file, and the points are the user's own: a
// saved polygon diagram loads back into the same domain, bit for bit.
TEST(PointFile, PolygonDomainComesBackWithItsGeneratorsInTheUsersCoordinates)
{
  Temporary_folder folder;
  Diagram saved;
  saved.set_domain(room_with_a_pillar());
  Random_source source;
  source.seed(13);
  saved.generate_random(3000, false, source);
  saved.lloyd();
  const std::string file = folder.file("room.csv");
  save_points(saved, file);

  const std::string text = Temporary_folder::contents(file);
  // Offsets just past the first and second newline, where the outline's line and the first point's
  // line begin.
  const std::size_t second = text.find('\n') + 1, third = text.find('\n', second) + 1;
  EXPECT_EQ(text.substr(0, second), "# domain polygon\n");
  // In well-known text a ring ends with its first corner again, so the saved rings have one corner
  // more than those given above.
  EXPECT_EQ(text.substr(second, third - second),
            "# POLYGON ((5000 2000, 5012.5 2000, 5012.5 2003, 5006 2003, 5006 2008, 5000 2008, "
            "5000 2000), (5002 2002, 5002 2003, 5003 2003, 5003 2002, 5002 2002))\n");
  double x = 0, y = 0;
  // Stops the test if no pair can be read, as x and y would keep their zeros and the comparisons
  // below would mean nothing.
  ASSERT_EQ(std::sscanf(text.c_str() + third, "%lf,%lf", &x, &y), 2);
  const Point first = generators_in_order(saved).front();
  const Outline_point user = saved.domain().region->to_user(first.x(), first.y());
  // Exact equality of doubles: the file has enough digits to restore the converted coordinate, not
  // just something near it.
  EXPECT_EQ(x, user.x);
  EXPECT_EQ(y, user.y);

  Diagram loaded;
  load_into(file, loaded);
  EXPECT_EQ(loaded.domain(), saved.domain());
  // Reading converts back: the list holds the diagram's own coordinates, although the file holds
  // the user's.
  EXPECT_EQ(read_points(file), generators_in_order(saved));
  EXPECT_EQ(generators(loaded), generators(saved));
  EXPECT_NEAR(loaded.energy(), saved.energy(), 1e-12);
}

TEST(PointFile, BadPolygonFileNamesTheLineAndThePlace)
{
  const struct {
    const char* name;
    const char* contents;
    const char* error;  // after "<file>:"
  } cases[] = {
      {"no outline", "# domain polygon\n", "1: the file ends where the outline of the polygon domain should follow"},
      {"outline not a comment", "# domain polygon\n0.5 0.5\n",
       "2: the outline of the polygon domain is missing: a comment line of well-known text"},
      {"outline crossing itself", "# domain polygon\n# POLYGON ((0 0, 2 2, 2 0, 0 2, 0 0))\n",
       "2: polygon 1, shell crosses itself"},
      {"outline not text", "# domain polygon\n# POLYGON ((0 0, 2 x))\n", "2:"},
      {"point outside", "# domain polygon\n# POLYGON ((10 10, 20 10, 20 20, 10 20))\n15 15\n25 15\n",
       "4: \"25 15\" lies outside the polygon domain"},
      {"point in the user's units", "# domain polygon\n# POLYGON ((10 10, 20 10, 20 20, 10 20))\n0.5 0.5\n",
       "3: \"0.5 0.5\" lies outside the polygon domain"},
  };
  Temporary_folder folder;
  for (const auto& c : cases) {
    const std::string file = folder.write("bad.txt", c.contents);
    const std::string error = error_of([&] { read_points(file); });
    // Compares just as much of the message as the case spells out, the extra 1 being the colon
    // after the path. For "2:" this pins the line and leaves the parser's wording free; the full
    // message is printed on a mismatch.
    EXPECT_EQ(error.substr(0, file.size() + std::strlen(c.error) + 1), file + ":" + c.error) << c.name << ": " << error;
  }
}
