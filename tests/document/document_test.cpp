#include "document/document.h"
#include "files/file_error.h"
#include "tests/files/temporary_folder.h"
#include "tests/files/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

// The document that the window, the batch mode and Python share, on its
// own: starts afresh, edits, Undo across changes of domain and density,
// the saved state, and what every change says it changed.

namespace {

typedef Diagram::Point Point;

std::vector<Point> points_of(const Diagram& d)
{
  std::vector<Point> points(d.points_begin(), d.points_end());
  std::sort(points.begin(), points.end());
  return points;
}

Document window_document(std::uint32_t seed = 7)
{
  return Document(Random_source::started_from(seed), 1 << 20);
}

struct Reported {
  bool replaced, edited, domain, density;
};

void expect_reported(const Document::Change& change, Reported expected)
{
  EXPECT_EQ(change.replaced, expected.replaced);
  EXPECT_EQ(change.edited, expected.edited);
  EXPECT_EQ(change.domain, expected.domain);
  EXPECT_EQ(change.density, expected.density);
}

Luminance_image dark_left_half()
{
  Luminance_image image{8, 8, std::vector<float>(64, 1.0f)};
  for (std::size_t row = 0; row < 8; ++row)
    for (std::size_t column = 0; column < 4; ++column)
      image.values[row * 8 + column] = 0;
  return image;
}

}  // namespace

// The seed and the seeding name the points: a second document from the
// same seed draws them again, the k-th seeding can be asked for directly,
// and the origin tells which it was.
TEST(Document, SeedingsFromASeedRepeatAndTellTheirOrigin)
{
  Document a = window_document(), b = window_document();
  a.start(Start::random_generators(300));
  EXPECT_EQ(a.origin.kind(), Generators_origin::random_seeding);
  EXPECT_EQ(a.origin.seed(), 7u);
  EXPECT_EQ(a.origin.seeding(), 1u);
  a.start(Start::random_generators(300));
  EXPECT_EQ(a.origin.seeding(), 2u);
  b.start(Start::random_generators(300, 2));
  EXPECT_EQ(points_of(a.diagram), points_of(b.diagram));
  EXPECT_EQ(a.diagram.number_of_vertices(), 300u);

  a.start(Start::on_a_grid(50));
  EXPECT_EQ(a.origin.grid_side(), 7u);
  EXPECT_EQ(a.history.steps.size(), 1u);  // the start, measured
  EXPECT_EQ(a.history.steps[0].n, 49u);
}

// A start made beside, then stopped, leaves the document as it was; one
// made whole takes its place in one call.
TEST(Document, AStartMadeBesideIsAdoptedWholeOrNotAtAll)
{
  Document d = window_document();
  d.start(Start::random_generators(100));
  const std::vector<Point> before = points_of(d.diagram);
  const Random_source source = d.random;

  Start_plan plan = d.plan(Start::random_generators(200000));
  Work_progress progress;
  progress.request_stop();
  Prepared_start stopped;
  std::thread([&] { stopped = prepare_start(plan, &progress); }).join();
  EXPECT_EQ(stopped.diagram, nullptr);
  d.adopt(stopped);
  EXPECT_EQ(points_of(d.diagram), before);
  EXPECT_FALSE(d.can_redo());

  Prepared_start made;
  std::thread([&] { made = prepare_start(plan); }).join();
  ASSERT_NE(made.diagram, nullptr);
  const Diagram& kept = d.diagram;
  expect_reported(d.adopt(made), {true, false, false, false});
  EXPECT_EQ(&kept, &d.diagram);
  EXPECT_EQ(d.diagram.number_of_vertices(), 200000u);
  EXPECT_EQ(points_of(*made.diagram), before);  // the old ones, to be thrown away
  EXPECT_NE(d.random.draw(), Random_source(source).draw());
  EXPECT_TRUE(d.diagram.is_valid());
}

