#include "files/outline_format.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <cstdio>

// A polygon domain in the window: opened from its file, drawn with the
// rest of its rectangle shaded, clicks outside it refused, and Undo.

namespace {

bool is_shade_grey(QRgb pixel)
{
  return std::abs(qRed(pixel) - 209) < 4 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

class Polygon_window : public Open_window {
protected:
  // The next file dialog gets the path typed into its name and Return; it
  // offers every extension a domain file may have.
  void type_into_next_file_dialog(const std::string& path)
  {
    when_modal_opens([path](QWidget& window) {
      auto* dialog = dynamic_cast<QFileDialog*>(&window);
      ASSERT_NE(dialog, nullptr);
      for (const Outline_extension& e : outline_extensions)
        EXPECT_TRUE(dialog->nameFilters().value(0).contains(
            QStringLiteral("*") + QString::fromUtf8(e.extension.data(), int(e.extension.size()))))
            << dialog->nameFilters().join(QStringLiteral(" | ")).toStdString();
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      edit->setFocus();
      QTest::keyClicks(edit, QString::fromStdString(path));
      QTest::keyClick(edit, Qt::Key_Return);
    });
  }

  QPoint at(double x, double y) const
  {
    const View::Xy p = dlg.view.to_pixel(x, y);
    return QPoint(int(std::floor(p.x)), int(std::floor(p.y)));
  }

  QString view_pane()
  {
    dlg.RedrawWindow();
    auto* label = window->findChild<QLabel*>(
        QStringLiteral("status_pane_%1").arg(CPlenkoDlg::view_message_pane));
    return label && label->isVisible() ? label->text() : QString();
  }

  // The share of shade-grey pixels over the domain's box [x0,x1] x [y0,y1].
  double shaded_share(const QImage& image, double x0, double y0, double x1, double y1) const
  {
    int shaded = 0, all = 0;
    for (double x = x0; x < x1; x += (x1 - x0) / 40)
      for (double y = y0; y < y1; y += (y1 - y0) / 40) {
        shaded += is_shade_grey(image.pixel(at(x, y)));
        ++all;
      }
    return double(shaded) / all;
  }

  bool all_inside() const
  {
    for (auto p = dlg.diagram.points_begin(); p != dlg.diagram.points_end(); ++p)
      if (!dlg.diagram.domain().contains(p->x(), p->y()))
        return false;
    return true;
  }
};

}  // namespace

// An L in metres, the square of side 20 less its top right quarter, maps
// onto the unit square: the quarter [0.5,1] x [0.5,1] is outside.
TEST_F(Polygon_window, OpensADomainShadesOutsideRefusesClicksThereAndUndoes)
{
  Temporary_folder folder;
  const std::string l = folder.write("l.wkt", "POLYGON ((0 0, 20 0, 20 10, 10 10, 10 20, 0 20, 0 0))\n");
  open([&] {
    dlg.view.zoom_about(10, 10, 2);  // zoomed away, to be fitted to the outline
    type_into_next_file_dialog(l);
    click_menu_item(*window, QStringLiteral("File"), QStringLiteral("Open domain…"));
    ASSERT_EQ(dlg.diagram.domain().kind, Domain::polygon);
    EXPECT_EQ(dlg.document.run.domain_file, l);
    EXPECT_EQ(dlg.view.zoom(), 1);
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_POLYGON), 1);
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_SQUARE), 0);

    dlg.generator_count = 300;
    QTest::keyClick(window, Qt::Key_R);
    for (int step = 0; step < 5; ++step)
      QTest::keyClick(window, Qt::Key_L);
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), 5u);
    EXPECT_TRUE(all_inside());

    dlg.RedrawWindow();
    const QImage image = grab(*surface);
    EXPECT_GT(shaded_share(image, 0.52, 0.52, 0.98, 0.98), 0.95);
    EXPECT_LT(shaded_share(image, 0.02, 0.02, 0.48, 0.48), 0.02);

    QTest::mouseMove(surface, at(0.25, 0.75));
    ASSERT_TRUE(wait_for([&] { return readout_row(*window, 6).startsWith(QStringLiteral("x ")); }));
    double x = 0, y = 0;  // in the outline's metres, within a pixel
    ASSERT_EQ(std::sscanf(readout_row(*window, 6).toStdString().c_str(), "x %lf, y %lf", &x, &y), 2);
    EXPECT_NEAR(x, 5, 0.1);
    EXPECT_NEAR(y, 15, 0.1);

    const std::size_t before = dlg.diagram.number_of_vertices();
    const std::string undone_before = dlg.document.undo_history.undo_name();
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(0.75, 0.75));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), before);
    EXPECT_EQ(view_pane(), QStringLiteral("Outside the domain: no generator added."));
    EXPECT_EQ(dlg.document.undo_history.undo_name(), undone_before);
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(0.25, 0.7));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), before + 1);
    EXPECT_FALSE(view_pane().contains(QStringLiteral("Outside the domain")));

    // Power cells are cut to the outline as Voronoi cells are: a capacity
    // run steps there, its cells' masses equal.
    dlg.SendCommand(ID_ALGORITHMS_METHODCAPACITY);
    dlg.document.run.most_steps = 2;
    const std::size_t steps = dlg.diagram.lloyd_iterations();
    QTest::keyClick(window, Qt::Key_U);
    ASSERT_TRUE(wait_for([&] { return !dlg.busy() && dlg.diagram.lloyd_iterations() == steps + 2; }));
    ASSERT_NE(dlg.document.power_cells(), nullptr);
    EXPECT_LT(dlg.document.power_cells()->mass_error, 1e-6);
    EXPECT_TRUE(all_inside());
    dlg.RedrawWindow();
    EXPECT_TRUE(view_pane().startsWith(QStringLiteral("mass error "))) << view_pane().toStdString();

    while (dlg.document.can_undo())
      QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg.diagram.domain(), Domain());
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_SQUARE), 1);
  });
}

// A bad outline is reported naming the ring and the place, and the domain
// stays as it was.
TEST_F(Polygon_window, ABadDomainFileChangesNothing)
{
  Temporary_folder folder;
  const std::string bow = folder.write("bow.geojson",
                                       R"({"type":"Polygon","coordinates":[[[0,0],[2,2],[2,0],[0,2],[0,0]]]})");
  open([&] {
    QString message;
    choose_file(bow, &message);
    click_menu_item(*window, QStringLiteral("Domain"), QStringLiteral("Polygon…"));
    EXPECT_TRUE(message.startsWith(QString::fromStdString(bow + ": polygon 1, shell crosses itself")))
        << message.toStdString();
    EXPECT_EQ(dlg.diagram.domain(), Domain());
    EXPECT_FALSE(dlg.document.can_undo());
  });
}
