#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <cmath>

// The periodic domain in the window: its menu, its aspect, its copies and
// clicks and drags that wrap across its sides.

namespace {

typedef Diagram::Point Point;

class Periodic : public Open_window {
protected:

  void choose(const char* popup, const char* item)
  {
    menu_item(*window, QString::fromUtf8(popup), QString::fromUtf8(item))->trigger();
    dlg.RedrawWindow();
  }

  // The surface position of a domain point, on a screen of unit scale.
  QPoint at(double x, double y) const
  {
    const View::Xy p = dlg.view.to_pixel(x, y);
    return QPoint(int(std::floor(p.x)), int(std::floor(p.y)));
  }

  QString view_status() const
  {
    auto* label = window->findChild<QLabel*>(
        QStringLiteral("status_pane_%1").arg(CPlenkoDlg::view_message_pane));
    return label ? label->text() : QString();
  }

};

bool is_margin_grey(QRgb pixel)
{
  return std::abs(qRed(pixel) - 209) < 4 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

}  // namespace

// The hexagonal period is drawn at its aspect, a hexagonal lattice fills it
// with regular hexagons only, and the defect map counts every cell.
TEST_F(Periodic, HexagonalPeriodShowsAtItsAspectAndItsLatticeIsAllHexagons)
{
  open([this] {
    choose("Domain", "Hexagonal period (height √3/2)");
    ASSERT_EQ(dlg.diagram.domain().kind, Domain::periodic);
    EXPECT_DOUBLE_EQ(dlg.diagram.domain().height, std::sqrt(3.0) / 2);
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_PERIODIC), 1);

    const QImage image = grab(*surface);
    const View::Xy top_left = dlg.view.to_pixel(0, std::sqrt(3.0) / 2);
    const View::Xy bottom_right = dlg.view.to_pixel(1, 0);
    EXPECT_NEAR((bottom_right.y - top_left.y) / (bottom_right.x - top_left.x), std::sqrt(3.0) / 2, 0.01);
    EXPECT_FALSE(is_margin_grey(image.pixel(at(0.5, 0.43))));
    const QPoint beside = top_left.x >= 4
                              ? QPoint(int(top_left.x) - 3, int((top_left.y + bottom_right.y) / 2))
                              : QPoint(int((top_left.x + bottom_right.x) / 2), int(top_left.y) - 3);
    EXPECT_TRUE(is_margin_grey(image.pixel(beside)));

    dlg.generator_count = 100;
    choose("Generators", "Hexagonal lattice");
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 100u);
    choose("View", "Cells by number of sides");
    EXPECT_EQ(view_status().toStdString(),
              "Six-sided cells: 100.0% of all cells. Five-sided: 0, seven-sided: 0.");
    EXPECT_NEAR(dlg.diagram.energy(), 5 / (18 * std::sqrt(3.0)), 1e-6);
  });
}

// With the copies shown, the eight tiles around the domain repeat it,
// paler; a click on a copy puts a generator where the click wraps to, and
// a drag across a side moves a generator over to the opposite one.
TEST_F(Periodic, CopiesShowAroundTheDomainAndClicksAndDragsWrap)
{
  open([this] {
    choose("Domain", "Periodic");
    choose("View", "Periodic copies");
    ASSERT_TRUE(dlg.view.copies_shown());
    const QImage image = grab(*surface);
    const QPoint left_copy = at(-0.5, 0.5);
    EXPECT_FALSE(is_margin_grey(image.pixel(left_copy)));
    int pale_lines = 0;
    for (int dx = -40; dx <= 40; ++dx) {
      const QRgb p = image.pixel(left_copy + QPoint(dx, 0));
      pale_lines += qRed(p) > 100 && qRed(p) < 200;
    }
    EXPECT_GT(pale_lines, 0);

    const std::size_t before = dlg.diagram.number_of_vertices();
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(1.3, 0.4));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), before + 1);
    const Point inserted = dlg.diagram.nearest_vertex(Point(0.3f, 0.4f))->point();
    EXPECT_NEAR(inserted.x(), 0.3, 0.01);
    EXPECT_NEAR(inserted.y(), 0.4, 0.01);

    dlg.diagram.clear();
    for (const Point& p : {Point(0.97f, 0.5f), Point(0.5f, 0.2f), Point(0.3f, 0.8f)})
      dlg.diagram.insert(p);
    QTest::mousePress(surface, Qt::RightButton, {}, at(0.97, 0.5));
    QTest::mouseMove(surface, at(1.0, 0.5));
    QTest::mouseMove(surface, at(1.08, 0.5));
    QTest::mouseRelease(surface, Qt::RightButton, {}, at(1.08, 0.5));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 3u);
    const Point moved = dlg.diagram.nearest_vertex(Point(0.08f, 0.5f))->point();
    EXPECT_NEAR(moved.x(), 0.08, 0.01);
    EXPECT_NEAR(moved.y(), 0.5, 0.01);
    for (auto v = dlg.diagram.finite_vertices_begin(); v != dlg.diagram.finite_vertices_end(); ++v)
      EXPECT_TRUE(0 <= v->point().x() && v->point().x() < 1) << v->point();
  });
}

// Back to the square: the generators stay, clamped into it, and the view
// shows the square again.
TEST_F(Periodic, TheUnitSquareComesBack)
{
  open([this] {
    choose("Domain", "Hexagonal period (height √3/2)");
    choose("Domain", "Unit square");
    EXPECT_EQ(dlg.diagram.domain().kind, Domain::square);
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_SQUARE), 1);
    EXPECT_FALSE(dlg.view.copies_shown());
    EXPECT_DOUBLE_EQ(dlg.view.domain_height(), 1);
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

// The copies are the period's: in the square the item is greyed, as the
// menu shows it.
TEST_F(Periodic, PeriodicCopiesIsGreyedInTheSquare)
{
  open([this] {
    const auto offered = [this] {
      QMenu* view = menu_popup(*window, QStringLiteral("View"));
      view->popup(window->mapToGlobal(QPoint(20, 20)));
      view->hide();
      return menu_item(*window, QStringLiteral("View"), QStringLiteral("Periodic copies"))->isEnabled();
    };
    EXPECT_FALSE(offered());
    choose("Domain", "Periodic");
    EXPECT_TRUE(offered());
    choose("Domain", "Unit square");
    EXPECT_FALSE(offered());
  });
}