// A file's repeated points are merged and counted; its domain comes with
// it, unless another is asked for; and what was loaded counts as saved.
TEST(Document, ALoadMergesRepeatsTakesItsDomainAndIsSaved)
{
  Temporary_folder folder;
  const std::string path =
      folder.write("torus.csv", "# domain periodic 1 0.5\n0.1,0.1\n0.2,0.3\n0.1,0.1\n0.7,0.4\n");
  Document d = window_document();
  d.start(Start::random_generators(20));
  d.insert(Point(0.5f, 0.5f));
  EXPECT_TRUE(d.changed_since_saved());

  Prepared_start made = prepare_start(d.plan(Start::from_file(path)));
  EXPECT_EQ(made.merged, 1u);
  expect_reported(d.adopt(made), {true, false, true, false});
  EXPECT_EQ(d.diagram.number_of_vertices(), 3u);
  EXPECT_EQ(d.run.domain, (Domain{Domain::periodic, 0.5}));
  EXPECT_EQ(d.origin.kind(), Generators_origin::file);
  EXPECT_EQ(d.origin.file_name(), "torus.csv");
  EXPECT_EQ(d.origin.merged(), 1u);
  EXPECT_FALSE(d.changed_since_saved());

  d.start(Start::from_file(path, Domain()));
  EXPECT_EQ(d.run.domain, Domain());

  EXPECT_THROW(d.start(Start::from_file(folder.file("missing.csv"))), File_error);
  EXPECT_EQ(d.run.domain, Domain());
}

// A load after steps starts the measures again and, as a seeding does,
// keeps the trajectory recorded so far.
TEST(Document, ALoadStartsTheMeasuresAgainAndKeepsTheTrajectory)
{
  Temporary_folder folder;
  Document d = window_document();
  d.start(Start::random_generators(100));
  relax(d.diagram, d.lloyd_steps(1), [] { return true; });
  d.diagram.record_trajectories = true;
  relax(d.diagram, d.lloyd_steps(1), [] { return true; });
  d.record_measures(0);
  ASSERT_EQ(d.history.steps.back().step, 2u);

  d.start(Start::from_file(
      folder.write("three.txt", "0.2 0.2\n0.8 0.2\n0.5 0.8\n0.2,0.2\n1 1\n0 0\n0.8 .2\n")));
  EXPECT_EQ(points_of(d.diagram), (std::vector<Point>{Point(0, 0), Point(0.2f, 0.2f),
                                                      Point(0.5f, 0.8f), Point(0.8f, 0.2f),
                                                      Point(1, 1)}));
  EXPECT_EQ(d.origin.merged(), 2u);
  EXPECT_EQ(d.diagram.lloyd_iterations(), 0u);
  EXPECT_EQ(d.diagram.trajectory.size(), 100u);
  ASSERT_EQ(d.history.steps.size(), 1u);
  EXPECT_EQ(d.history.steps[0].n, 5u);
}

// Undo takes back a change of domain with the generators it wrapped, and
// the generators a step moved under a density, which stays set; Redo does
// them again. Undo back to what was saved makes it unchanged again.
TEST(Document, UndoAndRedoAcrossAChangeOfDomainAndDensity)
{
  Document d = window_document();
  d.start(Start::random_generators(200));
  d.begin_history();
  const std::vector<Point> square = points_of(d.diagram);

  expect_reported(d.set_domain({Domain::periodic, 0.6}), {false, true, true, false});
  const std::vector<Point> wrapped = points_of(d.diagram);
  EXPECT_NE(wrapped, square);
  EXPECT_TRUE(d.changed_since_saved());

  d.set_gamma(2);
  expect_reported(d.set_density(Density_source(dark_left_half(), d.run.gamma)),
                  {false, false, false, true});
  d.remember();
  relax(d.diagram, d.lloyd_steps(3), [] { return true; });
  const std::vector<Point> relaxed = points_of(d.diagram);

  d.start(Start{Start::undo});
  EXPECT_EQ(points_of(d.diagram), wrapped);
  EXPECT_NE(d.diagram.density(), nullptr);
  expect_reported(d.start(Start{Start::undo}), {true, false, true, false});
  EXPECT_EQ(points_of(d.diagram), square);
  EXPECT_EQ(d.run.domain, Domain());
  EXPECT_FALSE(d.changed_since_saved());
  EXPECT_FALSE(d.can_undo());

  d.start(Start{Start::redo});
  d.start(Start{Start::redo});
  EXPECT_EQ(points_of(d.diagram), relaxed);
  EXPECT_EQ(d.run.domain, (Domain{Domain::periodic, 0.6}));
  EXPECT_TRUE(d.changed_since_saved());
}

