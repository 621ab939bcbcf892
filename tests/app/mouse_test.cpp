/*
 * Drives the dialog with simulated mouse and key events and checks what clicks and drags do to its
 * diagram, selection, sources and painting. The first tests pin down how pixels map to domain
 * points; the Mouse tests then turn pixels into expected points through that same mapping. Their
 * scripts run inside Mouse::open(), which sets the window and surface that the helpers need.
 * Unless a test calls fill_four(), counts start from the dialog's 20 generators. The last test has
 * no window and calls the handlers directly.
 */
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace {

typedef Diagram::Point Point;

// Four generators, the last one inside the triangle of the others, so that
// it has a closed cell and three triangles around it.
void fill_four(Diagram& d)
{
  // Clearing first lets a test put the same four points back at any time, as the Lloyd repeat test
  // does once its timer is stopped.
  d.clear();
  for (const Point& p : {Point(0.2f, 0.2f), Point(0.8f, 0.2f), Point(0.5f, 0.8f), Point(0.5f, 0.4f)})
    d.insert(p);
}

// Where on the surface (in Qt's units) a domain point lies in the fitted view.
QPoint surface_position(QWindow& surface, const Point& p)
{
  // The square has the shorter side of the surface, and y runs upwards in the domain but downwards
  // on the surface. On 600 by 400, side is 400 and (0.5, 0.25) lands at 100 + 200 = 300 across and
  // 0.75 * 400 = 300 down. Truncation can leave the pixel a little off p, so a click there inserts
  // domain() of the pixel, not p itself.
  const int side = std::min(surface.width(), surface.height());
  return QPoint(int((surface.width() - side) / 2.0 + p.x() * side),
                int((surface.height() - side) / 2.0 + (1 - p.y()) * side));
}

// The helpers that map, grab or open a menu dereference surface or window, so they work only in a
// script that open() runs. An ASSERT that fails in a script leaves just the lambda, but that
// lambda is the whole test body.
class Mouse : public MainDialog {
protected:
  // Goes through the dialog's own mapping, so tests can compare the result for exact equality with
  // the point that a drag to p leaves behind.
  Point domain(QPoint p) const { return dlg.window_to_domain(device_pixel(*surface, p)); }
  bool generator_at(QPoint p) const { return has_generator_at(dlg.diagram, domain(p)); }
  int green_pixels() { return count_pixels(grab(*surface), is_green); }
  // Comes before green_pixels(), so that the grabbed image shows the state after the last event.
  void paint_now() { dlg.RedrawWindow(); }

  void open(const std::function<void()>& script)
  {
    run_modal(dlg, [this, &script](QWidget& window) {
      this->window = &window;
      surface = client_surface(window);
      script();
    });
  }

  // The old view, the square over the whole client area: its left column
  // and top row lie on the square's sides.
  void stretch()
  {
    menu_item(*window, QStringLiteral("View"), QStringLiteral("Stretch to window"))->trigger();
  }

  QWidget* window = nullptr;
  QWindow* surface = nullptr;
};

}  // namespace

// The square fits the shorter side, centred; clicks in the margin map to
// points outside it.
TEST_F(MainDialog, PixelsMapOntoTheCentredSquare)
{
  run_modal(dlg, [this](QWidget&) {
    CRect client;
    dlg.GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const int side = std::min(w, h);
    const double left = (w - side) / 2.0, bottom = (h + side) / 2.0;
    // Rounding up keeps the pixel from falling left of the square when the margin ends on a half.
    // With w = 601 and h = 400, left is 100.5 and l is 101, so x = 0.5 / 400 is just inside; t is
    // 0 and y = 400 / 400 = 1 lies on the side, which does not count as inside.
    const int l = int(std::ceil(left)), t = int(std::ceil(bottom - side));
    const struct {
      const char* name;
      CPoint position;
      bool inside;
    } cases[] = {
        {"top left of the square", {l, t}, false},
        {"one in from it", {l + 1, t + 1}, true},
        {"centre", {w / 2, h / 2}, true},
        {"top left of the client area", {0, 0}, w == h},
        {"bottom right of the client area", {w - 1, h - 1}, w == h},
        {"far outside", {-w, 2 * h}, false},
    };
    for (const auto& c : cases) {
      const Point p = dlg.window_to_domain(c.position);
      // Compared exactly: the quotient is formed in double and rounded to float once, and
      // window_to_domain() has to arrive at the same float.
      EXPECT_EQ(p.x(), static_cast<float>((c.position.x - left) / side)) << c.name;
      EXPECT_EQ(p.y(), static_cast<float>((bottom - c.position.y) / side)) << c.name;
      EXPECT_EQ(dlg.pixel_in_domain(c.position), c.inside) << c.name;
    }
    // Only a window with unequal sides has a margin; without one, the cases at the corners of the
    // client area would not test it.
    EXPECT_NE(w, h) << "the window should not be square";
  });
}

