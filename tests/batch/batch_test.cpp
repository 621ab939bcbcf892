#include "files/point_file.h"
#include "tests/batch/text_lines.h"
#include "tests/files/temporary_folder.h"
#include "tests/files/test_pictures.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

typedef Diagram::Point Point;

struct Outcome {
  int status;
  std::string out, err;
};

// The real program, without any display, as a script would run it; with
// its address space capped at `kilobytes` when asked.
Outcome plenko(const Temporary_folder& folder, const std::string& arguments, std::size_t kilobytes = 0)
{
  const std::string out = folder.file("stdout"), err = folder.file("stderr");
  const std::string cap = kilobytes ? "ulimit -v " + std::to_string(kilobytes) + " && " : "";
  const std::string command = "cd '" + folder.path.string() + "' && " + cap +
                              "env -u DISPLAY -u WAYLAND_DISPLAY " + PLENKO_EXECUTABLE + " " +
                              arguments + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Temporary_folder::contents(out),
          Temporary_folder::contents(err)};
}

}  // namespace

// The usage groups the options by where they apply, and shows no option's
// lists of what it needs and excludes, nor the parser's maps of names to
// numbers.
TEST(Batch, HelpSaysWhichOptionsTheWindowTakes)
{
  Temporary_folder folder;
  const Outcome run = plenko(folder, "--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string& help = run.out;
  EXPECT_NE(help.find("Usage: plenko [OPTIONS] [FILE]"), std::string::npos);
  const std::size_t batch_only = help.find("with --batch only:");
  ASSERT_NE(batch_only, std::string::npos) << help;
  for (const char* taken : {"--seed S", "--random N", "--grid N", "--hex K", "--load FILE",
                            "--domain square|periodic|rectangle", "--density IMAGE", "--gamma G=2", "--fit-density",
                            "--method lloyd|overrelaxed|quasi-newton", "--omega W=1", "--until TOL",
                            "--until-largest TOL", "--max-steps K=10000"})
    EXPECT_LT(help.find(taken), batch_only) << taken;
  for (const char* batch : {"--steps K", "--save FILE", "--svg FILE", "--png FILE", "--size PIXELS=1024",
                            "--stipples", "--dot-radius fixed|tone", "--log FILE"}) {
    const std::size_t at = help.find(batch);
    EXPECT_NE(at, std::string::npos) << batch;
    EXPECT_GT(at, batch_only) << batch;
  }
  for (const char* internal : {"->", "OR {", "Needs:", "Excludes:", "TEXT", "[Option Group"})
    EXPECT_EQ(help.find(internal), std::string::npos) << internal;
  for (const std::string& line : lines(help))
    EXPECT_LE(line.size(), 90u) << line;
}

// Each bad argument is named in one short line, numbers with what is
// allowed in words and choices by their names; the next line says where to
// read more, and nothing follows.
TEST(Batch, BadArgumentsSayWhyInOneLine)
{
  const struct {
    const char* arguments;
    const char* named;
  } cases[] = {
      {"--steps 3", "--steps"},  // batch options need --batch
      {"--save a.csv", "--save"},
      {"--svg a.svg", "--svg"},
      {"--png a.png", "--png"},
      {"--log -", "--log"},
      {"--size 512", "--size"},
      {"--stipples", "--stipples"},
      {"--batch --stipples", "--stipples"},  // stipples are a kind of picture
      {"--batch --stipples --save a.csv", "--stipples"},
      {"--batch --size 512 --save a.csv", "--size"},
      {"--batch points.csv", "FILE"},  // a file to open is for the window
      {"points.csv --load other.csv", "--load"},
      {"--batch --random 10 --grid 9", "--grid"},
      {"--random 10 --load a.csv", "--load"},
      {"--batch --steps 2 --until 0.001", "--until"},
      {"--batch --max-steps 5", "--max-steps"},
      {"--max-steps 5", "--max-steps"},
      {"--frobnicate", "--frobnicate"},
      {"--batch --random 0", "--random"},
      {"--batch --random 1.5", "--random"},
      {"--batch --grid 100000001", "--grid"},
      {"--batch --random 1000000000", "--random"},
      {"--random 10000001", "--random"},  // the window's seeding commands make as many
      {"--grid 10000001", "--grid"},
      {"--batch --steps -1", "--steps"},
      {"--batch --steps many", "--steps"},
      {"--batch --steps 99999999999999999999999", "--steps"},
      {"--batch --steps", "--steps"},
      {"--batch --until 0", "--until"},
      {"--batch --until -1", "--until"},
      {"--batch --until nan", "--until"},
      {"--batch --until 1e999", "--until"},
      {"--batch --until 0.5x", "--until"},
      {"--batch --until 1e-3 --max-steps -5", "--max-steps"},
      {"--batch --until 0.001 --until-largest 0.001", "--until"},
      {"--batch --steps 2 --until-largest 0.001", "--until-largest"},
      {"--batch --until-largest 0", "--until-largest"},
      {"--batch --method newton --steps 2", "--method"},
      {"--method 2", "--method"},  // a choice's number is no name
      {"--batch --omega 2 --method overrelaxed --steps 2", "--omega"},
      {"--batch --omega 0.5 --method overrelaxed --steps 2", "--omega"},
      {"--batch --omega fast --method overrelaxed --steps 2", "--omega"},
      {"--batch --size 0 --png a.png", "--size"},
      {"--batch --size 16385 --png a.png", "--size"},
      {"--seed -3", "--seed"},  // the window's own options are checked alike
      {"--seed 4294967296", "--seed"},
      {"--batch --seed 7e3", "--seed"},
      {"--seeding 2", "--seeding"},
      {"--seed 1 --seeding 2 --grid 9", "--seeding"},
      {"--batch --domain torus", "--domain"},
      {"--domain 1", "--domain"},
      {"--batch --domain periodic --height 5", "--height"},
      {"--batch --domain periodic --height 0.2", "--height"},
      {"--batch --height 0.5", "--height"},  // a height is for a periodic domain or a rectangle
      {"--batch --domain rectangle --height 4.5", "--height"},
      {"--batch --fit-density", "--fit-density"},  // a fit needs a density
      {"--batch --density dark.png --fit-density --domain square", "--domain"},
      {"--batch --density dark.png --fit-density --height 2", "--height"},
      {"--height 0.5", "--height"},
      {"--batch --hex 4 --grid 16", "--grid"},
      {"--batch --hex 0", "--hex"},
      {"--batch --hex 3163", "--hex"},
      {"--batch --gamma 2", "--gamma"},  // a gamma is for a density
      {"--gamma 2", "--gamma"},
      {"--batch --density dark.png --gamma 0", "--gamma"},
      {"--batch --density dark.png --gamma -1", "--gamma"},
      {"--batch --density dark.png --gamma 11", "--gamma"},
      {"--batch --density dark.png --gamma steep", "--gamma"},
      {"--batch --dot-radius tone --svg a.svg", "--dot-radius"},  // a radius is for stipples
      {"--batch --stipples --dot-radius large --svg a.svg", "--dot-radius"},
  };
  Temporary_folder folder;
  for (const auto& c : cases) {
    const Outcome run = plenko(folder, c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    const std::vector<std::string> said = lines(run.err);
    ASSERT_EQ(said.size(), 2u) << c.arguments << "\n" << run.err;
    EXPECT_EQ(said[0].substr(0, 8), "plenko: ") << c.arguments;
    EXPECT_NE(said[0].find(c.named), std::string::npos) << said[0];
    EXPECT_LT(said[0].size(), 100u) << said[0];
    for (const char* internal : {"->", "OR {", ":a ", "FAILED"})
      EXPECT_EQ(said[0].find(internal), std::string::npos) << said[0];
    EXPECT_EQ(said[1], "Run with --help for more information.") << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
  const Outcome until = plenko(folder, "--batch --until 0");
  EXPECT_EQ(lines(until.err).at(0), "plenko: --until: \"0\" is not a number from 1e-12 to 1");
  const Outcome omega = plenko(folder, "--batch --omega 2");
  EXPECT_EQ(lines(omega.err).at(0),
            "plenko: --omega: \"2\" is not a number from 1 up to, not including, 2");
  const Outcome domain = plenko(folder, "--domain torus");
  EXPECT_EQ(lines(domain.err).at(0),
            "plenko: --domain: \"torus\" is not one of square, periodic, rectangle or a .geojson .json .wkt file");
  const Outcome stipples = plenko(folder, "--batch --stipples");
  EXPECT_EQ(lines(stipples.err).at(0), "plenko: --stipples requires --svg or --png");
  const Outcome save = plenko(folder, "--random 100 --save a.csv");
  EXPECT_EQ(lines(save.err).at(0), "plenko: --save requires --batch");
  const Outcome billion = plenko(folder, "--batch --random 1000000000");
  EXPECT_EQ(lines(billion.err).at(0),
            "plenko: --random: \"1000000000\" is not a whole number from 1 to 100000000");
  const Outcome window = plenko(folder, "--random 10000001");
  EXPECT_EQ(lines(window.err).at(0), "plenko: --random: more than 10000000 generators needs --batch");
}

// Choices are names in any case; a file the window would open is read
// before any window, and one that cannot be read ends the program as in the
// batch mode, whether or not there is a display to open a window on.
TEST(Batch, WindowsFilesAreReadBeforeItOpens)
{
  Temporary_folder folder;
  EXPECT_EQ(plenko(folder, "--batch --domain Periodic --method Quasi-Newton --until 1e-3 --random 50")
                .status,
            0);
  const struct {
    const char* arguments;
    const char* first_line;
  } cases[] = {
      {"--density missing.png", "plenko: missing.png: cannot be read: No such file or directory"},
      {"missing.csv", "plenko: missing.csv: cannot be read: No such file or directory"},
      {"--load missing.csv --domain periodic",
       "plenko: missing.csv: cannot be read: No such file or directory"},
  };
  for (const auto& c : cases) {
    const Outcome run = plenko(folder, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(lines(run.err), std::vector<std::string>{c.first_line}) << c.arguments;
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

  Random_source source = Random_source::started_from(41);
  Diagram d;
  d.generate_random(500, true, source);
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

// Stipples at the domain's aspect: one circle per generator in the SVG,
// and a PNG of the same shape, its size read from the PNG's header.
TEST(Batch, StipplePicturesWithoutADisplay)
{
  Temporary_folder folder;
  const Outcome run = plenko(folder, "--batch --domain periodic --height 0.5 --random 400 --steps 3 "
                                     "--stipples --dot-radius tone --svg s.svg --png s.png --size 200");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = Temporary_folder::contents(folder.file("s.svg"));
  EXPECT_NE(svg.find("width=\"200\" height=\"100\" viewBox=\"0 0 1 0.5\""), std::string::npos);
  EXPECT_NE(svg.find("<!-- 400 dots in plotting order: pen travel "), std::string::npos);
  std::size_t circles = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
    ++circles;
  EXPECT_EQ(circles, 400u);
  const std::string png = Temporary_folder::contents(folder.file("s.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\xc8\0\0\0\x64", 8));  // 200 x 100
}

// A rectangle half as tall as wide: its stipples are too, its point file
// names it, and every generator stays inside it.
TEST(Batch, RectangleOfTheHeightAsked)
{
  Temporary_folder folder;
  const Outcome run = plenko(folder, "--batch --domain rectangle --height 0.5 --random 400 --steps 5 "
                                     "--save r.csv --stipples --svg r.svg --size 200");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = Temporary_folder::contents(folder.file("r.svg"));
  EXPECT_NE(svg.find("width=\"200\" height=\"100\" viewBox=\"0 0 1 0.5\""), std::string::npos);
  Domain domain;
  const std::vector<Point> points = read_points(folder.file("r.csv"), domain);
  EXPECT_EQ(domain, (Domain{Domain::rectangle, 0.5}));
  ASSERT_EQ(points.size(), 400u);
  float top = 0;
  for (const Point& p : points)
    top = std::max(top, p.y());
  EXPECT_GT(top, 0.45f);  // filled to the top, which read_points holds it under

  // Loaded, the file's rectangle comes back with it.
  const Outcome loaded = plenko(folder, "--batch --load r.csv --steps 1 --save s.csv");
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  read_points(folder.file("s.csv"), domain);
  EXPECT_EQ(domain, (Domain{Domain::rectangle, 0.5}));
}

// A portrait fills the rectangle fitted to it: its height is the
// picture's aspect, and no generator strays into margins the picture does
// not cover, nor outside.
TEST(Batch, FitDensityMakesTheRectangleThePictureFills)
{
  Temporary_folder folder;
  // 40 x 60: dark, with a white square in the middle.
  ASSERT_TRUE(write_grey_png(folder.file("portrait.png"), 40, 60, [](unsigned row, unsigned column) {
    return row >= 20 && row < 40 && column >= 10 && column < 30 ? 255 : 0;
  }));
  const Outcome run = plenko(folder, "--batch --seed 2 --density portrait.png --fit-density "
                                     "--random 3000 --steps 10 --save fit.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  Domain domain;
  const std::vector<Point> points = read_points(folder.file("fit.csv"), domain);
  EXPECT_EQ(domain, (Domain{Domain::rectangle, 1.5}));
  ASSERT_EQ(points.size(), 3000u);
  std::size_t in_white = 0, near_the_sides = 0;
  for (const Point& p : points) {
    ASSERT_TRUE(domain.contains(p.x(), p.y())) << p;
    in_white += 0.25 < p.x() && p.x() < 0.75 && 0.5 < p.y() && p.y() < 1;
    near_the_sides += p.x() < 0.1 || p.x() > 0.9;
  }
  // The white square holds a sixth of the area and a few hundredths of the mass.
  EXPECT_LT(double(in_white) / points.size(), 0.06);
  // The dark reaches the sides: they are as densely covered as the rest of the dark.
  EXPECT_GT(double(near_the_sides) / points.size(), 0.2 * 5 / 6 * 0.9);

  // Without the fit, the same picture lies in the square between two white
  // margins, which take generators of their own.
  ASSERT_EQ(plenko(folder, "--batch --seed 2 --density portrait.png --random 3000 --steps 10 "
                           "--save square.csv").status, 0);
  std::size_t in_margins = 0;
  for (const Point& p : read_points(folder.file("square.csv")))
    in_margins += p.x() < 1.0 / 6 || p.x() > 5.0 / 6;
  EXPECT_GT(in_margins, 10u);
}

// An attribute of the first element `element` of the SVG, "" without it.
std::string attribute(const std::string& svg, const std::string& element, const std::string& name)
{
  const std::size_t at = svg.find("<" + element + " ");
  if (at == std::string::npos)
    return "";
  const std::string tag = svg.substr(at, svg.find('>', at) - at);
  const std::size_t value = tag.find(" " + name + "=\"");
  if (value == std::string::npos)
    return "";
  const std::size_t from = value + name.size() + 3;
  return tag.substr(from, tag.find('"', from) - from);
}

std::vector<double> numbers(const std::string& text)
{
  std::istringstream in(text);
  std::vector<double> read;
  for (double x; in >> x;)
    read.push_back(x);
  return read;
}

// For a plotter or a printer: a page in millimetres with the domain fitted
// in a viewBox of domain units, dots of radii in millimetres and the
// domain's outline; bad values are refused before any work.
TEST(Batch, SvgOnPaperForPlottersAndPrint)
{
  Temporary_folder folder;
  Outcome run = plenko(folder, "--batch --domain periodic --height 0.5 --random 300 --steps 2 "
                               "--stipples --svg a4.svg --page A4 --outline --dot-mm 0.5");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string svg = Temporary_folder::contents(folder.file("a4.svg"));
  EXPECT_EQ(attribute(svg, "svg", "width"), "210mm");
  EXPECT_EQ(attribute(svg, "svg", "height"), "297mm");
  // 190 mm across within the margins: the domain 1 x 0.5 centred on the page.
  const std::vector<double> box = numbers(attribute(svg, "svg", "viewBox"));
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(box[0], -10.0 / 190, 1e-12);
  EXPECT_NEAR(box[2], 210.0 / 190, 1e-12);
  EXPECT_NEAR(box[1] + box[3] / 2, 0.25, 1e-12);
  EXPECT_EQ(attribute(svg, "path", "d"), "M0 0H1V0.5H0Z");
  EXPECT_NEAR(std::stod(attribute(svg, "circle", "r")), 0.5 / 190, 1e-8);

  run = plenko(folder, "--batch --random 300 --steps 2 --stipples --dot-radius tone --svg s.svg "
                       "--scale 100 --dot-min 0.2 --dot-max 0.3");
  ASSERT_EQ(run.status, 0) << run.err;
  svg = Temporary_folder::contents(folder.file("s.svg"));
  EXPECT_EQ(attribute(svg, "svg", "width"), "100mm");
  EXPECT_EQ(attribute(svg, "svg", "viewBox"), "0 0 1 1");
  EXPECT_EQ(attribute(svg, "path", "d"), "");
  int circles = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1), ++circles) {
    const double r = std::stod(attribute(svg.substr(at), "circle", "r"));
    ASSERT_GE(r, 0.002f);
    ASSERT_LE(r, 0.003f);
  }
  EXPECT_EQ(circles, 300);

  const struct {
    const char* arguments;
    const char* first_line;
  } refused[] = {
      {"--svg b.svg --page B5", "plenko: --page: \"B5\" is not a page: A4, A3, letter, WIDTHxHEIGHTmm or WIDTHmm"},
      {"--svg b.svg --page 0x100mm", "plenko: --page: \"0x100mm\" is not a page: A4, A3, letter, WIDTHxHEIGHTmm or WIDTHmm"},
      {"--svg b.svg --scale 0", "plenko: --scale: \"0\" is not a number from 0.001 to 10000"},
      {"--svg b.svg --page A4 --scale 10", "plenko: --page excludes --scale"},
      {"--svg b.svg --stipples --dot-mm -1", "plenko: --dot-mm: \"-1\" is not a number from 0.001 to 10000"},
      {"--svg b.svg --dot-mm 1", "plenko: --dot-mm requires --stipples"},
      {"--png b.png --stipples --outline", "plenko: --outline requires --svg"},
      {"--svg b.svg --stipples --dot-min 2 --dot-max 1", "plenko: --dot-min: is more than --dot-max"},
  };
  for (const auto& c : refused) {
    run = plenko(folder, std::string("--batch ") + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(lines(run.err).at(0), c.first_line);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("b.svg")));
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

// A picture is written in the format its name ends in, or refused with
// the endings allowed before the run starts.
TEST(Batch, PicturesTakeTheFormatTheirNameEndsIn)
{
  Temporary_folder folder;
  Outcome run = plenko(folder, "--batch --grid 16 --png a.PNG --size 32");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Temporary_folder::contents(folder.file("a.PNG")).substr(1, 3), "PNG");
  run = plenko(folder, "--batch --grid 16 --png b.jpg --size 32");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Temporary_folder::contents(folder.file("b.jpg")).substr(0, 3), "\xFF\xD8\xFF");

  run = plenko(folder, "--batch --grid 16 --png c.gif --save c.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plenko: c.gif: cannot be saved: the name must end in .png, .jpg or .jpeg\n");
  run = plenko(folder, "--batch --svg d.png");
  EXPECT_EQ(run.err, "plenko: d.png: cannot be saved: the name must end in .svg\n");
  EXPECT_FALSE(std::filesystem::exists(folder.file("c.csv")));
}

// "seed 7, 3rd seeding" in the window's status bar is repeated by --seeding.
// A file's repeated points are counted on standard error, and a point
// outside the square is refused with its line.
TEST(Batch, SeedingsRepeatAndLoadsReportWhatTheyMerged)
{
  Temporary_folder folder;
  ASSERT_EQ(plenko(folder, "--batch --seed 7 --seeding 3 --random 30 --save a.csv").status, 0);
  Diagram d;
  Random_source source;
  source.seed(7);
  d.generate_random(100, true, source);
  d.generate_random(5, true, source);
  d.generate_random(30, true, source);
  std::set<Point> third;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    third.insert(v->point());
  const std::vector<Point> saved = read_points(folder.file("a.csv"));
  EXPECT_EQ(std::set<Point>(saved.begin(), saved.end()), third);

  folder.write("repeats.csv", "0.5 0.5\n0.25,0.75\n0.5, 0.5\n0.5 .5\n");
  Outcome run = plenko(folder, "--batch --load repeats.csv --save b.csv");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "plenko: repeats.csv: 2 repeated points merged\n");
  EXPECT_EQ(read_points(folder.file("b.csv")).size(), 2u);
  folder.write("one_repeat.csv", "0.5 0.5\n0.25,0.75\n0.5, 0.5\n");
  EXPECT_EQ(plenko(folder, "--batch --load one_repeat.csv").err,
            "plenko: one_repeat.csv: 1 repeated point merged\n");

  folder.write("outside.csv", "0.5 0.5\n1.5 0.2\n");
  run = plenko(folder, "--batch --load outside.csv --save c.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plenko: outside.csv:2: \"1.5 0.2\" lies outside the unit square\n");
}

// Under a cap on its address space, set in the child's shell, a run too
// large for it ends with status 1 and one line before it starts, where it
// used to abort on an uncaught std::bad_alloc.
TEST(Batch, RunsThatDoNotFitInMemoryEndCleanly)
{
  Temporary_folder folder;
  const Outcome refused = plenko(folder, "--batch --random 10000000 --save a.csv", 400000);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "plenko: Not enough memory for 10000000 generators: they need about 1.9 GB\n");
  const Outcome most = plenko(folder, "--batch --random 100000000 --steps 2 --save d.csv", 400000);
  EXPECT_EQ(most.status, 1);
  EXPECT_EQ(most.err, "plenko: Not enough memory for 100000000 generators: they need about 18.6 GB\n");
  const Outcome ran_out = plenko(folder, "--batch --random 2000000 --steps 1 --save b.csv", 400000);
  EXPECT_EQ(ran_out.status, 1);
  EXPECT_EQ(ran_out.err.substr(0, 50), "plenko: Not enough memory for 2000000 generators: ");
  const Outcome lattice = plenko(folder, "--batch --hex 1414 --steps 1 --save c.csv", 400000);
  EXPECT_EQ(lattice.status, 1);
  EXPECT_EQ(lattice.err.substr(0, 50), "plenko: Not enough memory for 1999396 generators: ");
  EXPECT_FALSE(std::filesystem::exists(folder.file("a.csv")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("b.csv")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("c.csv")));
}

// A picture black on the left and a light grey of luminance 0.75 on the
// right: rho is 1.01 against 0.26.
void write_two_levels(const std::string& path)
{
  ASSERT_TRUE(write_grey_png(path, 64, 64, [](unsigned, unsigned column) {
    return column < 32 ? 0 : 191;
  }));
}

double share_on_the_left(const std::vector<Point>& points)
{
  std::size_t left = 0;
  for (const Point& p : points)
    left += p.x() < 0.5;
  return double(left) / double(points.size());
}

// Drawn by the density, at the default gamma 2, the dark half takes its
// share of rho; relaxed, the generators move over towards the share of
// sqrt(rho) that a centroidal tessellation spaces them by (see
// DensityRelaxation in the diagram's tests).
TEST(Batch, DensityDrawsAndRelaxesByThePicture)
{
  Temporary_folder folder;
  write_two_levels(folder.file("two.png"));
  const double dark = 1.01, light = std::pow(1 - 191 / 255.0, 2) + 0.01;
  const double share_of_rho = dark / (dark + light);
  const double share_of_sqrt_rho = std::sqrt(dark) / (std::sqrt(dark) + std::sqrt(light));
  const unsigned int n = 2000;
  ASSERT_EQ(plenko(folder, "--batch --seed 3 --density two.png --random 2000 --save drawn.csv").status, 0);
  EXPECT_NEAR(share_on_the_left(read_points(folder.file("drawn.csv"))), share_of_rho,
              4 * std::sqrt(share_of_rho * (1 - share_of_rho) / n));

  const Outcome run = plenko(folder, "--batch --seed 3 --density two.png --random 2000 "
                                     "--method quasi-newton --until 1e-3 --save relaxed.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const double relaxed = share_on_the_left(read_points(folder.file("relaxed.csv")));
  EXPECT_GT(relaxed, share_of_sqrt_rho);
  EXPECT_LT(relaxed, share_of_rho - 0.03);

  // A gentler gamma makes the grey darker, and the dark half's share smaller.
  ASSERT_EQ(plenko(folder, "--batch --seed 3 --density two.png --gamma 1 --random 2000 --save gentle.csv").status, 0);
  EXPECT_LT(share_on_the_left(read_points(folder.file("gentle.csv"))), share_of_rho - 0.1);
}

// A picture that is not whole is refused before any work, where the
// batch mode used to run on with made-up rows.
TEST(Batch, BadPicturesExitOneByName)
{
  Temporary_folder folder;
  folder.write("notes.png", "not a picture\n");
  write_two_levels(folder.file("two.png"));
  write_jpeg(folder.file("two.jpg"), 64, 64, 1, std::vector<std::uint8_t>(64 * 64, 100));
  for (const char* whole : {"two.png", "two.jpg"}) {
    const std::string file = Temporary_folder::contents(folder.file(whole));
    folder.write(std::string("cut-") + whole, file.substr(0, file.size() * 2 / 3));
  }
  const struct {
    const char* arguments;
    const char* error;
  } cases[] = {
      {"--batch --density missing.png --save out.csv",
       "plenko: missing.png: cannot be read: No such file or directory\n"},
      {"--batch --density notes.png --save out.csv", "plenko: notes.png: is not a PNG or JPEG image\n"},
      {"--batch --density cut-two.png --save out.csv",
       "plenko: cut-two.png: is not a readable PNG image: the file ends before the picture does\n"},
      {"--batch --density cut-two.jpg --save out.csv",
       "plenko: cut-two.jpg: is not a readable JPEG image: Premature end of JPEG file\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = plenko(folder, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.err, c.error);
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.csv")));
  }
}

// Steps asked of one or two generators change nothing, and the run says why.
TEST(Batch, TooFewGeneratorsTakeNoStepAndSaySo)
{
  Temporary_folder folder;
  for (const char* arguments : {"--batch --random 2 --steps 3 --log -",
                                "--batch --random 1 --until 0.001 --log -",
                                "--batch --random 2 --method quasi-newton --until 0.001 --log -"}) {
    const Outcome run = plenko(folder, arguments);
    EXPECT_EQ(run.status, 0) << arguments << run.err;
    EXPECT_EQ(lines(run.out).size(), 2u) << arguments;  // the header and step 0
    EXPECT_EQ(run.err, "plenko: Lloyd needs at least 3 generators\n") << arguments;
  }
  const Outcome three = plenko(folder, "--batch --random 3 --steps 3 --log -");
  EXPECT_EQ(lines(three.out).size(), 5u);
  EXPECT_EQ(three.err, "");
}
