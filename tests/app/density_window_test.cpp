#include "resources/resource.h"
#include "tests/app/address_space_cap.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

namespace {

// A square grey picture: its left half at `left`, its right half at
// `right`, of 255. Noise of up to `noise` levels below them keeps a large
// one from compressing to a small file.
QImage two_levels(int side, int left, int right, int noise = 0)
{
  QImage picture(side, side, QImage::Format_Grayscale8);
  std::mt19937 random(5);
  std::uniform_int_distribution<int> below(0, noise);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int level = x < side / 2 ? left : right;
      picture.scanLine(y)[x] = static_cast<uchar>(std::max(0, level - below(random)));
    }
  return picture;
}

// The share of rho = (1 - v / 255)^gamma + 0.01 in the picture's left half.
double left_share_of_rho(const QImage& picture, double gamma)
{
  double left = 0, all = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const double rho = std::pow(1 - picture.scanLine(y)[x] / 255.0, gamma) + 0.01;
      all += rho;
      if (x < picture.width() / 2)
        left += rho;
    }
  return left / all;
}

double left_share_of_generators(const Diagram& d)
{
  std::size_t left = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    left += v->point().x() < 0.5;
  return double(left) / double(d.number_of_vertices());
}

bool is_white(QRgb p)
{
  return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

class DensityWindow : public Open_window {
protected:
  // File > Open density image… answered with `path`; the message box that
  // may follow is answered and its text kept in `message`.
  void open_density(const std::string& path, QString* message = nullptr)
  {
    choose_file(path, message);
    command("File", "Open density image…");
  }

  // The same for a picture not of the domain's shape: the question whether
  // to fit the domain to it is answered by `answer`, and kept in `question`.
  void open_density_answering(const std::string& path, QMessageBox::StandardButton answer,
                              QString* question)
  {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [answer, question] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (QAbstractButton* button = box->button(answer)) {
          *question = box->text();
          button->click();
        }
    });
    poll.start(20);
    open_density(path);
  }

  // The item as its menu shows it, once the menu asked for its state.
  QAction* shown_item(const char* popup, const char* text)
  {
    QMenu* menu = menu_popup(*window, QString::fromUtf8(popup));
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(wait_for([menu] { return menu->isVisible(); }));
    QAction* item = menu_item(*window, QString::fromUtf8(popup), QString::fromUtf8(text));
    menu->hide();
    return item;
  }

  // As a user chooses it: the menu opens first, and greys what it must.
  void command(const char* popup, const char* text)
  {
    QAction* item = shown_item(popup, text);
    ASSERT_NE(item, nullptr) << text;
    item->trigger();
  }

  // Types `gamma` into Options and presses OK; a refusal is answered, its
  // text kept in `message`, and the dialog cancelled.
  void set_gamma(const QString& gamma, QString* message = nullptr)
  {
    when_modal_opens([gamma, message](QWidget& options) {
      const auto edits = options.findChildren<QLineEdit*>();
      ASSERT_EQ(edits.size(), 4);
      edits[3]->setText(gamma);
      QTimer::singleShot(0, [message] {
        if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          if (message)
            *message = box->text();
          box->button(QMessageBox::Ok)->click();
        }
      });
      for (auto* button : options.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
          QTest::mouseClick(button, Qt::LeftButton);
      if (options.isVisible())
        QTest::keyClick(&options, Qt::Key_Escape);
    });
    QTest::keyClick(window, Qt::Key_O);
  }

  QString view_pane()
  {
    dlg.RedrawWindow();
    auto* label = window->findChild<QLabel*>(
        QStringLiteral("status_pane_%1").arg(CPlenkoDlg::view_message_pane));
    return label && label->isVisible() ? label->text() : QString();
  }

  QString density_pane()
  {
    dlg.RedrawWindow();
    return readout_row(*window, CPlenkoDlg::density_row);
  }

  QImage frame()
  {
    dlg.RedrawWindow();
    return grab(*surface);
  }

  QRgb pixel_at(const QImage& image, double x, double y)
  {
    const View::Xy p = dlg.view.to_pixel(x, y);
    EXPECT_TRUE(image.rect().contains(int(p.x), int(p.y))) << x << ", " << y;
    return image.pixel(int(p.x), int(p.y));
  }

  void wheel(int notches, QPoint at)
  {
    QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &event);
  }

  Temporary_folder folder;
};

}  // namespace