// View > Stretch to window gives the old view back: the square covers the
// client area, its right and bottom edges on the square's sides.
TEST_F(MainDialog, StretchedPixelsMapOntoTheSquareWithTheRightAndBottomEdgesOnItsSides)
{
  run_modal(dlg, [this](QWidget& window) {
    menu_item(window, QStringLiteral("View"), QStringLiteral("Stretch to window"))->trigger();
    CRect client;
    dlg.GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    const struct {
      const char* name;
      CPoint position;
      Point expected;  // (-9, -9): not an exact value
      bool inside;
    } cases[] = {
        {"top left pixel", {0, 0}, {0, 1}, false},
        {"left column", {0, h / 2}, {-9, -9}, false},
        {"top row", {w / 2, 0}, {-9, -9}, false},
        {"one in from the top left", {1, 1}, {-9, -9}, true},
        {"bottom right pixel", {w - 1, h - 1}, {-9, -9}, true},
        {"just right of the client area", {w, h / 2}, {-9, -9}, false},
        {"just below it", {w / 2, h}, {-9, -9}, false},
        {"bottom right corner", {w, h}, {1, 0}, false},
        {"far outside", {-w, 2 * h}, {-1, -1}, false},
    };
    for (const auto& c : cases) {
      const Point p = dlg.window_to_domain(c.position);
      EXPECT_EQ(p.x(), static_cast<float>(double(c.position.x) / w)) << c.name;
      EXPECT_EQ(p.y(), static_cast<float>(1.0 - double(c.position.y) / h)) << c.name;
      // Expected points are given only where the quotients are whole numbers: far outside, for
      // instance, is -w / w = -1 and 1 - 2h / h = -1. The formula above checks the other rows.
      if (c.expected.x() != -9)
        EXPECT_EQ(p, c.expected) << c.name;
      EXPECT_EQ(dlg.pixel_in_domain(c.position), c.inside) << c.name;
    }
  });
}

TEST_F(Mouse, ClickInsertsOneGeneratorAtTheReleasePositionAndNoneWhereOneIsAlready)
{
  open([this] {
    // Two different positions tell the press from the release: the count may rise only after the
    // release, and the generator must lie at the second position.
    const QPoint pressed(100, 80), released(110, 90);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, pressed);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, released);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 21u);
    EXPECT_TRUE(generator_at(released));
    EXPECT_FALSE(generator_at(pressed));

    // The same pixel maps to the same point again, and a point that already has a generator adds
    // no second one.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, released);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 21u);
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

TEST_F(Mouse, LeftDragInsertsAtEveryMoveInsideTheOpenSquareAndOnceMoreAtTheRelease)
{
  open([this] {
    // Stretched, these fixed pixels cannot fall into a margin, and column 0 and row 0 map exactly
    // to x = 0 and y = 1.
    stretch();
    const QPoint start(40, 40), inside[] = {{60, 50}, {80, 60}, {100, 70}};
    const QPoint left_column(0, 60), top_row(90, 0);
    const QPoint outside(surface->width() + 20, 70);  // the mouse is captured
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, start);
    for (QPoint p : inside)
      QTest::mouseMove(surface, p);
    // These two moves lie on the sides of the square, not inside it, so they insert nothing,
    // although the drag is still on.
    QTest::mouseMove(surface, left_column);
    QTest::mouseMove(surface, top_row);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, outside);

    // The 20 generators at the start, one for each of the three moves inside, and one for the
    // release. The press adds none, and the release inserts even where x is above 1.
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 24u);
    for (QPoint p : inside)
      EXPECT_TRUE(generator_at(p));
    EXPECT_TRUE(generator_at(outside));
    EXPECT_GT(domain(outside).x(), 1);
    EXPECT_FALSE(generator_at(start));
    EXPECT_FALSE(generator_at(left_column));
    EXPECT_FALSE(generator_at(top_row));
  });
}

// A release is not held to the open square as a move is: the points inserted here have x exactly 0
// and y exactly 1.
TEST_F(Mouse, ReleasesOnTheLeftColumnAndTopRowInsertOnTheSidesOfTheSquare)
{
  open([this] {
    stretch();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(0, 60));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(90, 0));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 22u);
    EXPECT_TRUE(has_generator_at(dlg.diagram, Point(0, domain(QPoint(0, 60)).y())));
    EXPECT_TRUE(has_generator_at(dlg.diagram, Point(domain(QPoint(90, 0)).x(), 1)));
  });
}

