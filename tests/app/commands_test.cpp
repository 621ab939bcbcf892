/*
 * Drives the dialog through keys, menu items and command ids while it is open, and checks what
 * each does to the flags, the diagram, the painting and the wait cursor. Each test hands run_modal
 * a lambda that acts on the live window. The fixture's dialog logs paints, timer ticks and
 * wait-cursor calls, so the tests note a count or diagram revision before a command and compare it
 * afterwards. That order matters: a count read too late would miss the effect, and one read before
 * the opening paint could be met by that paint.
 */
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

typedef Diagram::Point Point;

// Copies the points out in vertex iteration order, so the list can be kept and compared after a
// later command has changed the diagram.
std::vector<Point> generators(const Diagram& d)
{
  std::vector<Point> points;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    points.push_back(v->point());
  return points;
}

// Asks only whether each of `points` is still in `d`: further generators in `d` do not matter, and
// an empty list gives true.
bool contains_all(const Diagram& d, const std::vector<Point>& points)
{
  return std::all_of(points.begin(), points.end(),
                     [&d](const Point& p) { return has_generator_at(d, p); });
}

// Every point of `moved` is within float rounding of a point of `expected`,
// and there are as many: a cell's centroid depends on the order in which
// its triangles are summed.
void expect_same_generators(const Diagram& moved, const Diagram& expected)
{
  // A failure here returns from this helper only, not from the calling test. Equal counts also
  // mean that `expected` has a vertex whenever the loop runs, so nearest_vertex has one to return.
  ASSERT_EQ(moved.number_of_vertices(), expected.number_of_vertices());
  for (const Point& p : generators(moved)) {
    // Matched by nearness, not by position in the list, since the two diagrams need not hold their
    // vertices in the same order.
    const Point q = expected.nearest_vertex(p)->point();
    EXPECT_LT(std::sqrt(CGAL::squared_distance(p, q)), 1e-5f) << p << " expected near " << q;
  }
}

// The check mark of each item of the View popup, as the menu shows it when it opens.
QStringList view_check_marks(QWidget& window)
{
  QMenu* view = menu_popup(window, QStringLiteral("View"));
  // The menu has to open before the items are read, because the marks are brought up to date on
  // opening.
  view->popup(window.mapToGlobal(QPoint(0, 0)));
  QStringList checked;
  for (QAction* item : view->actions()) {
    if (item->isChecked())
      checked << shown_text(item->text());
  }
  view->hide();
  return checked;
}

// `paints` is the count the caller read before acting. Any higher count will do, so a paint made
// during the action itself is accepted as well.
bool repaint_after(const Recording_dlg& dlg, int paints)
{
  return wait_for([&dlg, paints] { return dlg.paints > paints; });
}

}  // namespace

