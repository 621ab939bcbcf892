#include "app/readout_text.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/diagram/small_diagrams.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

// What a user watches while a run steps beside the window: its latest
// state on screen, however many generators it moves.

namespace {

// The middle of the square as the screen shows it, not the grey of the
// margin that the window shows where it has no frame to show.
double share_not_margin_grey(QWindow& surface)
{
  const QImage screen = grab_screen_over(surface);
  const QSize size(screen.width(), screen.height());
  const QRect middle(pixel_of(0.25, 0.75, size), pixel_of(0.75, 0.25, size));
  const QImage part = screen.copy(middle);
  const QRgb margin = qRgb(209, 209, 209);
  const int grey = count_pixels(part, [margin](QRgb p) {
    return std::abs(qRed(p) - qRed(margin)) < 3 && std::abs(qGreen(p) - qGreen(margin)) < 3 &&
           std::abs(qBlue(p) - qBlue(margin)) < 3;
  });
  return 1 - double(grey) / (part.width() * part.height());
}

// The status bar's pane for what the view has to say, or a row of the
// side panel's readout.
QString pane_text(QWidget& window, int pane)
{
  if (pane != int(CPlenkoDlg::view_message_pane))
    return readout_row(window, unsigned(pane));
  const auto* label = window.findChild<QLabel*>(QStringLiteral("status_pane_%1").arg(pane));
  return label && label->isVisible() ? label->text() : QString();
}

constexpr int running_pane = 5;

void seed(Recording_dlg& dlg, QWidget& window, std::uint32_t count)
{
  dlg.document.random.seed(1);
  dlg.generator_count = count;
  QTest::keyClick(&window, Qt::Key_R);
  ASSERT_TRUE(wait_for([&dlg] { return !dlg.busy(); }));
}

}  // namespace

// Cells drawn as edges, as edges too dense to tell apart, and as the grey
// of how densely the generators lie.
class RepeatedLloyd : public Open_window, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(RepeatedLloyd, ShowsTheCellsThroughoutTheRun)
{
  open([this] {
    seed(dlg, *window, GetParam());
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    for (int look = 0; look < 6; ++look) {
      const std::size_t seen = dlg.document.relaxation.steps_done();
      ASSERT_TRUE(wait_for([this, seen] { return dlg.document.relaxation.steps_done() > seen; }));
      EXPECT_TRUE(dlg.busy());  // the steps run beside the window
      EXPECT_GT(share_not_margin_grey(*surface), 0.9) << "look " << look;
    }
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
  });
}

INSTANTIATE_TEST_SUITE_P(Sizes, RepeatedLloyd, testing::Values(1000u, 10000u, 100000u));

// Every command that steps leaves one or two generators as they are and
// says why, until the generators change.
struct Stepping_key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class TooFewGenerators : public Open_window, public testing::WithParamInterface<Stepping_key> {};

TEST_P(TooFewGenerators, TakeNoStepAndTheStatusBarSaysWhy)
{
  open([this] {
    for (const std::uint32_t count : {1u, 2u}) {
      seed(dlg, *window, count);
      QTest::qWait(50);
      EXPECT_EQ(pane_text(*window, running_pane), QString());
      const std::vector<Diagram::Point> before = generators_in_order(dlg.diagram);
      const bool could_undo = dlg.document.can_undo();
      QTest::keyClick(window, GetParam().key, GetParam().modifiers);
      QTest::qWait(50);
      EXPECT_FALSE(dlg.busy());
      EXPECT_EQ(generators_in_order(dlg.diagram), before);
      EXPECT_EQ(dlg.diagram.lloyd_iterations(), 0u);
      EXPECT_EQ(dlg.document.can_undo(), could_undo);
      EXPECT_EQ(pane_text(*window, running_pane), QStringLiteral("Lloyd needs at least 3 generators"));
      EXPECT_TRUE(pane_text(*window, CPlenkoDlg::view_message_pane)
                      .contains(QStringLiteral("Lloyd needs at least 3 generators")));
      if (dlg.lloyd_repeat)
        QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    }
    // A third generator lets the steps go on, and the message goes.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      pixel_of(0.3, 0.6, surface->size()));
    QTest::keyClick(window, GetParam().key, GetParam().modifiers);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy() && dlg.diagram.lloyd_iterations() > 0; }));
    if (dlg.lloyd_repeat)
      QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_NE(pane_text(*window, running_pane), QStringLiteral("Lloyd needs at least 3 generators"));
  });
}

INSTANTIATE_TEST_SUITE_P(Commands, TooFewGenerators,
                         testing::Values(Stepping_key{Qt::Key_L, Qt::NoModifier},
                                         Stepping_key{Qt::Key_U, Qt::NoModifier},
                                         Stepping_key{Qt::Key_L, Qt::ControlModifier}));

