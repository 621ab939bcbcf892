#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

typedef Diagram::Point Point;

bool is_orange(QRgb pixel)
{
  return qRed(pixel) > 200 && qGreen(pixel) > 90 && qGreen(pixel) < 170 && qBlue(pixel) < 64;
}

class ViewControls : public MainDialog {
protected:
  Point domain(QPoint p) const { return dlg.window_to_domain(device_pixel(*surface, p)); }

  void open(const std::function<void()>& script)
  {
    run_modal(dlg, [this, &script](QWidget& window) {
      this->window = &window;
      surface = client_surface(window);
      script();
    });
  }

  // Notches of the wheel turned away from the user, over `at`.
  void wheel(QPoint at, int notches)
  {
    QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &event);
  }

  // A click inserts a generator where the frame then draws it.
  void expect_click_drawn_under_cursor(QPoint at)
  {
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(has_generator_at(dlg.diagram, domain(at)));
    dlg.RedrawWindow();
    const CPoint pixel = device_pixel(*surface, at);
    EXPECT_TRUE(black_near(grab(*surface), QPoint(pixel.x, pixel.y)))
        << "at " << at.x() << ", " << at.y();
  }

  QWidget* window = nullptr;
  QWindow* surface = nullptr;
};

const double near_pixel = 1e-5;

}  // namespace

TEST_F(ViewControls, TheWheelZoomsAroundTheCursorAndClicksLandWhereTheyAreDrawn)
{
  open([this] {
    dlg.diagram.clear();
    const QPoint cursor(surface->width() / 3, surface->height() / 2);
    const Point under = domain(cursor);
    wheel(cursor, 3);
    EXPECT_NEAR(dlg.view.zoom(), std::pow(1.25, 3), 1e-9);
    EXPECT_NEAR(domain(cursor).x(), under.x(), near_pixel);
    EXPECT_NEAR(domain(cursor).y(), under.y(), near_pixel);
    for (QPoint at : {cursor + QPoint(17, 11), cursor + QPoint(-30, 40), cursor})
      expect_click_drawn_under_cursor(at);
    wheel(cursor, -3);
    EXPECT_NEAR(dlg.view.zoom(), 1, 1e-9);
  });
}

// Zoomed in far enough for one cell of ten million generators to fill the
// view, a click still lands on its own pixel.
TEST_F(ViewControls, DeepInAZoomClicksStillLandWhereTheyAreDrawn)
{
  open([this] {
    dlg.diagram.clear();
    const QPoint cursor(surface->width() / 2 + 7, surface->height() / 2 - 5);
    wheel(cursor, 45);
    EXPECT_EQ(dlg.view.zoom(), View::max_zoom);
    const Point a = domain(cursor), b = domain(cursor + QPoint(10, 0));
    EXPECT_GT(b.x(), a.x());
    EXPECT_LT((b.x() - a.x()) * std::sqrt(1e7), 0.5) << "ten pixels, a fraction of a cell";
    expect_click_drawn_under_cursor(cursor + QPoint(10, 0));
    expect_click_drawn_under_cursor(cursor + QPoint(-20, 15));
  });
}

TEST_F(ViewControls, MiddleDragAndArrowKeysPanAndHomeFits)
{
  open([this] {
    const QPoint from(surface->width() / 2, surface->height() / 2), to = from + QPoint(40, -25);
    wheel(from, 4);
    const Point grabbed = domain(from);
    QTest::mousePress(surface, Qt::MiddleButton, Qt::NoModifier, from);
    QTest::mouseMove(surface, from + QPoint(10, -5));
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::MiddleButton, Qt::NoModifier, to);
    EXPECT_NEAR(domain(to).x(), grabbed.x(), near_pixel);
    EXPECT_NEAR(domain(to).y(), grabbed.y(), near_pixel);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u) << "panning inserts nothing";

    const View::Xy before = dlg.view.centre();
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_GT(dlg.view.centre().x, before.x);
    EXPECT_GT(dlg.view.centre().y, before.y);
    expect_click_drawn_under_cursor(from + QPoint(-12, 9));

    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_EQ(dlg.view.zoom(), 1);
    EXPECT_EQ(dlg.view.centre().x, 0.5);
    EXPECT_EQ(dlg.view.centre().y, 0.5);
    dlg.RedrawWindow();
    expect_generators_drawn(dlg, grab(*surface));
  });
}

TEST_F(ViewControls, TrajectoriesAndLloydRepeatShowTheirState)
{
  open([this] {
    EXPECT_EQ(dlg.check_mark(ID_VIEW_TRAJECTORIES), 0);
    EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_LLOYDREPEAT), 0);
    menu_item(*window, QStringLiteral("View"), QStringLiteral("Trajectories"))->trigger();
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(dlg.check_mark(ID_VIEW_TRAJECTORIES), 1);
    EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_LLOYDREPEAT), 1);
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_LLOYDREPEAT), 0);
  });
}