// The picture read through the file dialog weighs the cells: R draws the
// generators by it, so that each half holds rho's share of them, and a
// gamma set in Options weighs the same picture again.
TEST_F(DensityWindow, RandomDrawsGeneratorsByThePictureAndItsGamma)
{
  const QImage picture = two_levels(32, 0, 191);
  const std::string path = folder.file("two levels.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));
  open([&] {
    EXPECT_NE(shown_item("Generators", "Random\tR"), nullptr);
    EXPECT_EQ(density_pane(), QString());
    open_density(path);
    ASSERT_NE(dlg.diagram.density(), nullptr);
    EXPECT_EQ(dlg.diagram.density()->columns(), 32u);
    EXPECT_EQ(dlg.document.run.density_image, path);
    EXPECT_EQ(density_pane(), QStringLiteral("density two levels.png, γ 2"));
    EXPECT_NE(shown_item("Generators", "Random by density\tR"), nullptr);

    dlg.generator_count = 4000;
    QTest::keyClick(window, Qt::Key_R);
    ASSERT_EQ(dlg.diagram.number_of_vertices(), 4000u);
    EXPECT_NEAR(left_share_of_generators(dlg.diagram), left_share_of_rho(picture, 2), 0.03);

    const ::Density* weighed_by_two = dlg.diagram.density();
    set_gamma(QStringLiteral("1"));
    EXPECT_EQ(dlg.document.run.gamma, 1);
    EXPECT_NE(dlg.diagram.density(), weighed_by_two);
    EXPECT_EQ(density_pane(), QStringLiteral("density two levels.png, γ 1"));
    QTest::keyClick(window, Qt::Key_R);
    EXPECT_NEAR(left_share_of_generators(dlg.diagram), left_share_of_rho(picture, 1), 0.03);
    EXPECT_GT(left_share_of_rho(picture, 2), left_share_of_rho(picture, 1) + 0.1);

    menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Add random"))->trigger();
    ASSERT_EQ(dlg.diagram.number_of_vertices(), 8000u);
    EXPECT_NEAR(left_share_of_generators(dlg.diagram), left_share_of_rho(picture, 1), 0.03);
  });
}

// Clear density greys itself, and R is uniform again under its old caption.
TEST_F(DensityWindow, ClearDensityGoesBackToUniformAndGreysItself)
{
  const std::string path = folder.file("dark left.png");
  ASSERT_TRUE(two_levels(16, 0, 255).save(QString::fromStdString(path)));
  open([&] {
    EXPECT_FALSE(shown_item("File", "Clear density")->isEnabled());
    open_density(path);
    EXPECT_TRUE(shown_item("File", "Clear density")->isEnabled());
    command("File", "Clear density");
    EXPECT_EQ(dlg.diagram.density(), nullptr);
    EXPECT_TRUE(dlg.document.run.density_image.empty());
    EXPECT_FALSE(shown_item("File", "Clear density")->isEnabled());
    EXPECT_FALSE(shown_item("View", "Density")->isEnabled());
    EXPECT_NE(shown_item("Generators", "Random\tR"), nullptr);
    EXPECT_EQ(density_pane(), QString());

    dlg.generator_count = 4000;
    QTest::keyClick(window, Qt::Key_R);
    EXPECT_NEAR(left_share_of_generators(dlg.diagram), 0.5, 0.03);
  });
}

// Each bad file is reported by its name with the reader's reason, and the
// density and generators stay as they were. (A missing file never gets
// past the file dialog.)
TEST_F(DensityWindow, BadPictureIsReportedByNameAndChangesNothing)
{
  const std::string good = folder.file("good.png");
  ASSERT_TRUE(two_levels(16, 0, 255).save(QString::fromStdString(good)));
  const std::string whole = Temporary_folder::contents(good);
  ASSERT_TRUE(two_levels(64, 0, 255, 60).save(QString::fromStdString(folder.file("good.jpg"))));
  const std::string jpeg = Temporary_folder::contents(folder.file("good.jpg"));
  const struct {
    const char* name;
    std::string path;
    const char* reason;
  } rows[] = {
      {"not an image", folder.write("points.png", "0.5,0.5\n"), "is not a PNG or JPEG image"},
      {"truncated", folder.write("cut.png", whole.substr(0, whole.size() / 2)),
       "is not a readable PNG image"},
      {"truncated JPEG", folder.write("cut.jpg", jpeg.substr(0, jpeg.size() / 2)),
       "is not a readable JPEG image: Premature end of JPEG file"},
      {"empty", folder.write("empty.jpg", ""), "is not a PNG or JPEG image"},
  };
  open([&] {
    open_density(good);
    const ::Density* before = dlg.diagram.density();
    ASSERT_NE(before, nullptr);
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      const std::size_t revision = dlg.diagram.revision();
      QString message;
      open_density(row.path, &message);
      ASSERT_TRUE(wait_for([&message] { return !message.isEmpty(); }));
      EXPECT_TRUE(message.contains(QString::fromStdString(row.path))) << message.toStdString();
      EXPECT_TRUE(message.contains(QString::fromUtf8(row.reason))) << message.toStdString();
      EXPECT_EQ(dlg.diagram.density(), before);
      EXPECT_EQ(dlg.diagram.revision(), revision);
      EXPECT_EQ(dlg.document.run.density_image, good);
      EXPECT_EQ(density_pane(), QStringLiteral("density good.png, γ 2"));
    }
  });
}