namespace {

bool is_red(QRgb p)
{
  return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

double share_red(QWindow& surface)
{
  const QImage screen = grab_screen_over(surface);
  return double(count_pixels(screen, is_red)) / (screen.width() * screen.height());
}

}  // namespace

// Rings of radius 0.005 around cells a pixel or two wide would cover the
// square in red: they go with the edges, and come back zoomed in.
TEST_F(Open_window, CentroidsOfCellsTooSmallToDrawAreLeftOutAndSaidSo)
{
  open([this] {
    seed(dlg, *window, 100000);
    QTest::keyClick(window, Qt::Key_C);
    QTest::qWait(100);
    EXPECT_LT(share_red(*surface), 0.001);
    EXPECT_EQ(pane_text(*window, CPlenkoDlg::view_message_pane),
              QStringLiteral("Edges and centroids hidden at this zoom: cells are smaller than 3 pixels."));
    QTest::keyClick(window, Qt::Key_V);
    QTest::qWait(100);
    EXPECT_EQ(pane_text(*window, CPlenkoDlg::view_message_pane),
              QStringLiteral("Centroids hidden at this zoom: cells are smaller than 3 pixels."));

    dlg.view.zoom_about(surface->width() / 2.0, surface->height() / 2.0, 8);
    dlg.InvalidateRect(nullptr, false);
    QTest::qWait(100);
    EXPECT_GT(share_red(*surface), 0.01);
    EXPECT_EQ(pane_text(*window, CPlenkoDlg::view_message_pane), QString());
  });
}

// A run of a million generators paints its latest state, with the
// readout, before another second of steps has passed, or after each step
// when one takes longer, even after a paint that took long; between
// frames, the progress counts the steps as they go. The steps between two
// frames are timed as the run timed them.
TEST_F(Open_window, ALargeRunShowsItsStateAtLeastOnceASecondOrOnceAStep)
{
  open([this] {
    dlg.document.random.seed(1);
    dlg.generator_count = 1000000;
    QTest::keyClick(window, Qt::Key_R);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg.busy(); }, 60000));
    ASSERT_EQ(dlg.diagram.number_of_vertices(), 1000000u);
    dlg.last_paint_seconds = 10;  // as at ten million generators on a slow machine
    QTest::keyClick(window, Qt::Key_U);
    std::vector<std::size_t> frames{0};  // the steps done at each frame
    std::vector<std::size_t> counted_beyond{0};  // the most steps counted since each
    const std::size_t steps = 40;
    while (frames.back() < steps) {
      ASSERT_TRUE(dlg.busy());
      QTest::qWait(5);
      if (dlg.document.relaxation.steps_done() != frames.back()) {
        frames.push_back(dlg.document.relaxation.steps_done());
        counted_beyond.push_back(0);
      }
      const QString text = progress_text(*window);
      const std::size_t counted = text.section(QLatin1Char(' '), -1).toULong();
      ASSERT_GT(counted, frames.back()) << text.toStdString();
      counted_beyond.back() = std::max(counted_beyond.back(), counted - 1 - frames.back());
    }
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg.busy(); }, 60000));

    const std::vector<Step_record>& history = dlg.document.history.steps;
    for (std::size_t f = 1; f + 1 < frames.size(); ++f) {
      double before_last = 0, all = 0;
      for (std::size_t step = frames[f - 1] + 1; step <= frames[f]; ++step) {
        all += history[step].seconds;
        before_last += step < frames[f] ? history[step].seconds : 0;
      }
      EXPECT_LT(before_last, CPlenkoDlg::most_seconds_between_frames)
          << "steps " << frames[f - 1] + 1 << " to " << frames[f];
      // Progress ticks ten times a second.
      if (frames[f] - frames[f - 1] >= 10 && all > 0.3)
        EXPECT_GT(counted_beyond[f - 1], 0u) << "steps " << frames[f - 1] + 1 << " to " << frames[f];
    }
  });
}

namespace {

constexpr int energy_pane = 2, step_time_pane = 4, cursor_pane = 6;

}  // namespace

// The readout is of the generators on screen: no step time before their
// first step, the energy of the cells as they are after a click, and no
// coordinates once the pointer has left the view.
TEST_F(Open_window, TheReadoutFollowsSeedingsClicksAndThePointer)
{
  open([this] {
    seed(dlg, *window, 2000);
    QTest::keyClick(window, Qt::Key_L);
    ASSERT_TRUE(wait_for([this] { return pane_text(*window, step_time_pane).startsWith("step "); }));
    QTest::keyClick(window, Qt::Key_R);
    ASSERT_TRUE(wait_for([this] { return pane_text(*window, step_time_pane).isEmpty(); }));

    const QPoint inside = surface->mapToGlobal(QPoint(surface->width() / 2, surface->height() / 2));
    QCursor::setPos(surface->screen(), inside);
    ASSERT_TRUE(wait_for([this] { return pane_text(*window, cursor_pane).startsWith("x 0.5"); }))
        << pane_text(*window, cursor_pane).toStdString();
    QCursor::setPos(surface->screen(), surface->mapToGlobal(QPoint(-50, surface->height() + 50)));
    EXPECT_TRUE(wait_for([this] { return pane_text(*window, cursor_pane).isEmpty(); }))
        << pane_text(*window, cursor_pane).toStdString();

    // A generator more among a million changes n·E in its eighth digit.
    dlg.document.random.seed(1);
    dlg.generator_count = 1000000;
    QTest::keyClick(window, Qt::Key_R);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg.busy(); }, 60000));
    QTest::qWait(50);
    const QString before = pane_text(*window, energy_pane);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pixel_of(0.4, 0.6, surface->size()));
    ASSERT_EQ(dlg.diagram.number_of_vertices(), 1000001u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane_text(*window, energy_pane) != before; }, 30000))
        << before.toStdString();
    EXPECT_EQ(pane_text(*window, energy_pane).toStdString(),
              "n·E " + energy_digits(dlg.diagram.energy(), dlg.diagram.number_of_vertices()));
  });
}

TEST_F(Open_window, MinimisingTooFewGeneratorsTakesNoStepAndSaysWhy)
{
  open([this] {
    seed(dlg, *window, 2);
    const bool could_undo = dlg.document.can_undo();
    menu_item(*window, QStringLiteral("Algorithms"), QStringLiteral("Minimise energy"))->trigger();
    QTest::qWait(50);
    EXPECT_FALSE(dlg.busy());
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), 0u);
    EXPECT_EQ(dlg.document.can_undo(), could_undo);
    EXPECT_EQ(pane_text(*window, running_pane), QStringLiteral("Lloyd needs at least 3 generators"));
  });
}