TEST_F(Mouse, RightDragMovesTheNearestGeneratorWithoutCircumcircles)
{
  open([this] {
    fill_four(dlg.diagram);
    // A little off the generator, so that the press has to find the nearest one and not one
    // exactly under the pointer.
    const QPoint near_centre = surface_position(*surface, Point(0.5f, 0.4f)) + QPoint(2, 1);
    const QPoint to[] = {near_centre + QPoint(10, -5), near_centre + QPoint(20, -10)};
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, near_centre);
    ASSERT_NE(dlg.selected_vertex, Diagram::Vertex_handle());
    // The press only selects; the generator stays where it is until the first move.
    EXPECT_EQ(dlg.selected_vertex->point(), Point(0.5f, 0.4f));
    for (QPoint p : to)
      QTest::mouseMove(surface, p);

    EXPECT_EQ(dlg.diagram.number_of_vertices(), 4u);
    EXPECT_FALSE(has_generator_at(dlg.diagram, Point(0.5f, 0.4f)));
    EXPECT_FALSE(generator_at(to[0]));
    EXPECT_TRUE(generator_at(to[1]));
    // The generator jumps to the pointer and does not keep the offset of the press, so it ends
    // exactly at the last position.
    EXPECT_EQ(dlg.selected_vertex->point(), domain(to[1]));
    paint_now();
    // With the right button alone no circumcircles are painted; the left button has to be down as
    // well.
    EXPECT_EQ(green_pixels(), 0);

    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, to[1]);
    // The selection outlives the release. The check for the empty handle comes first because the
    // next line dereferences it.
    ASSERT_NE(dlg.selected_vertex, Diagram::Vertex_handle());
    EXPECT_EQ(dlg.selected_vertex->point(), domain(to[1]));
  });
}

TEST_F(Mouse, DraggingAGeneratorOntoAnotherMergesThemAndTheDragGoesOnWithIt)
{
  open([this] {
    fill_four(dlg.diagram);
    const QPoint other = surface_position(*surface, Point(0.25f, 0.75f));
    // Clicked in rather than inserted as (0.25, 0.75), so that the generator lies exactly on the
    // pixel's point and the drag to the same pixel hits it exactly.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, other);
    ASSERT_EQ(dlg.diagram.number_of_vertices(), 5u);

    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier,
                      surface_position(*surface, Point(0.5f, 0.4f)));
    QTest::mouseMove(surface, other);
    // Five generators become four, and the selection must name the survivor, or the next move
    // would have nothing to drag.
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 4u);
    EXPECT_EQ(dlg.selected_vertex->point(), domain(other));

    const QPoint further = other + QPoint(30, 30);
    QTest::mouseMove(surface, further);
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, further);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 4u);
    // The merged generator moves on as one and leaves none behind at the meeting point.
    EXPECT_FALSE(generator_at(other));
    EXPECT_TRUE(generator_at(further));
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

TEST_F(Mouse, BothButtonsShowTheCircumcirclesAroundTheDraggedGenerator)
{
  open([this] {
    fill_four(dlg.diagram);
    const QPoint at = surface_position(*surface, Point(0.5f, 0.4f));
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    // The right press comes first and picks the generator; the left button then adds the circles
    // to the drag that is already under way.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(surface, at + QPoint(5, 5));
    paint_now();
    EXPECT_GT(green_pixels(), 100);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 4u);  // the move moved, it inserted nothing

    // Letting go of the left button alone takes the circles away, while the right button is still
    // down.
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at + QPoint(5, 5));
    paint_now();
    EXPECT_EQ(green_pixels(), 0);
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at + QPoint(5, 5));
  });
}

