#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

typedef Diagram::Point Point;

bool is_margin_grey(QRgb pixel)
{
  return std::abs(qRed(pixel) - 209) < 4 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

class Export : public Open_window {
protected:
  void export_picture() { QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier); }

  // Picks the kind in the file dialog's list with the keyboard, as a user
  // does, types `name` and presses Return; `offered` is the kind it started
  // on. A question whether to replace a file is a failure, and cancels.
  void choose_kind_and_name(int kind_steps, const std::string& name, QString* offered)
  {
    when_modal_opens([=](QWidget& window) {
      auto* dialog = dynamic_cast<QFileDialog*>(&window);
      ASSERT_NE(dialog, nullptr);
      auto* poll = new QTimer(dialog);
      QObject::connect(poll, &QTimer::timeout, [poll, dialog] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          ADD_FAILURE() << "asked: " << box->text().toStdString();
          poll->stop();
          box->reject();
          dialog->reject();
        }
      });
      poll->start(20);
      *offered = dialog->selectedNameFilter();
      auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(kinds, nullptr);
      kinds->setFocus();
      for (int k = 0; k < kind_steps; ++k)
        QTest::keyClick(kinds, Qt::Key_Down);
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      edit->setFocus();
      QTest::keyClicks(edit, QString::fromStdString(name));
      QTest::keyClick(edit, Qt::Key_Return);
    });
  }

  // The PNG's pixels along its four sides that show the window's margin.
  static int grey_border_pixels(const QImage& image)
  {
    int grey = 0;
    for (int x = 0; x < image.width(); ++x)
      grey += is_margin_grey(image.pixel(x, 0)) + is_margin_grey(image.pixel(x, image.height() - 1));
    for (int y = 0; y < image.height(); ++y)
      grey += is_margin_grey(image.pixel(0, y)) + is_margin_grey(image.pixel(image.width() - 1, y));
    return grey;
  }

  // Every generator shows as black where the domain, y upwards, maps onto
  // the picture's pixels.
  void expect_generators_at_their_places(const QImage& image, double domain_height)
  {
    for (auto v = dlg.diagram.finite_vertices_begin(); v != dlg.diagram.finite_vertices_end(); ++v) {
      const QPoint p(int(v->point().x() * image.width()),
                     int((1 - v->point().y() / domain_height) * image.height()));
      if (image.rect().adjusted(1, 1, -1, -1).contains(p))
        EXPECT_TRUE(black_near(image, p)) << v->point();
    }
  }

  Temporary_folder folder;
};

}  // namespace

// A bare name takes the extension of the kind chosen, and the file is of
// that kind: no PNG is written, and none of that name is asked about.
// With the stipples shown the dialog starts on SVG.
TEST_F(Export, TheKindChosenGivesTheNameItsExtension)
{
  const std::string png = folder.write("drawing.png", "an older picture");
  open([&] {
    QString offered;
    choose_kind_and_name(2, folder.file("drawing"), &offered);
    answer_dialog(QStringLiteral("Export SVG"), [](QWidget&) {});
    export_picture();
    EXPECT_EQ(offered, QStringLiteral("PNG picture (*.png)"));
    const std::string svg = Temporary_folder::contents(folder.file("drawing.svg"));
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_EQ(Temporary_folder::contents(png), "an older picture");

    choose_kind_and_name(1, folder.file("frame"), &offered);
    answer_dialog(QStringLiteral("Export picture"), [](QWidget& dialog) { set_edit(dialog, 0, "64"); });
    export_picture();
    EXPECT_EQ(QImage(QString::fromStdString(folder.file("frame.jpg"))).size(), QSize(64, 64));

    menu_item(*window, QStringLiteral("View"), QStringLiteral("Stipples"))->trigger();
    choose_kind_and_name(0, folder.file("dots"), &offered);
    answer_dialog(QStringLiteral("Export SVG"), [](QWidget&) {});
    export_picture();
    EXPECT_EQ(offered, QStringLiteral("SVG picture (*.svg)"));
    EXPECT_NE(Temporary_folder::contents(folder.file("dots.svg")).find("dots in plotting order"),
              std::string::npos);
  });
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                          std::filesystem::directory_iterator()),
            4);
}

