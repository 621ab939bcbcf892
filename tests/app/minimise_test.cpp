/*
 * Runs the minimiser and the over-relaxed step from the window's own menus and keys, and compares
 * what the diagram, the history, the relaxation and the widgets say about them. A test seeds a
 * known set of generators, starts the work and lets the event loop turn until dlg.busy() is false,
 * because a minimisation goes on after the click that started it. The final figures are read once
 * the work has ended, when the step counts must agree. The over-relaxed step is checked against a
 * second diagram moved directly.
 */
#include "app/readout_text.h"
#include "diagram/random_source.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/diagram/small_diagrams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

// Algorithms > Minimise energy, the gradient in the readout and on the
// chart, and the over-relaxation set in Options, through the window's own
// menus, keys and dialogs.

namespace {

// Seeds the same generators on each run, as the random source is reset first. The key press must
// finish the seeding before it returns, so count has to stay small enough not to be handed to work
// beside the window. A failed ASSERT leaves this helper and not the test that called it.
void seed_inline(Recording_dlg& dlg, QWidget& window, std::uint32_t count)
{
  dlg.document.random.seed(1);
  dlg.generator_count = count;
  QTest::keyClick(&window, Qt::Key_R);
  ASSERT_FALSE(dlg.busy());
  ASSERT_EQ(dlg.diagram.number_of_vertices(), count);
}

void minimise(QWidget& window)
{
  click_menu_item(window, QStringLiteral("Algorithms"), QStringLiteral("Minimise energy"));
}

QProgressBar* progress_bar(QWidget& window)
{
  return window.findChild<QProgressBar*>(QStringLiteral("progress"));
}

// Searches below each top-level widget, as the chart need not be in the main window. The first
// view found is returned, or null if there is none.
QChartView* chart_view()
{
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* view = top->findChild<QChartView*>())
      return view;
  return nullptr;
}

}  // namespace

// A run to the tolerance beside the window: the progress names the
// iteration and the gradient, and when it ends the gradient is below the
// tolerance in the diagram, the status bar and the chart, whose energy
// never rose from one iteration to the next.
TEST_F(MainDialog, MinimiseEnergyRunsBesideTheWindowUntilTheGradientIsBelowTheTolerance)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, 3000);
    click_menu_item(window, QStringLiteral("View"), QStringLiteral("Convergence"));
    minimise(window);
    // Checked and read straight after the start, before any wait, while the progress still names
    // iteration 1.
    ASSERT_TRUE(dlg.diagram_taken());
    const QString progress = progress_text(window);
    EXPECT_TRUE(progress.startsWith(QStringLiteral("Minimising energy: iteration 1, gradient ")))
        << progress.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg.busy(); }, 60000));

    EXPECT_LT(dlg.diagram.gradient(), dlg.document.run.tolerance);
    const std::size_t steps = dlg.diagram.lloyd_iterations();
    // Keeps the checks below from passing on a run that ended almost at once.
    EXPECT_GT(steps, 10u);
    EXPECT_EQ(dlg.document.relaxation.steps_done(), steps);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 3000u);
    // The history holds the state before the first step as well as one record a step: 40 steps
    // make 41 records, and the loop compares 1 with 0 up to 40 with 39.
    ASSERT_EQ(dlg.document.history.steps.size(), steps + 1);
    for (std::size_t i = 1; i <= steps; ++i)
      EXPECT_LE(dlg.document.history.steps[i].energy, dlg.document.history.steps[i - 1].energy) << i;
    // The readout may be brought up to date a little after the work ends, so its row is waited for
    // and not read at once.
    ASSERT_TRUE(wait_for([&] { return readout_row(window, 1) == QStringLiteral("iteration %1").arg(steps); }));
    EXPECT_TRUE(readout_row(window, 3).endsWith(
        QStringLiteral("gradient %1 spacings")
            .arg(QString::fromStdString(significant(dlg.diagram.gradient(), 3)))))
        << readout_row(window, 3).toStdString();

    QChartView* view = chart_view();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->chart()->series().size(), 3);
    // The cast is unchecked and relies on the third series being the gradient's line; the name
    // confirms which series it is.
    auto* gradient = static_cast<QLineSeries*>(view->chart()->series()[2]);
    EXPECT_EQ(gradient->name(), QStringLiteral("gradient"));
    // The chart has a point for each history record, so the index steps is the last point, the one
    // to hold the diagram's present gradient.
    ASSERT_EQ(gradient->count(), int(steps + 1));
    EXPECT_DOUBLE_EQ(gradient->at(int(steps)).y(), dlg.diagram.gradient());
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