// Lloyd (repeat) is on but between two ticks: its timer is stopped so that
// no step moves the generators while the test looks.
TEST_F(Mouse, WhileLloydRepeatsARightDragMovesNothingAndWithTheLeftButtonItInserts)
{
  open([this] {
    fill_four(dlg.diagram);
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(dlg.lloyd_repeat);
    dlg.KillTimer(CPlenkoDlg::lloyd_timer);
    // Puts the four points back in case Ctrl+L or a tick before the timer stopped has moved them.
    fill_four(dlg.diagram);

    const QPoint at = surface_position(*surface, Point(0.5f, 0.4f));
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(dlg.selected_vertex->point(), Point(0.5f, 0.4f));  // picked all the same
    // An unchanged revision says more than an unchanged count, which would also hold if a
    // generator had only moved.
    const std::size_t revision = dlg.diagram.revision();
    QTest::mouseMove(surface, at + QPoint(10, 10));
    EXPECT_EQ(dlg.diagram.revision(), revision);

    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at + QPoint(10, 10));
    QTest::mouseMove(surface, at + QPoint(20, 20));
    EXPECT_TRUE(generator_at(at + QPoint(20, 20)));
    // The picked generator has stayed put: the move inserted a new one and dragged nothing.
    EXPECT_TRUE(has_generator_at(dlg.diagram, Point(0.5f, 0.4f)));
    paint_now();
    EXPECT_EQ(green_pixels(), 0);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at + QPoint(20, 20));
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at + QPoint(20, 20));
  });
}

// A Lloyd step rebuilds the triangulation: the generator being dragged is
// gone, and the drag goes on only after the next right press.
TEST_F(Mouse, ALloydStepDuringARightDragEndsTheDragUntilTheNextPress)
{
  open([this] {
    fill_four(dlg.diagram);
    const QPoint at = surface_position(*surface, Point(0.5f, 0.4f));
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseMove(surface, at + QPoint(5, 0));
    QTest::keyClick(window, Qt::Key_L);
    // Vertex handles do not outlive the rebuild, so the step must leave the selection empty rather
    // than pointing at a vertex that is gone.
    EXPECT_EQ(dlg.selected_vertex, Diagram::Vertex_handle());

    const std::size_t revision = dlg.diagram.revision();
    QTest::mouseMove(surface, at + QPoint(10, 0));
    // With no selection, even both buttons together neither move nor insert, and no circles are
    // painted.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at + QPoint(10, 0));
    QTest::mouseMove(surface, at + QPoint(15, 0));
    EXPECT_EQ(dlg.diagram.revision(), revision);
    paint_now();
    EXPECT_EQ(green_pixels(), 0);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at + QPoint(15, 0));
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at + QPoint(15, 0));

    // A new press picks a generator from the rebuilt triangulation, and dragging works again.
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_NE(dlg.selected_vertex, Diagram::Vertex_handle());
    QTest::mouseMove(surface, at + QPoint(25, 0));
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at + QPoint(25, 0));
    EXPECT_TRUE(generator_at(at + QPoint(25, 0)));
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

TEST_F(Mouse, ATickOfLloydRepeatDropsTheSelectionOfARightPress)
{
  open([this] {
    fill_four(dlg.diagram);
    const QPoint at = surface_position(*surface, Point(0.5f, 0.4f));
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    // Read after the press, so that the tick waited for is sure to come while the generator is
    // selected.
    const int ticks = dlg.ticks[CPlenkoDlg::lloyd_timer];
    ASSERT_TRUE(wait_for([&] { return dlg.ticks[CPlenkoDlg::lloyd_timer] > ticks; }));
    // Turns the repeat off again. A later tick would raise the revision, and while repeating a
    // right drag moves nothing anyway, so the check below would not show that the selection is
    // gone.
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(dlg.selected_vertex, Diagram::Vertex_handle());

    const std::size_t revision = dlg.diagram.revision();
    QTest::mouseMove(surface, at + QPoint(10, 10));
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at + QPoint(10, 10));
    EXPECT_EQ(dlg.diagram.revision(), revision);
    EXPECT_TRUE(dlg.diagram.is_valid());
  });
}