// However wide the window, the PNG is the domain alone at the size asked
// for and its own aspect, with no margin, and with the layers shown; a size
// out of range is refused in the dialog.
TEST_F(Export, PngIsTheDomainAtTheSizeChosen)
{
  open([&] {
    window->resize(1600, 400);
    QTest::keyClick(window, Qt::Key_D);
    QTest::keyClick(window, Qt::Key_C);
    ASSERT_TRUE(wait_for([&] { return dlg.view.width() > 2 * dlg.view.height(); }));
    const View shown = dlg.view;

    QString refused;
    choose_file(folder.file("square.png"));
    answer_dialog(QStringLiteral("Export picture"), [&refused](QWidget& dialog) {
      set_edit(dialog, 0, "16385");
      answer_next_message_box(refused);
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
          button->click();
      set_edit(dialog, 0, "600");
    });
    export_picture();
    EXPECT_EQ(refused, QStringLiteral("Please enter an integer between 1 and 16384."));
    const QImage square(QString::fromStdString(folder.file("square.png")));
    ASSERT_EQ(square.size(), QSize(600, 600));
    EXPECT_EQ(grey_border_pixels(square), 0);
    expect_generators_at_their_places(square, 1);
    EXPECT_GT(count_pixels(square, is_blue), 0);
    EXPECT_GT(count_pixels(square, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60; }), 0);
    EXPECT_EQ(dlg.view, shown);
    EXPECT_EQ(dlg.picture_side, 600u);

    dlg.period_height = 0.5;
    menu_item(*window, QStringLiteral("Domain"), QStringLiteral("Periodic"))->trigger();
    menu_item(*window, QStringLiteral("View"), QStringLiteral("Periodic copies"))->trigger();
    choose_file(folder.file("period.png"));
    answer_dialog(QStringLiteral("Export picture"), [](QWidget&) {});
    export_picture();
    const QImage period(QString::fromStdString(folder.file("period.png")));
    ASSERT_EQ(period.size(), QSize(600, 300));
    EXPECT_EQ(grey_border_pixels(period), 0);
    expect_generators_at_their_places(period, 0.5);
    EXPECT_TRUE(dlg.view.copies_shown());
  });
}

// Nor while any other command's file dialog is up: a step beside the
// window would still hold the diagram when the command reads the file into
// it.
TEST_F(Export, RepeatedStepsWaitForEveryFileDialog)
{
  open([&] {
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(wait_for([&] { return dlg.ticks[CPlenkoDlg::lloyd_timer] > 2; }));
    for (const unsigned int command : {ID_FILE_OPENPOINTS, ID_FILE_SAVEPOINTS, ID_FILE_OPENDENSITY,
                                       ID_FILE_OPENDOMAIN, ID_FILE_EXPORTHISTORY}) {
      SCOPED_TRACE(command);
      int ticks_meanwhile = -1;
      when_modal_opens([&](QWidget& file_dialog) {
        const int before = dlg.ticks[CPlenkoDlg::lloyd_timer];
        QTest::qWait(200);
        ticks_meanwhile = dlg.ticks[CPlenkoDlg::lloyd_timer] - before;
        QTest::keyClick(&file_dialog, Qt::Key_Escape);
      });
      ASSERT_TRUE(wait_for([&] { return !dlg.busy(); }));
      dlg.SendCommand(command);
      EXPECT_EQ(ticks_meanwhile, 0);
    }
    const std::size_t iterations = dlg.diagram.lloyd_iterations();
    EXPECT_TRUE(wait_for([&] { return dlg.diagram.lloyd_iterations() > iterations + 1; }));
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
  });
}

// Lloyd (repeat) takes no step while the export's dialogs are up, so that
// none beside the window holds the diagram the export reads, and goes on
// after.
TEST_F(Export, RepeatedStepsWaitForTheExport)
{
  open([&] {
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(wait_for([&] { return dlg.ticks[CPlenkoDlg::lloyd_timer] > 2; }));
    int ticks_meanwhile = -1;
    when_modal_opens([&](QWidget& file_dialog) {
      const int before = dlg.ticks[CPlenkoDlg::lloyd_timer];
      QTest::qWait(200);
      ticks_meanwhile = dlg.ticks[CPlenkoDlg::lloyd_timer] - before;
      auto* name = file_dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(folder.file("steps.png")));
      QTest::keyClick(name, Qt::Key_Return);
    });
    answer_dialog(QStringLiteral("Export picture"), [](QWidget& dialog) { set_edit(dialog, 0, "200"); });
    export_picture();
    EXPECT_EQ(ticks_meanwhile, 0);
    EXPECT_EQ(QImage(QString::fromStdString(folder.file("steps.png"))).size(), QSize(200, 200));
    const std::size_t iterations = dlg.diagram.lloyd_iterations();
    EXPECT_TRUE(wait_for([&] { return dlg.diagram.lloyd_iterations() > iterations + 1; }));
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
  });
}
