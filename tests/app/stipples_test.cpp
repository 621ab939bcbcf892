#include "diagram/stipple_dots.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

typedef Diagram::Point Point;

bool is_white(QRgb p)
{
  return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

class Stipples : public Open_window {
protected:

  // About the generator nearest the domain's centre: zoomed deep on an
  // arbitrary pixel, a random seeding of a few hundred can leave none shown.
  void wheel(int notches)
  {
    const Point g = dlg.diagram.nearest_vertex(Point(0.5f, 0.5f))->point();
    const View::Xy pixel = dlg.view.to_pixel(g.x(), g.y());
    const QPoint at(int(pixel.x), int(pixel.y));
    QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &event);
  }

  QImage frame()
  {
    dlg.RedrawWindow();
    return grab(*surface);
  }

  // Every generator the client area shows has black on or beside its
  // pixel, and every black pixel lies within a dot's radius, or the pixel
  // or two a small dot takes, of a generator.
  void expect_only_dots(const QImage& image)
  {
    const double radius = fixed_dot_radius(dlg.diagram) *
                          std::min(dlg.view.scale_x(), dlg.view.scale_y());
    int shown = 0;
    for (auto v = dlg.diagram.finite_vertices_begin(); v != dlg.diagram.finite_vertices_end(); ++v) {
      const View::Xy p = dlg.view.to_pixel(v->point().x(), v->point().y());
      if (p.x < 1 || p.y < 1 || p.x >= image.width() - 1 || p.y >= image.height() - 1)
        continue;
      ++shown;
      ASSERT_TRUE(black_near(image, QPoint(int(p.x), int(p.y)))) << v->point();
    }
    EXPECT_GT(shown, 0);
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) {
        if (!is_black(image.pixel(x, y)))
          continue;
        const View::Xy at = dlg.view.to_domain(x + 0.5, y + 0.5);
        const Point g =
            dlg.diagram.nearest_vertex(Point(float(at.x), float(at.y)))->point();
        const View::Xy gp = dlg.view.to_pixel(g.x(), g.y());
        ASSERT_LE(std::hypot(gp.x - x - 0.5, gp.y - y - 0.5), std::max(radius, 1.0) + 1.5)
            << "a black pixel away from every dot, at " << x << ", " << y;
      }
  }

};

// Answers the next "Export SVG" dialog: notes whether it offers the dots
// by tone, sets them by tone or not and presses OK.
void answer_svg_dialog(bool tone, bool* offered_tone)
{
  answer_dialog(QStringLiteral("Export SVG"), [tone, offered_tone](QWidget& dialog) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
      if (box->text() == QStringLiteral("By tone: √ of the cell's mass"))
        *offered_tone = box->isChecked();
    check_button(dialog, QStringLiteral("By tone: √ of the cell's mass"), tone);
  });
}

// The circles of a stipple SVG, as their centres' text.
std::multiset<std::string> circle_centres(const std::string& svg)
{
  std::multiset<std::string> centres;
  for (std::size_t at = svg.find("<circle cx=\""); at != std::string::npos;
       at = svg.find("<circle cx=\"", at + 1)) {
    const std::size_t from = at + 12, to = svg.find("\" r=", from);
    centres.insert(svg.substr(from, to - from));
  }
  return centres;
}

// As the SVG writes it: the shortest digits of each float.
std::string centre_text(const Point& p)
{
  char x[32], y[32];
  return std::string(x, std::to_chars(x, x + 32, p.x()).ptr) + "\" cy=\"" +
         std::string(y, std::to_chars(y, y + 32, p.y()).ptr);
}

}  // namespace

// Dots alone, black on white, and visible from the deepest zoom out to the
// farthest: near the fitted view they are disks of the fixed radius,
// zoomed out each keeps at least a pixel.
TEST_F(Stipples, ViewStipplesShowsEachGeneratorAsADotAtEveryZoom)
{
  open([this] {
    dlg.generator_count = 400;
    QTest::keyClick(window, Qt::Key_R);
    menu_item(*window, QStringLiteral("View"), QStringLiteral("Stipples"))->trigger();
    EXPECT_EQ(dlg.check_mark(ID_VIEW_STIPPLES), 1);
    const QImage fitted = frame();
    expect_only_dots(fitted);
    const int side = std::min(fitted.width(), fitted.height());
    const double radius = fixed_dot_radius(dlg.diagram) * side;
    const double dots = 400 * CGAL_PI * radius * radius;
    EXPECT_LT(count_pixels(fitted, is_black), 1.1 * dots);
    EXPECT_GT(count_pixels(fitted, is_black), 0.6 * dots);  // less where dots overlap

    for (int notches : {12, -20}) {
      SCOPED_TRACE(notches);
      wheel(notches);
      expect_only_dots(frame());
    }
    EXPECT_EQ(dlg.view.zoom(), View::min_zoom);

    dlg.generator_count = 40000;
    QTest::keyClick(window, Qt::Key_R);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    expect_only_dots(frame());

    menu_item(*window, QStringLiteral("View"), QStringLiteral("Stipples"))->trigger();
    EXPECT_EQ(dlg.check_mark(ID_VIEW_STIPPLES), 0);
  });
}

// The SVG of stipples asks how to size the dots, offering the last choice,
// and holds one circle for each generator; Cancel writes nothing.
TEST_F(Stipples, ExportAsksForTheRadiusAndWritesEveryGeneratorOnce)
{
  Temporary_folder folder;
  open([&] {
    dlg.generator_count = 300;
    QTest::keyClick(window, Qt::Key_R);
    QTest::keyClick(window, Qt::Key_L);
    menu_item(*window, QStringLiteral("View"), QStringLiteral("Stipples"))->trigger();

    bool offered_tone = true;
    choose_file(folder.file("tone.svg"));
    answer_svg_dialog(true, &offered_tone);
    menu_item(*window, QStringLiteral("File"), QStringLiteral("Export picture…\tCtrl+E"))->trigger();
    EXPECT_FALSE(offered_tone);
    EXPECT_EQ(dlg.svg_paper.dots, Dot_radius::tone);
    const std::string svg = Temporary_folder::contents(folder.file("tone.svg"));
    std::multiset<std::string> expected;
    for (auto v = dlg.diagram.finite_vertices_begin(); v != dlg.diagram.finite_vertices_end(); ++v)
      expected.insert(centre_text(v->point()));
    EXPECT_EQ(circle_centres(svg), expected);
    EXPECT_NE(svg.find("<!-- 300 dots in plotting order: pen travel "), std::string::npos);

    choose_file(folder.file("again.svg"));
    answer_svg_dialog(false, &offered_tone);
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(offered_tone);
    EXPECT_EQ(dlg.svg_paper.dots, Dot_radius::fixed);

    choose_file(folder.file("cancelled.svg"));
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || dialog->windowTitle() != "Export SVG")
        return;
      poll->stop();
      poll->deleteLater();
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "Cancel")
          button->click();
    });
    poll->start(20);
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(std::filesystem::exists(folder.file("cancelled.svg")));
  });
}
