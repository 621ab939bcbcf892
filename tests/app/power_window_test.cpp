#include "render/power_cell_drawing.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

// A capacity run's cells in the window: once its weights are solved, the
// edges drawn are the power cells', and the readout and the status bar
// tell how equal their masses are.

namespace {

struct Xy {
  double x, y;
};

double distance_to_segment(Xy p, const Power_side& s)
{
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const double along = dx * dx + dy * dy;
  const double t = along == 0 ? 0 : std::clamp(((p.x - s.x0) * dx + (p.y - s.y0) * dy) / along, 0.0, 1.0);
  return std::hypot(p.x - (s.x0 + t * dx), p.y - (s.y0 + t * dy));
}

double nearest(Xy p, const std::vector<Power_side>& sides)
{
  double d = std::numeric_limits<double>::infinity();
  for (const Power_side& s : sides)
    d = std::min(d, distance_to_segment(p, s));
  return d;
}

double nearest_generator(Xy p, const Diagram& diagram)
{
  double d = std::numeric_limits<double>::infinity();
  for (auto v = diagram.finite_vertices_begin(); v != diagram.finite_vertices_end(); ++v)
    d = std::min(d, std::hypot(p.x - v->point().x(), p.y - v->point().y()));
  return d;
}

Xy middle(const Power_side& s)
{
  return {(s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2};
}

// The edge midpoint that lies farthest from the other drawing's edges, and
// clear of every generator's dot.
Xy farthest_from(const std::vector<Power_side>& these, const std::vector<Power_side>& others,
                 const Diagram& diagram, double clear_of_dots, double& distance)
{
  Xy best{0, 0};
  distance = 0;
  for (const Power_side& s : these) {
    const Xy m = middle(s);
    const double d = nearest(m, others);
    if (d > distance && nearest_generator(m, diagram) > clear_of_dots) {
      best = m;
      distance = d;
    }
  }
  return best;
}

class Power_window : public Open_window {
protected:
  // One step of the method from a random start, whose uneven cells need
  // weights far from equal.
  void one_capacity_step(std::size_t generators)
  {
    menu_item(*window, QStringLiteral("Algorithms"),
              QStringLiteral("Method: capacity-constrained (equal masses)"))
        ->trigger();
    dlg.document.random.seed(5);
    dlg.generator_count = generators;
    dlg.document.run.most_steps = 1;
    QTest::keyClick(window, Qt::Key_R);
    QTest::keyClick(window, Qt::Key_U);
    ASSERT_TRUE(wait_for([&] { return !dlg.busy() && dlg.diagram.lloyd_iterations() == 1; }));
  }

  std::vector<Power_side> voronoi_sides() const
  {
    std::vector<Power_side> sides;
    for (auto e = dlg.diagram.finite_edges_begin(); e != dlg.diagram.finite_edges_end(); ++e) {
      Voronoi_stretch s;
      if (dlg.diagram.voronoi_edge_in_box(*e, 0, 0, 1, 1, s))
        sides.push_back({s.x0, s.y0, s.x1, s.y1});
    }
    return sides;
  }

  QString status() const
  {
    auto* pane = window->findChild<QLabel*>(
        QStringLiteral("status_pane_%1").arg(CPlenkoDlg::view_message_pane));
    return pane ? pane->text() : QString();
  }
};

}  // namespace

// Where the power cells and the Voronoi cells of the same generators part,
// the window draws the power cell's edge and not the Voronoi cell's; under
// another method the Voronoi cells come back.
TEST_F(Power_window, EdgesAreThePowerCellsOnceTheirWeightsAreSolved)
{
  open([this] {
    one_capacity_step(40);
    const std::shared_ptr<const Solved_power_cells> cells = dlg.document.power_cells();
    ASSERT_NE(cells, nullptr);
    std::vector<Power_side> power;
    for_each_power_side(cells->cells, {0, 0, 1, 1}, [&](const Power_side& s) { power.push_back(s); });
    const std::vector<Power_side> voronoi = voronoi_sides();

    dlg.RedrawWindow();
    const QImage image = grab(*surface);
    const double pixel = 1.0 / std::min(image.width(), image.height());
    double apart = 0;
    const Xy on_power = farthest_from(power, voronoi, dlg.diagram, 4 * pixel, apart);
    ASSERT_GT(apart, 5 * pixel) << "the cells part too little to tell apart";
    EXPECT_TRUE(black_near(image, pixel_of(on_power.x, on_power.y, image.size())));
    const Xy on_voronoi = farthest_from(voronoi, power, dlg.diagram, 4 * pixel, apart);
    ASSERT_GT(apart, 5 * pixel);
    EXPECT_FALSE(black_near(image, pixel_of(on_voronoi.x, on_voronoi.y, image.size())));

    const unsigned int running_row = 5;
    EXPECT_TRUE(readout_row(*window, running_row).startsWith(QStringLiteral("mass error ")));
    EXPECT_TRUE(status().contains(QStringLiteral("mass error "))) << status().toStdString();

    menu_item(*window, QStringLiteral("Algorithms"), QStringLiteral("Method: Lloyd"))->trigger();
    dlg.RedrawWindow();
    const QImage lloyd = grab(*surface);
    EXPECT_TRUE(black_near(lloyd, pixel_of(on_voronoi.x, on_voronoi.y, lloyd.size())));
    EXPECT_FALSE(status().contains(QStringLiteral("mass error")));
  });
}

// An edit lets the solved cells go: the edges are the Voronoi cells' again.
TEST_F(Power_window, AnEditBringsTheVoronoiCellsBack)
{
  open([this] {
    one_capacity_step(40);
    ASSERT_NE(dlg.document.power_cells(), nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      QPoint(surface->width() / 2, surface->height() / 2));
    EXPECT_EQ(dlg.document.power_cells(), nullptr);
    dlg.RedrawWindow();
    expect_voronoi_edges_drawn(dlg, grab(*surface));
    EXPECT_FALSE(status().contains(QStringLiteral("mass error")));
  });
}