// What each edit reports, and what it does to the origin and to Undo.
TEST(Document, EveryChangeSaysWhatItChanged)
{
  Document d = window_document();
  d.start(Start::random_generators(50));
  d.begin_history();
  expect_reported(d.set_domain(Domain()), {false, false, false, false});
  EXPECT_FALSE(d.can_undo());
  EXPECT_EQ(d.origin.kind(), Generators_origin::random_seeding);

  d.remember();
  expect_reported(d.insert(Point(0.25f, 0.75f)), {false, true, false, false});
  EXPECT_EQ(d.origin.kind(), Generators_origin::none);
  EXPECT_TRUE(d.can_undo());

  expect_reported(d.emit_from_sources(), {false, false, false, false});
  d.sources.push_back(Point(0.5f, 0.5f));
  expect_reported(d.emit_from_sources(), {false, true, false, false});
  EXPECT_EQ(d.diagram.number_of_vertices(), 52u);

  expect_reported(d.set_gamma(3), {false, false, false, false});  // no density to weigh
  EXPECT_EQ(d.run.gamma, 3);
  d.set_density(Density_source(dark_left_half(), 3));
  expect_reported(d.set_density(std::nullopt), {false, false, false, true});
  EXPECT_TRUE(d.run.density_image.empty());
  EXPECT_EQ(d.diagram.density(), nullptr);
}

// Generators that clearly cannot fit are refused when the start is
// planned, before any work and with the document as it was.
TEST(Document, AStartThatCannotFitIsRefusedBeforeAnyWork)
{
  Document d = window_document();
  d.start(Start::random_generators(30));
  const std::vector<Point> before = points_of(d.diagram);
  try {
    d.plan(Start::random_generators(std::size_t(1) << 40));
    FAIL() << "planned a start that cannot fit";
  } catch (const Not_enough_memory& e) {
    EXPECT_EQ(e.generators, std::size_t(1) << 40);
  }
  // Counts whose bytes or squares overflow are refused too, not wrapped
  // round to a few.
  EXPECT_THROW(d.plan(Start::random_generators(std::size_t(1) << 61)), Not_enough_memory);
  EXPECT_THROW(d.plan(Start::hexagonal_rows(std::size_t(1) << 33)), Not_enough_memory);
  EXPECT_THROW(d.plan(Start::on_a_grid(std::numeric_limits<std::size_t>::max())),
               Not_enough_memory);
  EXPECT_EQ(points_of(d.diagram), before);
}

// One rule for the method and omega, whoever runs the steps: Lloyd steps
// over-relax only under the over-relaxed method, and a quasi-Newton run's
// own Lloyd steps are the plain ones.
TEST(Document, LloydStepsOverRelaxOnlyUnderTheOverRelaxedMethod)
{
  const auto after_one_step = [](Relaxation_method method) {
    Document d = window_document(3);
    d.run.method = method;
    d.run.omega = 1.7;
    d.start(Start::random_generators(400));
    relax(d.diagram, d.lloyd_steps(1), [] { return true; });
    return points_of(d.diagram);
  };
  const std::vector<Point> plain = after_one_step(Relaxation_method::lloyd);
  EXPECT_EQ(after_one_step(Relaxation_method::quasi_newton), plain);
  EXPECT_NE(after_one_step(Relaxation_method::overrelaxed), plain);
}