TEST_F(MainDialog, ViewItemsShowCheckMarksThatFollowTheFlagsEachTimeTheMenuOpens)
{
  run_modal(dlg, [this](QWidget& window) {
    // Nothing in this test toggles these two, and they follow the diagram's items in the menu, so
    // they end both expected lists.
    const QStringList frame = {QStringLiteral("Side panel"), QStringLiteral("Toolbar")};
    EXPECT_EQ(view_check_marks(window), QStringList{QStringLiteral("Voronoi edges\tV")} + frame);

    QTest::keyClick(&window, Qt::Key_V);
    QTest::keyClick(&window, Qt::Key_C);
    QTest::keyClick(&window, Qt::Key_D);
    // Its caption carries no key, unlike those of the three items above, so it is triggered
    // through the menu.
    menu_item(window, QStringLiteral("View"), QStringLiteral("Trajectories"))->trigger();
    EXPECT_FALSE(dlg.show_voronoi_edges);
    EXPECT_TRUE(dlg.show_centroids && dlg.show_delaunay_edges && dlg.show_trajectories);
    EXPECT_EQ(view_check_marks(window),
              (QStringList{QStringLiteral("Centroids\tC"), QStringLiteral("Delaunay edges\tD"),
                           QStringLiteral("Trajectories")} +
               frame));

    // Only what needs a density is greyed without one, the copies, which are
    // the period's, in the square, and Stop with nothing to stop.
    const QStringList greyed = {QStringLiteral("Clear density"), QStringLiteral("Density"),
                                QStringLiteral("Periodic copies"), QStringLiteral("Stop")};
    // Items in `greyed` are skipped, not checked for being disabled; every other item of every
    // popup must be enabled.
    for (QAction* popup : window.findChild<QMenuBar*>()->actions()) {
      for (QAction* item : popup->menu()->actions())
        if (!greyed.contains(shown_text(item->text())))
          EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
  });
}

// Generators have a command but no item and no key.
TEST_F(MainDialog, GeneratorsCommandFlipsTheGeneratorsWithItsCheckMark)
{
  run_modal(dlg, [this](QWidget& window) {
    EXPECT_EQ(dlg.check_mark(ID_VIEW_GENERATORS), 1);
    // Edges leave black pixels too, so they are switched off for the count of zero below to speak
    // for the generators alone.
    dlg.show_voronoi_edges = false;
    dlg.SendCommand(ID_VIEW_GENERATORS);
    EXPECT_FALSE(dlg.show_generators);
    EXPECT_EQ(dlg.check_mark(ID_VIEW_GENERATORS), 0);
    // Read after the command, so the wait needs a later paint, one made with the generators
    // already hidden.
    const int paints = dlg.paints;
    ASSERT_TRUE(repaint_after(dlg, paints));
    EXPECT_EQ(count_pixels(grab(*client_surface(window)), is_black), 0);
  });
}

TEST_F(MainDialog, VoronoiEdgesDisappearAfterVAndComeBackAfterASecondV)
{
  run_modal(dlg, [this](QWidget& window) {
    QWindow& surface = *client_surface(window);
    // The opening paint must be over first, or it could satisfy repaint_after in place of the one
    // that V causes.
    ASSERT_TRUE(wait_for([this] { return dlg.paints > 0; }));
    for (bool shown : {false, true}) {
      const int paints = dlg.paints;
      QTest::keyClick(&window, Qt::Key_V);
      ASSERT_TRUE(repaint_after(dlg, paints));
      const QImage image = grab(surface);
      expect_generators_drawn(dlg, image);
      // Without edges the black pixels have an upper bound, not an exact count, as squares may
      // overlap: 20 generators give at most 9 * 20 = 180.
      if (shown)
        expect_voronoi_edges_drawn(dlg, image);
      else  // each generator is a square of 3 by 3 pixels
        EXPECT_LE(count_pixels(image, is_black), 9 * int(dlg.diagram.number_of_vertices()));
    }
  });
}

struct Seeding_row {
  // Becomes the last part of the test's name, so it must be unique among the rows and made of
  // letters, digits or underscores.
  const char* name;
  Qt::Key key;          // Qt::Key_unknown: chosen from the menu
  // Caption in the Generators popup, read only when `key` is Qt::Key_unknown.
  const char* item;
  // Commands that replace end near generator_count itself, while one that adds ends at 20 + 50 =
  // 70.
  std::size_t generators;  // from the 20 of start-up, with generator_count 50
  bool keeps_old;
};

class Seeding : public MainDialog, public testing::WithParamInterface<Seeding_row> {};

// Seeding ten million generators takes seconds, so every seeding command
// shows the wait cursor around its work, as Clear does.
TEST_P(Seeding, ChangesTheGeneratorsUnderTheWaitCursorAndRepaints)
{
  const Seeding_row& row = GetParam();
  dlg.generator_count = 50;
  run_modal(dlg, [this, &row](QWidget& window) {
    // Taken before the command, since the check of keeps_old needs the points that a replacing
    // command discards.
    const std::vector<Point> old = generators(dlg.diagram);
    const std::size_t before = dlg.diagram.revision();
    const int paints = dlg.paints;
    if (row.key != Qt::Key_unknown)
      QTest::keyClick(&window, row.key);
    else
      menu_item(window, QStringLiteral("Generators"), QString::fromUtf8(row.item))->trigger();

    EXPECT_EQ(dlg.diagram.number_of_vertices(), row.generators);
    EXPECT_EQ(contains_all(dlg.diagram, old), row.keeps_old);
    // Exactly one pair of calls: code 1 shows the cursor while the revision is still the old one,
    // and -1 takes it away once the diagram has its final revision. Together they show that the
    // whole change lies between the two.
    ASSERT_EQ(dlg.waits.size(), 2u);
    EXPECT_EQ(dlg.waits[0].code, 1);
    EXPECT_EQ(dlg.waits[0].revision, before);
    EXPECT_EQ(dlg.waits[1].code, -1);
    EXPECT_EQ(dlg.waits[1].revision, dlg.diagram.revision());
    // Qt keeps override cursors on a stack, so a null result means that each one set was also
    // restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dlg.diagram.is_valid());
    EXPECT_TRUE(repaint_after(dlg, paints));
  });
}

// The grid row expects 49 for the 50 asked, since 7 * 7 = 49 fits and 8 * 8 = 64 does not.
INSTANTIATE_TEST_SUITE_P(
    Commands, Seeding,
    testing::Values(Seeding_row{"Clear", Qt::Key_unknown, "Clear", 0, false},
                    Seeding_row{"Random", Qt::Key_R, "", 50, false},
                    Seeding_row{"OnAGrid", Qt::Key_G, "", 49, false},  // 7 by 7
                    Seeding_row{"AddRandom", Qt::Key_unknown, "Add random", 70, true}),
    [](const testing::TestParamInfo<Seeding_row>& info) { return std::string(info.param.name); });

TEST_F(MainDialog, CommandsThatTakeNoTimeShowNoWaitCursor)
{
  // Lloyd repeat stands twice in a row because it is a toggle: the second command stops the timer
  // that the first one started.
  const unsigned int quick[] = {ID_GENERATORS_ADDSOURCE,  ID_GENERATORS_REMOVEALLSOURCES,
                                ID_VIEW_CENTROIDS,        ID_VIEW_VORONOIEDGES,
                                ID_VIEW_DELAUNAYEDGES,    ID_VIEW_TRAJECTORIES,
                                ID_VIEW_GENERATORS,       ID_ALGORITHMS_LLOYDREPEAT,
                                ID_ALGORITHMS_LLOYDREPEAT, ID_EDIT_OPTIONS};
  run_modal(dlg, [this, &quick](QWidget&) {
    for (unsigned int id : quick) {
      // Options is modal and holds up SendCommand until it closes, so the Escape that closes it
      // has to be arranged beforehand.
      if (id == ID_EDIT_OPTIONS)
        when_modal_opens([](QWidget& options) { QTest::keyClick(&options, Qt::Key_Escape); });
      dlg.SendCommand(id);
    }
  });
  EXPECT_TRUE(dlg.waits.empty());
}

TEST_F(MainDialog, LRunsOneLloydStepUnderTheWaitCursor)
{
  run_modal(dlg, [this](QWidget& window) {
    Diagram expected;
    for (const Point& p : generators(dlg.diagram))
      expected.insert(p);
    // The reference step runs on a separate diagram built from the same points, so it leaves the
    // dialog's revision and wait log untouched.
    expected.lloyd();
    const std::size_t before = dlg.diagram.revision();

    QTest::keyClick(&window, Qt::Key_L);
    expect_same_generators(dlg.diagram, expected);
    ASSERT_EQ(dlg.waits.size(), 2u);
    EXPECT_EQ(dlg.waits[0].revision, before);
    EXPECT_EQ(dlg.waits[1].revision, dlg.diagram.revision());
  });
}

TEST_F(MainDialog, LloydHundredTimesPaintsEachStepBeforeTheNextUnderTheWaitCursor)
{
  run_modal(dlg, [this](QWidget& window) {
    ASSERT_TRUE(wait_for([this] { return dlg.paints > 0; }));
    // Lets paints left over from opening finish, so that they are not counted among the hundred
    // below.
    QTest::qWait(20);
    const std::size_t painted_before = dlg.painted.size();
    menu_item(window, QStringLiteral("Algorithms"), QStringLiteral("Lloyd (100 iterations)"))
        ->trigger();

    // Checked without waiting: the trigger returns only when all hundred steps have been run and
    // painted.
    ASSERT_EQ(dlg.painted.size(), painted_before + 100);
    // Starts from the revision at which the wait cursor came on. Each paint must then show a
    // higher revision than the one before, which fails if two paints fall on the same step.
    std::size_t revision = dlg.waits.at(0).revision;
    for (std::size_t i = painted_before; i < dlg.painted.size(); ++i) {
      EXPECT_TRUE(dlg.painted[i].waiting);
      EXPECT_GT(dlg.painted[i].revision, revision) << "paint " << i - painted_before;
      revision = dlg.painted[i].revision;
    }
    EXPECT_EQ(dlg.painted.back().revision, dlg.diagram.revision());
    // One pair for the whole run, not one for each step.
    EXPECT_EQ(dlg.waits.size(), 2u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  });
}

// Fewer than three generators have no cells to relax.
TEST_F(MainDialog, LloydLeavesTwoGeneratorsWhereTheyAre)
{
  run_modal(dlg, [this](QWidget& window) {
    dlg.diagram.clear();
    dlg.diagram.insert(Point(0.1f, 0.2f));
    dlg.diagram.insert(Point(0.7f, 0.4f));
    QTest::keyClick(&window, Qt::Key_L);
    menu_item(window, QStringLiteral("Algorithms"), QStringLiteral("Lloyd (100 iterations)"))
        ->trigger();
    // Compared exactly, without the rounding tolerance used elsewhere, because no point may be
    // recomputed.
    EXPECT_EQ(generators(dlg.diagram), (std::vector<Point>{{0.1f, 0.2f}, {0.7f, 0.4f}}));
  });
}

TEST_F(MainDialog, CtrlLStartsLloydOnTheTimerAndASecondCtrlLStopsIt)
{
  run_modal(dlg, [this](QWidget& window) {
    const std::size_t before = dlg.diagram.revision();
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(dlg.lloyd_repeat);
    // Three ticks show that the timer keeps firing and not just once.
    ASSERT_TRUE(wait_for([this] { return dlg.ticks[CPlenkoDlg::lloyd_timer] >= 3; }));
    EXPECT_GT(dlg.diagram.revision(), before);

    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(dlg.lloyd_repeat);
    // Read after the stop; the 50 ms that follow would let a timer still running add ticks and
    // change the revision.
    const int ticks = dlg.ticks[CPlenkoDlg::lloyd_timer];
    const std::size_t stopped = dlg.diagram.revision();
    QTest::qWait(50);
    EXPECT_EQ(dlg.ticks[CPlenkoDlg::lloyd_timer], ticks);
    EXPECT_EQ(dlg.diagram.revision(), stopped);
  });
  // Steps made on the timer show no wait cursor, unlike the single step on L.
  EXPECT_TRUE(dlg.waits.empty());
}

TEST_F(MainDialog, TrajectoriesRecordWhileShownSurviveClearAndStartAfreshWhenShownAgain)
{
  run_modal(dlg, [this](QWidget& window) {
    QAction* trajectories =
        menu_item(window, QStringLiteral("View"), QStringLiteral("Trajectories"));
    QAction* clear = menu_item(window, QStringLiteral("Generators"), QStringLiteral("Clear"));
    QTest::keyClick(&window, Qt::Key_L);
    // The step above ran with recording off, so it must have left no trail.
    EXPECT_TRUE(dlg.diagram.trajectory.empty());

    trajectories->trigger();
    EXPECT_TRUE(dlg.diagram.record_trajectories);
    const std::vector<Point> before = generators(dlg.diagram);
    QTest::keyClick(&window, Qt::Key_L);
    QTest::keyClick(&window, Qt::Key_L);
    // Each step appends one entry per generator, so two steps with 20 generators give 40.
    EXPECT_EQ(dlg.diagram.trajectory.size(), 2 * before.size());
    // The first entries are the positions before the first recorded step, in vertex order; a trail
    // thus begins where its generator stood.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), dlg.diagram.trajectory.begin()));
    clear->trigger();
    // Clear removes the generators but leaves the trails they have drawn.
    EXPECT_EQ(dlg.diagram.trajectory.size(), 2 * before.size());

    trajectories->trigger();
    EXPECT_FALSE(dlg.diagram.record_trajectories);
    // Hiding is what empties the trails, so showing them again begins with none.
    EXPECT_TRUE(dlg.diagram.trajectory.empty());
    trajectories->trigger();
    EXPECT_TRUE(dlg.diagram.record_trajectories);
    EXPECT_TRUE(dlg.diagram.trajectory.empty());
  });
}

TEST_F(MainDialog, RemoveAllSourcesWithoutSourcesOnlyRepaints)
{
  run_modal(dlg, [this](QWidget& window) {
    ASSERT_TRUE(wait_for([this] { return dlg.paints > 0; }));
    const std::size_t revision = dlg.diagram.revision();
    const int paints = dlg.paints;
    menu_item(window, QStringLiteral("Generators"), QStringLiteral("Remove all sources"))
        ->trigger();
    EXPECT_TRUE(repaint_after(dlg, paints));
    // An unchanged revision shows that the repaint came without any change to the diagram.
    EXPECT_EQ(dlg.diagram.revision(), revision);
    EXPECT_TRUE(dlg.document.sources.empty());
  });
}