TEST_F(Mouse, ASourceEmitsAtItsPixelOnEveryTickButNotOnTheClickThatPlacesIt)
{
  open([this] {
    // Inside the square at every screen scale: a generator in the margin
    // whose cell misses the square stays where it is in a Lloyd step.
    const QPoint centre(surface->width() / 2, surface->height() / 2);
    const QPoint place = centre - QPoint(80, 60);
    menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Add source"))->trigger();
    EXPECT_TRUE(dlg.add_source_armed);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_FALSE(dlg.add_source_armed);
    // The armed click places the source and disarms, so it inserts no generator; the next click
    // would be an ordinary one.
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u);
    ASSERT_EQ(dlg.document.sources.size(), 1u);
    EXPECT_EQ(dlg.document.sources.front(), domain(place));

    // A reference, so that the waits below see the counter go up.
    auto& ticks = dlg.ticks[CPlenkoDlg::source_timer];
    ASSERT_TRUE(wait_for([&] { return ticks >= 1; }));
    EXPECT_TRUE(generator_at(place));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 21u);
    ASSERT_TRUE(wait_for([&] { return ticks >= 3; }));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 21u);  // one generator lies there already

    QTest::keyClick(window, Qt::Key_L);  // moves it off the source
    // Read after the step, so the next tick finds the source's point free and emits again: 21 + 1
    // = 22.
    const int moved = ticks;
    ASSERT_TRUE(wait_for([&] { return ticks > moved; }));
    EXPECT_TRUE(generator_at(place));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 22u);

    const QPoint second = centre + QPoint(50, 30);
    menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Add source"))->trigger();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, second);
    QTest::keyClick(window, Qt::Key_R);  // 20 fresh generators, none on a source
    const int before = ticks;
    ASSERT_TRUE(wait_for([&] { return ticks > before; }));
    EXPECT_TRUE(generator_at(place));
    EXPECT_TRUE(generator_at(second));
    // The 20 fresh generators and one from each of the two sources.
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 22u);

    menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Remove all sources"))
        ->trigger();
    EXPECT_TRUE(dlg.document.sources.empty());
    const int stopped = ticks;
    // Two whole periods, long enough for a timer still running to show itself.
    QTest::qWait(2 * CPlenkoDlg::source_period_ms);
    EXPECT_EQ(ticks, stopped);
  });
}

// Sources placed every 100 ms keep restarting the 300 ms period, so none of
// them has emitted when the last one is placed.
TEST_F(Mouse, PlacingASourceRestartsThePeriod)
{
  open([this] {
    QAction* add_source =
        menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Add source"));
    // The clicks are 10 apart, so they make eight separate sources. The loop takes over 800 ms,
    // far more than one period, but no single wait reaches 300 ms.
    for (int i = 0; i < 8; ++i) {
      add_source->trigger();
      QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(50 + 10 * i, 50));
      QTest::qWait(CPlenkoDlg::source_period_ms / 3);
    }
    EXPECT_EQ(dlg.ticks[CPlenkoDlg::source_timer], 0);
    EXPECT_EQ(dlg.document.sources.size(), 8u);
  });
}

// A source belongs to the diagram, not to the window: resizing, zooming or
// panning leaves it on its domain point.
TEST_F(Mouse, AfterAResizeOrZoomASourceEmitsWhereItWasPlaced)
{
  open([this] {
    const QPoint place(320, 200);
    menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Add source"))->trigger();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, place);
    // Kept as a domain point, because the pixel means another point once the window has changed.
    const Point placed = domain(place);

    window->resize(window->width() / 2, window->height() / 2);
    // The resize may arrive late; it has taken effect once the same pixel maps to a different
    // point.
    ASSERT_TRUE(wait_for([&] { return domain(place) != placed; }));
    QTest::keyClick(window, Qt::Key_Left);
    auto& ticks = dlg.ticks[CPlenkoDlg::source_timer];
    // Counted only after the resize and the key, so that the emission checked below happens in the
    // changed view.
    const int resized = ticks;
    ASSERT_TRUE(wait_for([&] { return ticks > resized; }));
    EXPECT_TRUE(has_generator_at(dlg.diagram, placed));
    EXPECT_FALSE(generator_at(place));
  });
}

namespace {

// A dialog whose window does not exist has no client area.
class Windowless_dlg : public CPlenkoDlg {
public:
  using CPlenkoDlg::OnLButtonDown;
  using CPlenkoDlg::OnLButtonUp;
  using CPlenkoDlg::OnMouseMove;
  using CPlenkoDlg::OnRButtonDown;
  using CPlenkoDlg::OnTimer;
};

}  // namespace

// With a client area of width 0 there is no scale to map a pixel by, so each handler has to leave
// the diagram and the selection alone. That includes the release, which otherwise inserts even
// outside the square, and the right press, which otherwise picks the nearest of the 20 generators.
TEST(NoClientArea, NoPixelMapsIntoTheDiagram)
{
  Windowless_dlg dlg;
  CRect client;
  dlg.GetClientRect(&client);
  ASSERT_EQ(client.Width(), 0);
  const std::size_t revision = dlg.diagram.revision();

  dlg.OnLButtonDown({5, 5});
  dlg.OnMouseMove({6, 6});
  dlg.OnLButtonUp({7, 7});
  dlg.OnRButtonDown({8, 8});
  EXPECT_EQ(dlg.diagram.revision(), revision);
  EXPECT_EQ(dlg.selected_vertex, Diagram::Vertex_handle());
  EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u);
  EXPECT_TRUE(dlg.diagram.is_valid());
}