TEST_F(ViewControls, AddSourceWaitsWithACrosshairAndASourceShowsAsAMarker)
{
  open([this] {
    dlg.RedrawWindow();
    auto* status = window->findChild<QLabel*>(
        QStringLiteral("status_pane_%1").arg(CPlenkoDlg::view_message_pane));
    ASSERT_NE(status, nullptr);
    menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Add source"))->trigger();
    EXPECT_EQ(surface->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(status->text(), QStringLiteral("Click where the source should go."));

    const QPoint place(surface->width() / 2 + 30, surface->height() / 2 + 20);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(status->text(), QString());
    dlg.RedrawWindow();
    const QImage image = grab(*surface);
    const CPoint centre = device_pixel(*surface, place);
    const int reach = int(std::ceil(8 * surface->devicePixelRatio()));  // the marker grows with it
    int orange = 0;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        orange += is_orange(image.pixel(centre.x + dx, centre.y + dy));
    EXPECT_GE(orange, 16);
    EXPECT_EQ(orange, count_pixels(image, is_orange)) << "one marker, nothing else orange";
  });
}

// The digits typed right after O replace the count.
TEST_F(ViewControls, OptionsOpensWithTheCountFocusedAndSelected)
{
  open([this] {
    when_modal_opens([](QWidget& options) {
      // The window manager activates the dialog after it shows.
      QLineEdit* edit = nullptr;
      if (!wait_for([&] { return (edit = dynamic_cast<QLineEdit*>(QApplication::focusWidget())); })) {
        ADD_FAILURE() << "the count field has no focus";
        QTest::keyClick(&options, Qt::Key_Escape);
        return;
      }
      EXPECT_EQ(edit->window(), &options);
      EXPECT_EQ(edit->selectedText(), QStringLiteral("20"));
      QTest::keyClicks(edit, QStringLiteral("500"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::keyClick(window, Qt::Key_O);
    EXPECT_EQ(dlg.generator_count, 500u);
  });
}

TEST_F(ViewControls, TheWindowOpensWithinTheAvailableScreen)
{
  open([this] {
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().height() << " high on " << available.height();
  });
}

// A hundred thousand generators at full view: the edges give way to an even
// grey of their density, or with cells by sides to the share of cells that
// are not hexagons beside a key to the colours; the status bar says why and
// how many have six sides. Zoomed in, the cells themselves show again.
TEST_F(ViewControls, CellsBySidesShowTheDefectsWhereEdgesWouldBeBlack)
{
  open([this] {
    dlg.RedrawWindow();
    auto* status = window->findChild<QLabel*>(
        QStringLiteral("status_pane_%1").arg(CPlenkoDlg::view_message_pane));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QString()) << "twenty cells show their edges";

    dlg.generator_count = 100000;
    QTest::keyClick(window, Qt::Key_R);  // seeds beside the window
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    // The paint's status text may take the status bar onto another row:
    // the drawing area shrinks, and the paint after that is the one to read.
    dlg.RedrawWindow();
    QApplication::processEvents();
    dlg.RedrawWindow();
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Edges hidden at this zoom")));
    const QImage plain = grab(*surface);
    const int square = std::min(plain.width(), plain.height());
    EXPECT_LT(count_pixels(plain, is_black), square * square / 100);
    const int mid_grey = count_pixels(plain, [](QRgb p) {
      return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 70 && qRed(p) < 190;
    });
    EXPECT_GT(mid_grey, square * square * 9 / 10);

    menu_item(*window, QStringLiteral("View"), QStringLiteral("Cells by number of sides"))
        ->trigger();
    EXPECT_EQ(dlg.check_mark(ID_VIEW_CELLSBYSIDES), 1);
    dlg.RedrawWindow();
    const QString text = status->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Six-sided cells: "))) << text.toStdString();
    const double percent = text.mid(17, text.indexOf('%') - 17).toDouble();
    EXPECT_GT(percent, 20);  // random points: about 29 %
    EXPECT_LT(percent, 40);
    EXPECT_TRUE(text.contains(QStringLiteral("Edges hidden")));
    // Most random cells are not hexagons: the defect colour, dark red.
    auto is_five = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 120; };
    auto is_seven = [](QRgb p) { return qRed(p) > 200 && qBlue(p) < 100; };
    const QImage shares = grab(*surface);
    const int defect = count_pixels(shares, [](QRgb p) {
      return qRed(p) > 120 && qRed(p) < 180 && qGreen(p) < 70 && qBlue(p) < 50;
    });
    EXPECT_GT(defect, square * square / 2);
    const double ratio = surface->devicePixelRatio();  // the key grows with it
    EXPECT_GT(count_pixels(shares, is_five), 100 * ratio * ratio) << "the key's swatch";
    EXPECT_LT(count_pixels(shares, is_five), 400 * ratio * ratio);

    for (int k = 0; k < 12; ++k)
      wheel(QPoint(surface->width() / 2, surface->height() / 2), 1);
    dlg.RedrawWindow();
    EXPECT_FALSE(status->text().contains(QStringLiteral("Edges hidden")));
    const QImage cells = grab(*surface);
    EXPECT_GT(count_pixels(cells, is_five), cells.width() * cells.height() / 20);
    EXPECT_GT(count_pixels(cells, is_seven), cells.width() * cells.height() / 20);
  });
}

// Qt reports device pixel p as p / ratio; on a screen scaled by 1.5 that
// times 1.5 may fall a hair short of p, which must not make it the pixel
// above or to the left.
TEST_F(ViewControls, EveryDevicePixelArrivesAsItself)
{
  open([this] {
    const qreal ratio = surface->devicePixelRatio();
    for (int p = 0; p < 300; ++p) {
      const QPointF at(p / ratio, (p + 7) / ratio);
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
      }
      ASSERT_FALSE(dlg.left_presses.empty());
      EXPECT_EQ(dlg.left_presses.back().x, p);
      EXPECT_EQ(dlg.left_presses.back().y, p + 7);
    }
  });
}