// One way to stop a run; stop gets the window and acts on it as a user would.
struct Stop_row {
  const char* name;
  std::function<void(QWidget& window)> stop;
};

// MainDialog already brings GoogleTest's Test base, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base a second time.
class StopAMinimisation : public MainDialog, public testing::WithParamInterface<Stop_row> {};

// Stopped while it runs, the minimiser leaves its last accepted iterate:
// the lowest energy of the run, measured as the history's last step.
TEST_P(StopAMinimisation, KeepsTheBestIterateReached)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, 20000);
    minimise(window);
    // Three steps make sure there is progress to keep, while 20,000 generators keep the run going
    // long enough to be stopped.
    ASSERT_TRUE(wait_for([this] { return dlg.document.relaxation.steps_done() >= 3; }));
    GetParam().stop(window);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    // Read after the work has ended and not when the stop was asked for, since a step may still be
    // completed in between.
    const std::size_t done = dlg.document.relaxation.steps_done();
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), done);
    // Still at or above the tolerance: the run was stopped and did not converge by itself.
    EXPECT_GE(dlg.diagram.gradient(), dlg.document.run.tolerance);
    ASSERT_EQ(dlg.document.history.steps.size(), done + 1);
    const double best = dlg.document.history.steps.back().energy;
    for (const Step_record& step : dlg.document.history.steps)
      EXPECT_GE(step.energy, best);
    // The energy of the diagram as it stands must be that of the last record, so the iterate kept
    // is the one recorded.
    EXPECT_DOUBLE_EQ(dlg.diagram.energy(), best);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20000u);
    EXPECT_TRUE(dlg.diagram.is_valid());
    // Gives a late step time to arrive; the count must not move after the stop.
    QTest::qWait(300);
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), done);
    EXPECT_FALSE(progress_bar(window)->isVisible());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopAMinimisation,
    testing::Values(Stop_row{"Escape",
                             [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
                    Stop_row{"Cancel",
                             [](QWidget& window) {
                               auto* cancel = window.findChild<QPushButton*>(
                                   QStringLiteral("cancel_work"));
                               QTest::mouseClick(cancel, Qt::LeftButton);
                             }}),
    [](const testing::TestParamInfo<Stop_row>& info) { return std::string(info.param.name); });

// Ctrl+L during a minimisation, as during a run until converged, ends the
// run after its stretch and repeats Lloyd steps in its place.
TEST_F(MainDialog, CtrlLDuringAMinimisationTurnsToRepeatedLloydSteps)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, 20000);
    minimise(window);
    ASSERT_TRUE(wait_for([this] { return dlg.document.relaxation.steps_done() >= 1; }));
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    // The mark is set by the key press itself, while the change of method shows later in the
    // progress text, which is waited for.
    EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_LLOYDREPEAT), 1);
    ASSERT_TRUE(wait_for([&] {
      return progress_bar(window)->isVisible() &&
             progress_text(window).startsWith(QStringLiteral("Lloyd (repeat): step "));
    }));
    EXPECT_EQ(dlg.document.relaxation.description().method, Relaxation_method::lloyd);
    QTest::keyClick(&window, Qt::Key_Escape);
    // Both are waited for: no work under way, and the repeat switched off so that none follows.
    ASSERT_TRUE(wait_for([this] { return !dlg.busy() && !dlg.lloyd_repeat; }));
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