// A picture is weighed from its header: one that cannot fit in the memory
// left is refused, naming it, what it needs and what is free, whether it
// is read at once or beside the window, and the density stays.
TEST_F(DensityWindow, PictureThatCannotFitIsRefusedBySizeAndChangesNothing)
{
  const std::string good = folder.file("good.png");
  ASSERT_TRUE(two_levels(16, 0, 255).save(QString::fromStdString(good)));
  QImage large(3000, 3000, QImage::Format_Grayscale8);  // square: no offer to fit
  large.fill(100);
  const std::string small_file = folder.file("large.png");
  ASSERT_TRUE(large.save(QString::fromStdString(small_file)));
  // Noise along the top makes the same size a file read beside the window.
  std::mt19937 random(3);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < large.width(); ++x)
      large.scanLine(y)[x] = static_cast<uchar>(random());
  const std::string large_file = folder.file("noisy.png");
  ASSERT_TRUE(large.save(QString::fromStdString(large_file)));
  ASSERT_LT(std::filesystem::file_size(small_file), CPlenkoDlg::inline_picture_bytes);
  ASSERT_GT(std::filesystem::file_size(large_file), CPlenkoDlg::inline_picture_bytes);
  open([&] {
    open_density(good);
    const ::Density* before = dlg.diagram.density();
    for (const std::string& path : {small_file, large_file}) {
      SCOPED_TRACE(path);
      QString message;
      {
        const Address_space_cap cap(std::size_t(64) << 20);
        open_density(path, &message);
        ASSERT_TRUE(wait_for([&] { return !message.isEmpty() && !dlg.busy(); }));
      }
      const QString named = QString::fromStdString("The density picture " + path) +
                            QString::fromUtf8(" (3000 × 3000 pixels) needs ");
      EXPECT_TRUE(message.startsWith(named)) << message.toStdString();
      EXPECT_TRUE(message.endsWith(QStringLiteral(" MB are free."))) << message.toStdString();
      EXPECT_EQ(dlg.diagram.density(), before);
      EXPECT_EQ(dlg.document.run.density_image, good);
    }
    open_density(large_file);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(dlg.document.run.density_image, large_file);
  });
}

// γ takes 0.1 to 10; outside, Options says so and the density stays weighed
// as it was.
TEST_F(DensityWindow, GammaOutsideItsRangeIsRefused)
{
  const std::string path = folder.file("picture.png");
  ASSERT_TRUE(two_levels(16, 0, 255).save(QString::fromStdString(path)));
  open([&] {
    open_density(path);
    const ::Density* before = dlg.diagram.density();
    for (const char* refused : {"0.05", "10.5", "0", "-1", "abc"}) {
      SCOPED_TRACE(refused);
      QString message;
      set_gamma(QString::fromUtf8(refused), &message);
      EXPECT_FALSE(message.isEmpty());
      EXPECT_EQ(dlg.document.run.gamma, 2);
      EXPECT_EQ(dlg.diagram.density(), before);
    }
    QString message;
    set_gamma(QStringLiteral("0.05"), &message);
    EXPECT_EQ(message, QStringLiteral("Please enter a number between 0.1 and 10."));
    for (double taken : {0.1, 10.0}) {
      set_gamma(QString::number(taken), &message);
      EXPECT_EQ(dlg.document.run.gamma, taken);
    }
  });
}

