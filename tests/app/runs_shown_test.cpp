#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdint>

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