// One text typed for ω, and whether Options must refuse it.
struct Omega_entry {
  const char* name;
  const char* text;
  bool refused;
};

class OmegaEntry : public MainDialog, public testing::WithParamInterface<Omega_entry> {};

// ω is refused outside [1, 2) with a message and the dialog kept open;
// taken, it over-relaxes the next Lloyd step under the over-relaxed
// method as the diagram's own over-relaxed step does, to the rounding of a
// triangulation built in another order.
TEST_P(OmegaEntry, IsCheckedAndOverRelaxesTheNextLloydStepUnderTheOverRelaxedMethod)
{
  const Omega_entry& row = GetParam();
  QString message;
  run_modal(dlg, [&](QWidget& window) {
    seed_inline(dlg, window, 200);
    // Set up before the O key further down, which opens Options modally and returns only after the
    // dialog has closed.
    when_modal_opens([&](QWidget& options) {
      const auto edits = options.findChildren<QLineEdit*>();
      // The fields are told apart by position, ω being the third, so the count is checked first. A
      // field added to Options changes these indices.
      ASSERT_EQ(edits.size(), 4);
      EXPECT_EQ(edits[2]->text(), QStringLiteral("1"));
      edits[2]->setText(QString::fromUtf8(row.text));
      // Queued before OK is clicked, because a refusal opens a message box that blocks inside the
      // click. The timer then fires in the box's own loop and dismisses it. When ω is taken there
      // is no such box, the cast gives null and the message stays empty.
      QTimer::singleShot(0, [&message] {
        if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          message = box->text();
          box->button(QMessageBox::Ok)->click();
        }
      });
      for (auto* button : options.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
          QTest::mouseClick(button, Qt::LeftButton);
      if (!row.refused)
        return;
      EXPECT_TRUE(options.isVisible());
      EXPECT_EQ(options.focusWidget(), edits[2]);
      // After a refusal Options is still open and must be closed here for the O key press to
      // return.
      QTest::keyClick(&options, Qt::Key_Escape);
    });
    QTest::keyClick(&window, Qt::Key_O);
    // A refused entry leaves the default: 0.99 gives 1, while 1.5 gives 1.5.
    const double omega = row.refused ? 1 : std::stod(row.text);
    EXPECT_EQ(dlg.document.run.omega, omega);
    click_menu_item(window, QStringLiteral("Algorithms"),
                    QStringLiteral("Method: over-relaxed Lloyd (ω in Options)"));

    Diagram twin;
    // Copied before the L key moves the generators, so that both diagrams step from the same
    // points.
    const std::vector<Point> before = generators_in_order(dlg.diagram);
    twin.insert(before.begin(), before.end());
    twin.lloyd(nullptr, omega);
    QTest::keyClick(&window, Qt::Key_L);
    ASSERT_EQ(dlg.diagram.number_of_vertices(), twin.number_of_vertices());
    // Points are matched by nearness, as the two triangulations may list them in different orders.
    // The bound is on the squared distance: 1e-12 allows 1e-6 in length.
    for (const Point& p : generators_in_order(dlg.diagram))
      EXPECT_LT(CGAL::squared_distance(twin.nearest_vertex(p)->point(), p), 1e-12) << p;
  });
  EXPECT_EQ(message.isEmpty(), !row.refused) << message.toStdString();
  if (row.refused)
    EXPECT_EQ(message, QStringLiteral("Please enter an over-relaxation ω of at least 1 and less than 2."));
}

// Both ends of the range are tried: 1 is taken and 2 is not, with 0.99 and 1.99 just below each.
INSTANTIATE_TEST_SUITE_P(
    Options, OmegaEntry,
    testing::Values(Omega_entry{"BelowOne", "0.99", true}, Omega_entry{"Two", "2", true},
                    Omega_entry{"One", "1", false}, Omega_entry{"OneAndAHalf", "1.5", false},
                    Omega_entry{"JustBelowTwo", "1.99", false}),
    [](const testing::TestParamInfo<Omega_entry>& info) { return std::string(info.param.name); });