// A picture that is not whole is refused, naming it, for a view as for a
// run without one, and the density read before stays, weighing the cells.
TEST(Document, APictureThatIsNotWholeLeavesTheDensityAsItWas)
{
  Temporary_folder folder;
  const auto dark_left = [](unsigned int, unsigned int column) { return column < 20 ? 0 : 200; };
  ASSERT_TRUE(write_grey_png(folder.file("whole.png"), 40, 30, dark_left));
  write_jpeg_rows(folder.file("whole.jpg"), 40, 30, 1, false, [&](unsigned int j, JSAMPROW row) {
    for (unsigned int k = 0; k < 40; ++k)
      row[k] = JSAMPLE(dark_left(j, k));
  });
  Document d = window_document();
  d.start(Start::random_generators(50));
  d.set_density(Density_source(folder.file("whole.png"), 1, true));
  const Density* before = d.diagram.density();
  for (const char* whole : {"whole.png", "whole.jpg"}) {
    const std::string bytes = Temporary_folder::contents(folder.file(whole));
    const std::string cut = folder.write(std::string("cut-") + whole, bytes.substr(0, bytes.size() - 20));
    for (const bool for_a_view : {true, false}) {
      try {
        d.set_density(Density_source(cut, d.run.gamma, for_a_view));
        ADD_FAILURE() << cut << " was read";
      } catch (const File_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(cut + ": is not a readable ", 0), 0u) << e.what();
      }
      EXPECT_EQ(d.diagram.density(), before);
      EXPECT_EQ(d.run.density_image, folder.file("whole.png"));
    }
  }
}

// Fitting the domain to the density's picture: the rectangle of its
// aspect, within the heights a domain may have, kept for Undo like any
// change of domain; a picture of the domain's shape fits as it is.
TEST(Document, FitsTheDomainToTheDensitysPicture)
{
  const struct {
    std::size_t columns, rows;
    Domain fitted;
    double side_margin;  // of white, left and right of the picture
  } cases[] = {
      {30, 45, {Domain::rectangle, 1.5}, 0},
      {40, 10, {Domain::rectangle, 0.25}, 0},
      {10, 80, {Domain::rectangle, 4}, 0.25},  // taller than any domain: the tallest
      {16, 16, Domain(), 0},                   // square: the square itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    Document d = window_document();
    EXPECT_TRUE(d.domain_fits_density());  // without a density, nothing to fit
    expect_reported(d.fit_domain_to_density(), {false, false, false, false});
    d.start(Start::random_generators(100));
    d.begin_history();
    d.set_density(Density_source(
        Luminance_image{c.columns, c.rows, std::vector<float>(c.columns * c.rows, 0.5f)}, d.run.gamma));
    const bool square = c.fitted == Domain();
    EXPECT_EQ(d.domain_fits_density(), square);
    expect_reported(d.fit_domain_to_density(), {false, !square, !square, false});
    EXPECT_EQ(d.diagram.domain(), c.fitted);
    EXPECT_EQ(d.run.domain, c.fitted);
    EXPECT_TRUE(d.domain_fits_density());
    const Placed_density& placed = *d.diagram.density_placement();
    EXPECT_NEAR(placed.origin().x, c.side_margin, 1e-12);
    EXPECT_NEAR(placed.origin().y, 0, 1e-12);
    EXPECT_EQ(d.can_undo(), !square);
  }
}

// Undo names the command it takes back, and Redo, once it is taken back,
// the same command.
TEST(Document, UndoAndRedoNameTheCommandOfEachState)
{
  Document d = window_document();
  d.start(Start::random_generators(30));
  d.begin_history();
  Start grid = Start::on_a_grid(16);
  grid.what = "Grid";
  d.start(grid);
  d.remember("Lloyd run");
  relax(d.diagram, d.lloyd_steps(2), [] { return true; });
  EXPECT_EQ(d.undo_history.undo_name(), "Lloyd run");

  d.start(Start{Start::undo});
  EXPECT_EQ(d.undo_history.undo_name(), "Grid");
  EXPECT_EQ(d.undo_history.redo_name(), "Lloyd run");
  d.start(Start{Start::undo});
  EXPECT_EQ(d.undo_history.redo_name(), "Grid");
  d.start(Start{Start::redo});
  EXPECT_EQ(d.undo_history.undo_name(), "Grid");
  EXPECT_EQ(d.undo_history.redo_name(), "Lloyd run");
}

