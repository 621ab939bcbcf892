/*
 * Works out the spectrum and the least distance straight from the diagram, then opens the Spectrum
 * window through its menu item and compares its text, picture and check mark with them. The
 * expected figures are taken before the click from the same points and domain, so they match only
 * while the generators stay as they are. The test holds no pointer to the window beforehand: it
 * looks it up by object name among the visible top-level widgets.
 */
#include "diagram/pair_correlation.h"
#include "diagram/sample_points.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

namespace {

class SpectrumWindow : public Open_window {
protected:
  QWidget* shown_spectrum() const
  {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QStringLiteral("spectrum_window") && top->isVisible())
        return top;
    // A window that exists but is hidden also ends here, so null means not shown rather than not
    // created.
    return nullptr;
  }
};

}  // namespace

// View > Spectrum measures the generators beside the window and shows the
// periodogram beside its radial curve with the figures under them; the
// same command hides it again.
TEST_F(SpectrumWindow, ShowsThePeriodogramAndTheRadialCurveOfTheGeneratorsAsTheyAre)
{
  open([this] {
    const std::vector<Sample_point> points = sample_points(dlg.diagram);
    const Spectrum s = spectrum(points, dlg.diagram.domain());
    const double least = pair_measures(points, dlg.diagram.domain()).normalised_minimum_distance;

    click_menu_item(*window, QStringLiteral("View"), QStringLiteral("Spectrum"));
    QWidget* shown = nullptr;
    QLabel* text = nullptr;
    ASSERT_TRUE(wait_for([&] {
      shown = shown_spectrum();
      text = shown ? shown->findChild<QLabel*>(QStringLiteral("text")) : nullptr;
      // An empty label keeps the wait going, so the comparisons below start only once the figures
      // are there.
      return text && !text->text().isEmpty();
    }));
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Spectrum"));
    EXPECT_EQ(dlg.check_mark(ID_VIEW_SPECTRUM), 1);
    char expected[300];
    std::snprintf(expected, sizeof expected,
                  "%zu generators: peak %.4g at %.4g principal frequencies, power below half of "
                  "it %.4g, normalised minimum distance %.4g",
                  s.points, s.peak, s.peak_frequency / s.principal_frequency, s.low_frequency_power,
                  least);
    EXPECT_EQ(text->text().toStdString(), expected);

    const QImage picture =
        shown->findChild<QLabel*>(QStringLiteral("picture"))->pixmap().toImage();
    // Two squares of 384 side by side: the periodogram's centre is at (192, 192), and the curve's
    // half starts at x = 384.
    ASSERT_EQ(picture.size(), QSize(768, 384));
    // The periodogram leaves its origin out, black; the curve lies on white.
    EXPECT_TRUE(is_black(picture.pixel(192, 192)));
    EXPECT_EQ(picture.pixel(384 + 10, 10), qRgb(255, 255, 255));
    // Only the right half is counted, or the periodogram's own dark pixels would pass for the
    // curve.
    const int dark = count_pixels(picture.copy(384, 0, 384, 384),
                                  [](QRgb p) { return qGray(p) < 64; });
    EXPECT_GT(dark, 300) << "the axes and the curve";

    click_menu_item(*window, QStringLiteral("View"), QStringLiteral("Spectrum"));
    // Checked without waiting: the window must be gone by the time the click returns.
    EXPECT_EQ(shown_spectrum(), nullptr);
    EXPECT_EQ(dlg.check_mark(ID_VIEW_SPECTRUM), 0);
  });
}