// The picture lies under the diagram where it weighs the domain, at its
// own aspect: dark where it is dark, white where it is white and beyond
// it; zoomed, panned, on a torus and on its paler copies.
TEST_F(DensityWindow, ViewDensityShowsThePictureWhereItWeighsTheDomain)
{
  QImage picture(64, 32, QImage::Format_Grayscale8);  // fitted: y from 0.25 to 0.75
  picture.fill(255);
  for (int y = 0; y < 32; ++y)
    std::fill(picture.scanLine(y), picture.scanLine(y) + 32, uchar(0));
  const std::string path = folder.file("wide.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));
  open([&] {
    EXPECT_FALSE(shown_item("View", "Density")->isEnabled());
    QString question;
    open_density_answering(path, QMessageBox::No, &question);
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(dlg.diagram.domain(), Domain());  // kept, the picture between white margins
    dlg.show_generators = dlg.show_voronoi_edges = false;
    EXPECT_EQ(dlg.check_mark(ID_VIEW_DENSITY), 1);  // shown as it is opened

    // The points shown, checked against the picture; most of them at least.
    const auto expect_picture = [this](const QImage& image) {
      const struct {
        double x, y;
        bool dark;
      } points[] = {{0.05, 0.5, true},  {0.3, 0.3, true},   {0.45, 0.7, true},  {0.3, 0.5, true},
                    {0.55, 0.3, false}, {0.7, 0.5, false},  {0.95, 0.7, false}, {0.6, 0.6, false},
                    {0.3, 0.2, false},  {0.4, 0.8, false}};  // below and above the picture
      int shown = 0;
      for (const auto& p : points) {
        const View::Xy at = dlg.view.to_pixel(p.x, p.y);
        if (!image.rect().contains(int(at.x), int(at.y)))
          continue;
        ++shown;
        const QRgb pixel = image.pixel(int(at.x), int(at.y));
        EXPECT_TRUE(p.dark ? is_black(pixel) : is_white(pixel)) << p.x << ", " << p.y;
      }
      EXPECT_GE(shown, 6);
    };
    expect_picture(frame());

    wheel(3, QPoint(surface->width() / 2, surface->height() / 2));
    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_GT(dlg.view.zoom(), 1.9);
    expect_picture(frame());
    QTest::keyClick(window, Qt::Key_Home);

    command("View", "Density");
    EXPECT_EQ(count_pixels(frame(), is_black), 0);
    command("View", "Density");

    command("Domain", "Periodic");
    command("View", "Periodic copies");
    const QImage torus = frame();
    expect_picture(torus);
    const QRgb copy = pixel_at(torus, 1.25, 0.5), beyond = pixel_at(torus, 1.75, 0.5);
    EXPECT_LT(qGray(copy), 200);  // the dark half, paled
    EXPECT_GT(qGray(copy), 64);
    EXPECT_GT(qGray(beyond), 240);
    EXPECT_LT(qGray(pixel_at(torus, -0.75, -0.5)), 200);
  });
}

// A portrait, 40 x 60, dark but for a white square in its middle: opened,
// it shows at once, the domain is offered the rectangle it fills, and the
// view's pane says how to draw by it. Yes makes the rectangle, and R fills
// it, with no generators strayed into white margins.
TEST_F(DensityWindow, OpeningAPortraitShowsItAndOffersTheRectangleItFills)
{
  QImage picture(40, 60, QImage::Format_Grayscale8);
  picture.fill(0);
  for (int y = 20; y < 40; ++y)
    std::fill(picture.scanLine(y) + 10, picture.scanLine(y) + 30, uchar(255));
  const std::string path = folder.file("portrait.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));
  open([&] {
    QString question;
    open_density_answering(path, QMessageBox::Yes, &question);
    EXPECT_TRUE(question.contains(QStringLiteral("portrait.png is 40 × 60 pixels")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("a rectangle 1 wide and 1.5 tall"))) << question.toStdString();
    EXPECT_EQ(dlg.diagram.domain(), (Domain{Domain::rectangle, 1.5}));
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_RECTANGLE), 1);
    EXPECT_DOUBLE_EQ(dlg.view.domain_height(), 1.5);

    // The picture, where it weighs the domain: no View > Density needed.
    EXPECT_EQ(dlg.check_mark(ID_VIEW_DENSITY), 1);
    dlg.show_generators = dlg.show_voronoi_edges = false;
    const QImage shown = frame();
    for (const auto& dark : {View::Xy{0.05, 0.05}, View::Xy{0.95, 1.45}, View::Xy{0.1, 0.75}})
      EXPECT_TRUE(is_black(pixel_at(shown, dark.x, dark.y))) << dark.x << ", " << dark.y;
    EXPECT_TRUE(is_white(pixel_at(shown, 0.5, 0.75)));
    dlg.show_generators = dlg.show_voronoi_edges = true;
    EXPECT_EQ(view_pane(), QStringLiteral("R draws generators by the density"));

    dlg.generator_count = 3000;
    QTest::keyClick(window, Qt::Key_R);
    ASSERT_EQ(dlg.diagram.number_of_vertices(), 3000u);
    std::size_t in_white = 0;
    for (auto p = dlg.diagram.points_begin(); p != dlg.diagram.points_end(); ++p) {
      ASSERT_TRUE(dlg.diagram.domain().contains(p->x(), p->y())) << *p;
      in_white += 0.25 < p->x() && p->x() < 0.75 && 0.5 < p->y() && p->y() < 1;
    }
    EXPECT_LT(in_white, 30u);  // the floor's share, a hundredth of the mass
    EXPECT_EQ(view_pane(), QString());  // done as the pane said

    // It fits now: opened again, the picture asks nothing.
    question.clear();
    open_density_answering(path, QMessageBox::No, &question);
    EXPECT_TRUE(question.isEmpty());
  });
}

