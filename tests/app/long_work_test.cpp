#include "diagram/random_source.h"
#include "resources/resource.h"
#include "tests/app/address_space_cap.h"
#include "tests/app/shell_fixture.h"
#include "tests/diagram/small_diagrams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <fstream>

// Work long enough to act on while it runs beside the window: relaxing
// 20,000 generators to convergence, or seeding millions.

namespace {

constexpr std::uint32_t run_size = 20000;  // its runs go beside the window

QProgressBar* progress_bar(QWidget& window)
{
  return window.findChild<QProgressBar*>(QStringLiteral("progress"));
}

// A seeding of 20,000 from the clock repeats a point about one time in
// twenty, and the repeat merges; from this seed all 20,000 are distinct.
constexpr std::uint32_t distinct_run_seed = 1;

void seed_inline(Recording_dlg& dlg, QWidget& window, std::uint32_t count)
{
  dlg.document.random.seed(distinct_run_seed);
  dlg.generator_count = count;
  QTest::keyClick(&window, Qt::Key_R);
  ASSERT_FALSE(dlg.busy());
  ASSERT_EQ(dlg.diagram.number_of_vertices(), count);
}


// Relaxing 20,000 generators to convergence takes thousands of steps.
void start_long_run(Recording_dlg& dlg, QWidget& window)
{
  QTest::keyClick(&window, Qt::Key_U);
  ASSERT_TRUE(dlg.diagram_taken());
  ASSERT_TRUE(wait_for([&dlg] { return dlg.document.relaxation.steps_done() >= 2; }));
}

// A key goes where a user's would: to the open popup, else to the widget
// with the keyboard focus.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget* to = QApplication::activePopupWidget();
  if (!to)
    to = QApplication::focusWidget();
  QTest::keyClick(to ? to : &window, key, modifiers);
}

// Clicks a menu's title on the menu bar and closes the menu with Escape,
// which leaves the menu bar with the keyboard focus.
void open_and_escape_menu(QWidget& window, const QString& title)
{
  auto* bar = window.findChild<QMenuBar*>();
  QMenu* menu = menu_popup(window, title);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(wait_for([menu] { return menu->isVisible(); }));
  press(window, Qt::Key_Escape);
  ASSERT_TRUE(wait_for([menu] { return !menu->isVisible(); }));
}

}  // namespace

TEST_F(MainDialog, ALongRunShowsItsProgressAndEscapeKeepsTheStepsDone)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, run_size);
    start_long_run(dlg, window);
    QProgressBar* bar = progress_bar(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(progress_text(window).startsWith(QStringLiteral("Lloyd until converged: step ")))
        << progress_text(window).toStdString();

    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const std::size_t done = dlg.document.relaxation.steps_done();
    EXPECT_GE(done, 2u);
    EXPECT_GE(dlg.diagram.gradient(), default_tolerance);
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), done);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(dlg.diagram.is_valid());
    QTest::qWait(200);
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), done);
    EXPECT_FALSE(dlg.busy());
  });
}

TEST_F(MainDialog, TheCancelButtonStopsARunAsEscapeDoes)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, run_size);
    start_long_run(dlg, window);
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("cancel_work"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_GE(dlg.diagram.gradient(), default_tolerance);
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), dlg.document.relaxation.steps_done());
  });
}

// The old generators stay on screen and in the diagram while the new ones
// are built, and a cancel gives them back at once. A seeding asked for
// after the cancel waits for the abandoned one and then takes its place.
TEST_F(MainDialog, ASeedingCancelledMidwayLeavesTheOldDiagram)
{
  run_modal(dlg, [this](QWidget& window) {
    const std::vector<Diagram::Point> before = generators_in_order(dlg.diagram);
    dlg.generator_count = 3000000;
    QTest::keyClick(&window, Qt::Key_R);
    ASSERT_TRUE(dlg.busy());
    EXPECT_FALSE(dlg.diagram_taken());
    ASSERT_TRUE(wait_for([this] { return dlg.work.progress->fraction() > 0; }));
    EXPECT_TRUE(progress_text(window).startsWith(QStringLiteral("Seeding ")));

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(dlg.busy());
    EXPECT_EQ(generators_in_order(dlg.diagram), before);

    dlg.generator_count = 2 * CPlenkoDlg::inline_generators;
    QTest::keyClick(&window, Qt::Key_G);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const std::uint32_t side = 316;  // the largest square grid within 100,000
    EXPECT_EQ(dlg.diagram.number_of_vertices(), side * side);
    EXPECT_EQ(dlg.document.origin.grid_side(), side);
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

TEST_F(MainDialog, MenusOpenDuringWorkWithWhatNeedsTheDiagramGreyed)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, run_size);
    start_long_run(dlg, window);
    QMenu* generators = menu_popup(window, QStringLiteral("Generators"));
    generators->popup(window.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(wait_for([generators] { return generators->isVisible(); }));
    EXPECT_TRUE(dlg.busy());
    EXPECT_FALSE(menu_item(window, QStringLiteral("Generators"), QStringLiteral("Random\tR"))->isEnabled());
    EXPECT_TRUE(menu_item(window, QStringLiteral("Generators"), QStringLiteral("Add source"))->isEnabled());
    generators->hide();

    QTest::keyClick(&window, Qt::Key_G);  // greyed: does nothing
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), run_size);
    EXPECT_EQ(dlg.document.origin.grid_side(), 0u);
    generators->popup(window.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(wait_for([generators] { return generators->isVisible(); }));
    EXPECT_TRUE(menu_item(window, QStringLiteral("Generators"), QStringLiteral("Random\tR"))->isEnabled());
    generators->hide();
  });
}

