#include "app/plenko_app.h"
#include "command_line/opening.h"
#include "command_line/run_options.h"
#include "files/point_file.h"
#include "files/step_log.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"
#include "tests/files/test_pictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <set>
#include <sstream>
#include <string>
#include <vector>

// The window opened with the batch mode's options holds the document that a
// batch run with the same options starts from: the same generators, bit
// for bit, in the same domain, weighed by the same density, to be relaxed by
// the same method to the same tolerance.

namespace {

typedef Diagram::Point Point;

struct Opened_case {
  const char* name;
  std::vector<std::string> arguments;  // "PICTURE" and "POINTS" name the test's files
  Domain domain;
  std::size_t generators;
  std::uint32_t generator_count;  // what R and On a grid then produce
  const char* status;              // what the status bar says of them
};

const Opened_case opened_cases[] = {
    {"DensityOnATorus",
     {"--density", "PICTURE", "--random", "1000", "--domain", "periodic", "--seed", "5"},
     {Domain::periodic, 1}, 1000, 1000, "seed 5, 1st seeding"},
    {"SeedAlone", {"--seed", "2718"}, {}, 20, 20, "seed 2718, 1st seeding"},
    {"ThirdSeedingInAPeriod",
     {"--seed", "7", "--seeding", "3", "--random", "300", "--domain", "periodic", "--height", "0.8"},
     {Domain::periodic, 0.8}, 300, 300, "seed 7, 3rd seeding"},
    {"HexagonalLattice", {"--hex", "10", "--domain", "periodic", "--height", "0.8660254037844386"},
     {Domain::periodic, 0.8660254037844386}, 100, 100, "100 generators"},
    {"GridAndMethod",
     {"--grid", "150", "--method", "overrelaxed", "--omega", "1.5", "--until-largest", "1e-3",
      "--max-steps", "50"},
     {}, 144, 144, "144 generators (12 × 12 grid)"},
    {"FileWrappedIntoAPeriod", {"--load", "POINTS", "--domain", "periodic", "--height", "0.5"},
     {Domain::periodic, 0.5}, 3, 20, "in.csv"},
};

class Opened : public MainDialog, public testing::WithParamInterface<Opened_case> {
protected:
  std::vector<std::string> arguments() const
  {
    std::vector<std::string> named;
    for (const std::string& argument : GetParam().arguments)
      named.push_back(argument == "PICTURE" ? picture : argument == "POINTS" ? points : argument);
    return named;
  }