// No keeps the domain, the picture between white margins; Fit to picture
// makes the rectangle later, and Undo takes it back.
TEST_F(DensityWindow, FitToPictureMakesTheRectangleWhenAskedLater)
{
  const std::string path = folder.file("tall.png");
  QImage tall(20, 50, QImage::Format_Grayscale8);
  tall.fill(0);
  ASSERT_TRUE(tall.save(QString::fromStdString(path)));
  open([&] {
    QString question;
    open_density_answering(path, QMessageBox::No, &question);
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(dlg.diagram.domain(), Domain());
    EXPECT_TRUE(shown_item("Domain", "Fit to picture")->isEnabled());
    command("Domain", "Fit to picture");
    EXPECT_EQ(dlg.diagram.domain(), (Domain{Domain::rectangle, 2.5}));
    EXPECT_DOUBLE_EQ(dlg.view.domain_height(), 2.5);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg.diagram.domain(), Domain());
    command("File", "Clear density");
    EXPECT_FALSE(shown_item("Domain", "Fit to picture")->isEnabled());
  });
}

// A large picture is read beside the window, which meanwhile greys what
// needs the diagram; seedings built beside the window keep the density.
TEST_F(DensityWindow, LargePictureIsReadBesideTheWindowAndLargeSeedingsKeepIt)
{
  const QImage picture = two_levels(1024, 40, 250, 40);
  const std::string path = folder.file("large.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));
  ASSERT_GT(std::filesystem::file_size(path), CPlenkoDlg::inline_picture_bytes);
  open([&] {
    open_density(path);
    EXPECT_TRUE(dlg.busy());
    EXPECT_FALSE(shown_item("File", "Open density image…")->isEnabled());
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    ASSERT_NE(dlg.diagram.density(), nullptr);
    EXPECT_EQ(dlg.diagram.density()->columns(), 1024u);
    EXPECT_TRUE(shown_item("File", "Open density image…")->isEnabled());

    dlg.generator_count = 2 * CPlenkoDlg::inline_generators;
    QTest::keyClick(window, Qt::Key_R);
    EXPECT_TRUE(dlg.busy());
    EXPECT_FALSE(shown_item("File", "Clear density")->isEnabled());
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    ASSERT_EQ(dlg.diagram.number_of_vertices(), 2 * CPlenkoDlg::inline_generators);
    ASSERT_NE(dlg.diagram.density(), nullptr);
    EXPECT_NEAR(left_share_of_generators(dlg.diagram), left_share_of_rho(picture, 2), 0.01);

    command("Generators", "Clear");
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_NE(dlg.diagram.density(), nullptr);
  });
}

// Over the density: the exported PNG is the frame with the picture in it,
// the SVG of stipples holds every generator, and the defect map of cells
// too small for their edges darkens the picture rather than hiding it.
TEST_F(DensityWindow, ExportsAndTheDefectMapKeepWorking)
{
  const std::string path = folder.file("dark left.png");
  ASSERT_TRUE(two_levels(16, 0, 255).save(QString::fromStdString(path)));
  // The share of dark pixels in each half of the square, away from its sides.
  const auto dark_shares = [this](const QImage& image) {
    int dark[2] = {0, 0}, all[2] = {0, 0};
    for (double y = 0.05; y < 0.95; y += 0.01)
      for (double x = 0.05; x < 0.95; x += 0.01) {
        const View::Xy p = dlg.view.to_pixel(x, y);
        const int half = x < 0.5 ? 0 : 1;
        ++all[half];
        dark[half] += qGray(image.pixel(int(p.x), int(p.y))) < 64;
      }
    return std::make_pair(double(dark[0]) / all[0], double(dark[1]) / all[1]);
  };
  open([&] {
    open_density(path);
    dlg.generator_count = 400;
    QTest::keyClick(window, Qt::Key_R);

    when_modal_opens([&](QWidget& file_dialog) {
      auto* name = file_dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(folder.file("frame.png")));
      answer_dialog(QStringLiteral("Export picture"), [](QWidget& dialog) {
        check_button(dialog, QStringLiteral("As shown on screen"));
      });
      QTest::keyClick(name, Qt::Key_Return);
    });
    command("File", "Export picture…\tCtrl+E");
    const QImage exported(QString::fromStdString(folder.file("frame.png")));
    ASSERT_FALSE(exported.isNull());
    const auto [left, right] = dark_shares(exported);
    EXPECT_GT(left, 0.99);
    EXPECT_LT(right, 0.3);

    command("View", "Stipples");
    when_modal_opens([&](QWidget& file_dialog) {
      auto* name = file_dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(folder.file("dots.svg")));
      when_modal_opens([](QWidget& radius) {
        for (auto* button : radius.findChildren<QPushButton*>())
          if (button->text() == QStringLiteral("OK"))
            button->click();
      });
      QTest::keyClick(name, Qt::Key_Return);
    });
    command("File", "Export picture…\tCtrl+E");
    const std::string svg = Temporary_folder::contents(folder.file("dots.svg"));
    std::size_t circles = 0;
    for (std::size_t at = svg.find("<circle "); at != std::string::npos; at = svg.find("<circle ", at + 1))
      ++circles;
    EXPECT_EQ(circles, 400u);
    command("View", "Stipples");

    // Far enough out that the cells are too small for their edges.
    dlg.generator_count = 40000;
    QTest::keyClick(window, Qt::Key_R);
    command("View", "Cells by number of sides");
    wheel(-6, QPoint(surface->width() / 2, surface->height() / 2));
    const QImage map = frame();
    int coloured = 0, all = 0;
    for (double y = 0.1; y < 0.9; y += 0.01)
      for (double x = 0.55; x < 0.95; x += 0.01, ++all) {
        const View::Xy p = dlg.view.to_pixel(x, y);
        const QRgb pixel = map.pixel(int(p.x), int(p.y));
        coloured += !is_white(pixel) && qGray(pixel) >= 64;
      }
    EXPECT_GT(double(coloured) / all, 0.2);  // the few cells there, pooled
    EXPECT_GT(dark_shares(map).first, 0.95);
    auto* status = window->findChild<QLabel*>(
        QStringLiteral("status_pane_%1").arg(CPlenkoDlg::view_message_pane));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Six-sided cells: ")))
        << status->text().toStdString();
  });
}