// A domain file becomes the run's polygon and is recorded with it; a bad
// one changes nothing; Undo takes the generators back into the square and
// forgets the file, Redo brings the polygon back.
TEST(Document, ADomainFileIsOpenedRecordedAndUndone)
{
  Temporary_folder folder;
  const std::string lake = folder.write(
      "lake.wkt", "POLYGON ((0 0, 40 0, 40 20, 0 20, 0 0), (10 5, 10 15, 30 15, 30 5, 10 5))\n");
  const std::string crossed = folder.write("crossed.wkt", "POLYGON ((0 0, 2 2, 2 0, 0 2, 0 0))\n");
  Document d = window_document();
  d.start(Start::random_generators(300));
  d.begin_history();
  const std::vector<Point> square = points_of(d.diagram);

  EXPECT_THROW(d.open_domain(crossed, "Open domain"), File_error);
  EXPECT_EQ(d.run.domain, Domain());
  EXPECT_TRUE(d.run.domain_file.empty());
  EXPECT_FALSE(d.can_undo());

  expect_reported(d.open_domain(lake, "Open domain"), {false, true, true, false});
  ASSERT_EQ(d.run.domain.kind, Domain::polygon);
  EXPECT_EQ(d.run.domain_file, lake);
  EXPECT_DOUBLE_EQ(d.run.domain.region->user_area(), 40 * 20 - 20 * 10);
  for (const Point& p : points_of(d.diagram))
    EXPECT_TRUE(d.run.domain.contains(p.x(), p.y()));
  const Domain polygon = d.run.domain;

  // A source placed in the square, now in the lake, emits on its shore.
  d.sources.push_back(Point(0.5f, 0.25f));
  d.emit_from_sources();
  for (const Point& p : points_of(d.diagram))
    EXPECT_TRUE(d.run.domain.contains(p.x(), p.y())) << p;

  while (d.can_undo())
    d.start(Start{Start::undo});
  EXPECT_EQ(points_of(d.diagram), square);
  EXPECT_EQ(d.run.domain, Domain());
  EXPECT_TRUE(d.run.domain_file.empty());
  d.start(Start{Start::redo});
  EXPECT_EQ(d.run.domain, polygon);
}

// A capacity run's power cells are the generators' own while they stand:
// every edit, seeding, Undo and change of method lets them go, and a run
// kept from before them gives no stale ones.
TEST(Document, PowerCellsLastWhileTheGeneratorsTheyWereSolvedForStand)
{
  Document d = window_document();
  d.run.method = Relaxation_method::capacity;
  d.start(Start::random_generators(150));
  d.begin_history();
  EXPECT_EQ(d.power_cells(), nullptr);  // nothing solved yet
  d.remember();
  d.relaxation = d.steps(3);
  for (int k = 0; k < 2; ++k)
    ASSERT_EQ(d.relaxation.step(d.diagram, nullptr), Document::Run::stepped);

  const std::shared_ptr<const Solved_power_cells> cells = d.power_cells();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->cells.size(), 150u);
  EXPECT_EQ(cells->centroids.size(), 150u);
  std::vector<Point> generators;
  for (const Weighted_generator& g : cells->cells.generators())
    generators.push_back(Point(g.x, g.y));
  std::sort(generators.begin(), generators.end());
  EXPECT_EQ(generators, points_of(d.diagram));

  d.run.method = Relaxation_method::lloyd;
  EXPECT_EQ(d.power_cells(), nullptr);
  d.run.method = Relaxation_method::capacity;
  EXPECT_EQ(d.power_cells(), cells);

  d.insert(Point(0.5f, 0.5f));
  EXPECT_EQ(d.power_cells(), nullptr);
  ASSERT_EQ(d.relaxation.step(d.diagram, nullptr), Document::Run::stepped);
  EXPECT_NE(d.power_cells(), nullptr);
  EXPECT_EQ(d.power_cells()->cells.size(), 151u);
  d.start(Start{Start::undo});
  EXPECT_EQ(d.power_cells(), nullptr);
  EXPECT_EQ(cells->cells.size(), 150u);  // a holder's cells outlive their run's next solve
}