  Temporary_folder folder;
  const std::string picture = folder.file("density.png");
  const std::string points = folder.write("in.csv", "0.1,0.2\n0.7,0.9\n0.7,0.9\n0.4,0.3\n");
};

// What the program's start-up makes of the arguments for its window.
Run_options options_of(const std::vector<std::string>& arguments)
{
  std::vector<std::string> words = {"plenko"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  Run_options options;
  EXPECT_EQ(read_command_line(int(argv.size()), argv.data(), options), -1);
  return options;
}

struct Batch_start {
  std::vector<Point> points;   // once its steps are done
  std::string first_log_line;  // of step 0, the start's measures
};

Batch_start batch_start(const Temporary_folder& folder, const std::vector<std::string>& arguments)
{
  QStringList words = {"--batch", "--save", QString::fromStdString(folder.file("batch.csv")), "--log", "-"};
  for (const std::string& argument : arguments)
    words << QString::fromStdString(argument);
  QProcess batch;
  batch.start(QStringLiteral(PLENKO_EXECUTABLE), words);
  EXPECT_TRUE(batch.waitForFinished(60000));
  EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
  std::istringstream log(batch.readAllStandardOutput().toStdString());
  std::string header, first;
  std::getline(log, header);
  std::getline(log, first);
  return {read_points(folder.file("batch.csv")), first + "\n"};
}

std::vector<Point> generators(const Diagram& d)
{
  std::vector<Point> points;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    points.push_back(v->point());
  return points;
}

// The status bar and the side panel's readout, a line each.
QString status_bar(QWidget& window)
{
  QString text;
  for (const QLabel* pane : window.findChildren<QLabel*>(QRegularExpression("^status_pane_")))
    text += pane->text() + "\n";
  for (unsigned int row = 0; row <= CPlenkoDlg::density_row; ++row)
    text += readout_row(window, row) + "\n";
  return text;
}

}  // namespace

TEST_P(Opened, WindowHoldsWhatTheBatchModeStartsFrom)
{
  const Opened_case& c = GetParam();
  ASSERT_TRUE(write_grey_png(picture, 40, 30, [](unsigned int row, unsigned int column) {
    return int((row * 9 + column * 5) % 256);
  }));
  const Run_options options = options_of(arguments());
  Opening opening = open_as_asked(options, true);
  dlg.open(opening);
  dlg.document.begin_history();

  const Batch_start batch = batch_start(folder, arguments());
  const std::vector<Point> shown = generators(dlg.diagram);
  EXPECT_EQ(shown.size(), c.generators);
  if (!options.until)  // a run to a tolerance saves the points it ends on
    EXPECT_EQ(std::set<Point>(shown.begin(), shown.end()),
              std::set<Point>(batch.points.begin(), batch.points.end()));
  ASSERT_EQ(dlg.document.history.steps.size(), 1u);
  EXPECT_EQ(step_log_line(dlg.document.history.steps[0]), batch.first_log_line);

  const Run_description& run = dlg.document.run;
  EXPECT_TRUE(dlg.diagram.domain() == c.domain);
  EXPECT_TRUE(run.domain == c.domain);
  EXPECT_EQ(run.density_image, options.run.density_image);
  EXPECT_EQ(dlg.document.density_source().has_value(), !options.run.density_image.empty());
  EXPECT_EQ(run.method, options.run.method);
  EXPECT_EQ(run.omega, options.run.omega);
  EXPECT_EQ(run.stop_rule, options.run.stop_rule);
  EXPECT_EQ(run.tolerance, options.run.tolerance);
  EXPECT_EQ(run.most_steps, options.run.most_steps);
  EXPECT_EQ(dlg.generator_count, c.generator_count);
  if (c.domain.kind == Domain::periodic)
    EXPECT_EQ(dlg.period_height, c.domain.height);
  EXPECT_FALSE(dlg.document.can_undo());
  EXPECT_FALSE(dlg.document.changed_since_saved());

  run_modal(dlg, [&](QWidget& window) {
    ASSERT_TRUE(wait_for([&] { return dlg.paints > 0; }));
    const QString status = status_bar(window);
    EXPECT_TRUE(status.contains(QString::fromUtf8(c.status))) << status.toStdString();
    EXPECT_EQ(status.contains(QStringLiteral("density density.png, γ 2")),
              !options.run.density_image.empty())
        << status.toStdString();
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, Opened, testing::ValuesIn(opened_cases),
                         [](const testing::TestParamInfo<Opened_case>& info) {
                           return std::string(info.param.name);
                         });

// A point file named alone opens as --load opens it, as saved: closing asks
// nothing.
TEST_F(MainDialog, WindowOpensOnAPointFileAsLoadOpensIt)
{
  Temporary_folder folder;
  const std::string file = folder.write("in.csv", "# domain periodic 1 0.5\n0.1,0.2\n0.7,0.4\n0.4,0.3\n");
  Opening opening = open_as_asked(options_of({file}), true);
  dlg.open(opening);
  dlg.document.begin_history();
  EXPECT_EQ(dlg.diagram.number_of_vertices(), 3u);
  EXPECT_TRUE(dlg.diagram.domain() == (Domain{Domain::periodic, 0.5}));
  EXPECT_EQ(dlg.period_height, 0.5);  // Domain > Periodic keeps the file's period
  EXPECT_FALSE(dlg.document.changed_since_saved());
  EXPECT_EQ(dlg.generator_count, 20u);
}

// Start-up opens the main window on the opening, and lets it go: the
// picture and the generators it replaced are not kept for the whole run.
TEST(Program, StartUpOpensTheMainWindowOnTheCommandLinesOpening)
{
  theApp.opening = open_as_asked(options_of({"--seed", "5", "--random", "300", "--domain", "periodic",
                                             "--height", "0.5"}),
                                 true);
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(wait_for([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto* dlg = dynamic_cast<const CPlenkoDlg*>(theApp.main_window);
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(theApp.opening.has_value());
    EXPECT_EQ(dlg->diagram.number_of_vertices(), 300u);
    EXPECT_TRUE(dlg->diagram.domain() == (Domain{Domain::periodic, 0.5}));
    EXPECT_FALSE(dlg->document.can_undo());
    EXPECT_TRUE(status_bar(*window).contains(QStringLiteral("seed 5, 1st seeding")));
    window->close();  // nothing to save: closing asks nothing
  });
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