// A click during a step goes in once the step is done.
TEST_F(MainDialog, AClickDuringWorkInsertsOnceItEnds)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, run_size);
    start_long_run(dlg, window);
    QWindow* surface = client_surface(window);
    const QPoint centre(surface->width() / 2, surface->height() / 2);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(dlg.waiting_clicks.size(), 1u);
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_TRUE(dlg.waiting_clicks.empty());
    EXPECT_EQ(dlg.diagram.number_of_vertices(), run_size + 1);
  });
}

TEST_F(MainDialog, TheCloseBoxEndsTheProgramDuringWork)
{
  const int result = run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, run_size);
    start_long_run(dlg, window);
    when_modal_opens([](QWidget& question) {
      for (auto* button : question.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("Discard"))
          button->click();
      }
    });
    window.close();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_LT(dlg.document.relaxation.steps_done(), default_most_steps);
  EXPECT_EQ(dlg.diagram.number_of_vertices(), 0u);
}

// Beyond the size that steps at once, every Ctrl+L is heard before the
// next step: the check mark and the steps follow each press.
TEST_F(MainDialog, CtrlLStartsAndStopsStepsBesideTheWindowOnEveryPress)
{
  run_modal(dlg, [this](QWidget& window) {
    dlg.generator_count = 2 * CPlenkoDlg::inline_generators;
    QTest::keyClick(&window, Qt::Key_R);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
      EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_LLOYDREPEAT), 1);
      ASSERT_TRUE(wait_for([this] { return dlg.document.relaxation.steps_done() >= 1; }));
      QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
      EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_LLOYDREPEAT), 0);
      ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
      const std::size_t stopped = dlg.diagram.lloyd_iterations();
      QTest::qWait(300);
      EXPECT_FALSE(dlg.busy());
      EXPECT_EQ(dlg.diagram.lloyd_iterations(), stopped);
    }
  });
}

// Escape stops long work wherever the keyboard focus went: after a menu was
// opened and closed with Escape before the work, and during it.
struct Escaped_run {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class EscapeAfterAMenu : public MainDialog, public testing::WithParamInterface<Escaped_run> {};

TEST_P(EscapeAfterAMenu, StopsTheRun)
{
  const Escaped_run run = GetParam();
  run_modal(dlg, [this, run](QWidget& window) {
    seed_inline(dlg, window, run_size);
    open_and_escape_menu(window, QStringLiteral("Generators"));
    press(window, run.key, run.modifiers);
    ASSERT_TRUE(wait_for([this] { return dlg.document.relaxation.steps_done() >= 1; }));
    open_and_escape_menu(window, QStringLiteral("View"));
    ASSERT_TRUE(dlg.busy() || dlg.lloyd_repeat);
    press(window, Qt::Key_Escape);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy() && !dlg.lloyd_repeat; }));
    const std::size_t stopped = dlg.diagram.lloyd_iterations();
    QTest::qWait(300);
    EXPECT_FALSE(dlg.busy());
    EXPECT_FALSE(dlg.lloyd_repeat);
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), stopped);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EscapeAfterAMenu,
    testing::Values(Escaped_run{"UntilConverged", Qt::Key_U, Qt::NoModifier},
                    Escaped_run{"Repeat", Qt::Key_L, Qt::ControlModifier}),
    [](const testing::TestParamInfo<Escaped_run>& info) { return std::string(info.param.name); });

// The worker steps on between frames: a run of small steps is painted far
// less often than it steps, and its chart still has every step.
TEST_F(MainDialog, ARunBesideTheWindowPaintsFewerFramesThanItTakesSteps)
{
  run_modal(dlg, [this](QWidget& window) {
    seed_inline(dlg, window, 2000);
    const int paints = dlg.paints;
    menu_item(window, QStringLiteral("Algorithms"), QStringLiteral("Lloyd (100 iterations)"))
        ->trigger();
    ASSERT_TRUE(dlg.diagram_taken());
    EXPECT_EQ(progress_text(window), QStringLiteral("Lloyd 1 / 100"));
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const std::size_t steps = dlg.diagram.lloyd_iterations();
    ASSERT_EQ(steps, 100u);
    EXPECT_LT(dlg.paints - paints, int(steps / 2));
    ASSERT_EQ(dlg.document.history.steps.size(), steps + 1);
    for (std::size_t i = 0; i <= steps; ++i)
      EXPECT_EQ(dlg.document.history.steps[i].step, i);
    EXPECT_DOUBLE_EQ(dlg.document.history.steps.back().energy, dlg.diagram.energy());
  });
}

// Under a cap on the address space, a seeding far too large for it is
// refused with what it would need, before it starts, and the window keeps
// its diagram and goes on working; it used to abort on std::bad_alloc.
TEST_F(MainDialog, ASeedingThatCannotFitIsRefusedAndTheDiagramKept)
{
  run_modal(dlg, [this](QWidget& window) {
    const std::vector<Diagram::Point> before = generators_in_order(dlg.diagram);
    const Address_space_cap cap(256 << 20);
    QString message;
    answer_next_message_box(message);
    dlg.generator_count = 10000000;
    QTest::keyClick(&window, Qt::Key_R);
    ASSERT_TRUE(wait_for([&message] { return !message.isEmpty(); }));
    EXPECT_EQ(message.toStdString(),
              "Not enough memory for 10000000 generators: they need about 1.9 GB.");
    EXPECT_FALSE(dlg.busy());
    EXPECT_EQ(generators_in_order(dlg.diagram), before);
    QTest::keyClick(&window, Qt::Key_L);
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), 1u);
  });
}
