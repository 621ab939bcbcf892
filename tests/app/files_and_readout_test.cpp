/*
 * Runs the main window through its file commands, status readout, export and convergence panel,
 * and compares the results with the diagram and document behind them. File tests queue the answer
 * to the file dialog with choose_file, and to an options dialog with answer_dialog, before the
 * command that opens them. The written file is then read back from a temporary folder. Small jobs
 * are checked as soon as the command returns; with many generators the test must first wait until
 * the window is no longer busy. Readout and panel checks wait for the new value to appear, because
 * the display follows the diagram with a delay.
 */
#include "files/point_file.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace {

typedef Diagram::Point Point;

// A set makes the comparison independent of the order in which the triangulation stores its
// vertices. The points are compared exactly, without a tolerance.
std::set<Point> generators(const Diagram& d)
{
  std::set<Point> points;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    points.insert(v->point());
  return points;
}

// The whole square drawn square, as large as the window shows it.
void expect_square_svg(const std::string& svg, int side)
{
  int width = 0, height = 0;
  const std::size_t at = svg.find("<svg ");
  // An assertion here ends only this helper; the calling test goes on after the failure.
  ASSERT_NE(at, std::string::npos);
  // Reads from the first "width=" after the tag's start. The result 2 means that both numbers were
  // found, with height directly after width.
  ASSERT_EQ(std::sscanf(svg.c_str() + svg.find("width=", at), "width=\"%d\" height=\"%d\"", &width,
                        &height), 2);
  EXPECT_EQ(width, side);
  EXPECT_EQ(height, side);
  // The view box is the unit square whatever the pixel size, so `side` scales the drawing without
  // cropping it.
  EXPECT_NE(svg.find("viewBox=\"0 0 1 1\"", at), std::string::npos);
}

// `item` is the entry's full text, with the tab and shortcut where it has one. Both names are
// UTF-8, since some entries end in "…". A command that opens dialogs returns after they close, so
// their answers must be queued before this call.
void choose(QWidget& window, const char* popup, const char* item)
{
  menu_item(window, QString::fromUtf8(popup), QString::fromUtf8(item))->trigger();
}

}  // namespace

TEST_F(MainDialog, ReadoutShowsGeneratorsIterationsEnergyAndSeed)
{
  run_modal(dlg, [this](QWidget& window) {
    // 20 is not a square number, so the grid holds 4 × 4 = 16 generators, the largest square that
    // fits.
    dlg.generator_count = 20;
    QTest::keyClick(&window, Qt::Key_G);
    ASSERT_TRUE(wait_for([&] { return readout_row(window, 0) == "16 generators (4 × 4 grid)"; }));
    EXPECT_EQ(readout_row(window, 1), "iteration 0");
    // Each of the 16 square cells has side 1/4 and contributes (1/4)^4 / 6 to E. The sum is 1/96,
    // and 16 times that is 1/6 = 0.1666667.
    EXPECT_EQ(readout_row(window, 2), "n·E 0.1666667");
    QTest::keyClick(&window, Qt::Key_L);
    QTest::keyClick(&window, Qt::Key_L);
    ASSERT_TRUE(wait_for([&] { return readout_row(window, 1) == "iteration 2"; }));
    EXPECT_TRUE(readout_row(window, 3).startsWith("moved ≤ ")) << readout_row(window, 3).toStdString();
    EXPECT_TRUE(readout_row(window, 4).startsWith("step ")) << readout_row(window, 4).toStdString();
    EXPECT_EQ(readout_row(window, 7), "");  // a grid is no seeding from the seed

    QTest::keyClick(&window, Qt::Key_R);
    ASSERT_TRUE(wait_for([&] { return readout_row(window, 0) == "20 generators"; }));
    EXPECT_EQ(readout_row(window, 1), "iteration 0");
    // The window's start was the 1st seeding; this R the 2nd.
    EXPECT_EQ(readout_row(window, 7), QStringLiteral("seed %1, 2nd seeding").arg(dlg.document.random.last_seed()));
    QTest::keyClick(&window, Qt::Key_R);
    ASSERT_TRUE(wait_for([&] { return readout_row(window, 7).endsWith("3rd seeding"); }));

    // One generator must read as a singular, and without the grid's size.
    dlg.generator_count = 1;
    QTest::keyClick(&window, Qt::Key_G);
    EXPECT_TRUE(wait_for([&] { return readout_row(window, 0) == "1 generator"; }))
        << readout_row(window, 0).toStdString();
  });
}

// The drawing area is the client area above the status bar: the mouse
// still maps onto the whole square.
TEST_F(MainDialog, CursorPositionIsShownInDomainCoordinates)
{
  run_modal(dlg, [this](QWidget& window) {
    QWindow* surface = client_surface(window);
    ASSERT_TRUE(wait_for([this] { return dlg.paints > 0; }));
    // Window pixels count downwards and the domain's y upwards: a quarter of the way down is y = 1
    // - 0.25 = 0.75.
    QTest::mouseMove(surface, QPoint(surface->width() / 2, surface->height() / 4));
    // Only the start of the number is compared, as the pointer sits on a whole pixel and may miss
    // the exact middle.
    ASSERT_TRUE(wait_for([&] { return readout_row(window, 6).startsWith("x 0.5"); }))
        << readout_row(window, 6).toStdString();
    EXPECT_TRUE(readout_row(window, 6).contains(", y 0.75")) << readout_row(window, 6).toStdString();
  });
}

TEST_F(MainDialog, SavedPointsOpenAgainAndABadFileChangesNothing)
{
  Temporary_folder folder;
  const std::string file = folder.file("points.csv");
  // The first line is valid and the second is not, so a reader that passed on points before the
  // whole file was checked would be caught by the last comparison.
  const std::string bad = folder.write("bad.csv", "0.5 0.5\n0.5 zero\n");
  run_modal(dlg, [&](QWidget& window) {
    const std::set<Point> shown = generators(dlg.diagram);
    choose_file(file);
    choose(window, "File", "Save points…\tCtrl+S");
    ASSERT_EQ(generators(dlg.diagram), shown);
    EXPECT_EQ(read_points(file).size(), shown.size());

    // Moves the diagram away from what was saved; otherwise opening the file could do nothing and
    // still pass.
    QTest::keyClick(&window, Qt::Key_R);
    QTest::keyClick(&window, Qt::Key_L);
    // Taken as saved: the question Open asks first is tested with Undo.
    dlg.document.mark_saved(dlg.document.present(), {});
    choose_file(file);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    // Exact equality means that the coordinates survive the way through text without any rounding.
    EXPECT_EQ(generators(dlg.diagram), shown);
    // The step made by L above is not carried over: an opened file starts again at iteration 0.
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), 0u);

    QString message;
    choose_file(bad, &message);
    choose(window, "File", "Open points…\tCtrl+O");
    EXPECT_EQ(message.toStdString(), bad + ":2: \"zero\" is not a number");
    EXPECT_EQ(generators(dlg.diagram), shown);
  });
}

// Exported "As shown on screen", the PNG is the frame on screen, at the
// client area's size and through the same view, panned here.
TEST_F(MainDialog, ExportedPictureIsTheFrameAsShown)
{
  Temporary_folder folder;
  run_modal(dlg, [&](QWidget& window) {
    QTest::keyClick(&window, Qt::Key_D);
    QTest::keyClick(&window, Qt::Key_C);
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Up);
    // Read after the four keys, so the wait ends with a paint that follows the last of them.
    const int paints = dlg.paints;
    ASSERT_TRUE(wait_for([&] { return dlg.paints > paints; }));
    // Gives the painted frame time to reach the screen before it is grabbed.
    QTest::qWait(50);
    // Both pictures are brought to one format because QImage's comparison also tells formats
    // apart.
    const QImage shown = grab(*client_surface(window)).convertToFormat(QImage::Format_RGB32);

    choose_file(folder.file("frame.png"));
    answer_dialog(QStringLiteral("Export picture"),
                  [](QWidget& dialog) { check_button(dialog, QStringLiteral("As shown on screen")); });
    choose(window, "File", "Export picture…\tCtrl+E");
    const QImage exported = QImage(QString::fromStdString(folder.file("frame.png")))
                                .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(exported.size(), shown.size());
    EXPECT_TRUE(exported == shown);

    choose_file(folder.file("frame.svg"));
    answer_dialog(QStringLiteral("Export SVG"), [](QWidget& dialog) { set_edit(dialog, 0, "700"); });
    choose(window, "File", "Export picture…\tCtrl+E");
    const std::string svg = Temporary_folder::contents(folder.file("frame.svg"));
    EXPECT_NE(svg.find("stroke=\"#0000ff\""), std::string::npos);
    EXPECT_NE(svg.find("<circle"), std::string::npos);
    // The pan made above does not reach the SVG, which holds the whole square at the side of 700
    // typed in its dialog.
    expect_square_svg(svg, 700);

    // The window draws on after the export.
    const int before = dlg.paints;
    QTest::keyClick(&window, Qt::Key_V);
    ASSERT_TRUE(wait_for([&] { return dlg.paints > before; }));
    EXPECT_NE(grab(*client_surface(window)).convertToFormat(QImage::Format_RGB32), shown);
  });
}

// Many generators are saved and exported beside the window: the files
// appear once the work ends, and hold every generator.
TEST_F(MainDialog, LargeSavesAndPicturesAreWrittenBesideTheWindow)
{
  Temporary_folder folder;
  run_modal(dlg, [&](QWidget& window) {
    // Twice the limit, so that the work is surely too large to be done inside the command.
    dlg.generator_count = 2 * CPlenkoDlg::inline_generators;
    QTest::keyClick(&window, Qt::Key_R);
    // Seeding this many also takes a while; the commands below need the diagram back.
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const std::size_t n = dlg.diagram.number_of_vertices();

    choose_file(folder.file("many.csv"));
    choose(window, "File", "Save points…\tCtrl+S");
    // Checked directly after the command: the diagram is still held by the save, which shows that
    // the window did not wait for it.
    EXPECT_TRUE(dlg.diagram_taken());
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(read_points(folder.file("many.csv")).size(), n);

    choose_file(folder.file("many.svg"));
    answer_dialog(QStringLiteral("Export SVG"), [](QWidget&) {});
    choose(window, "File", "Export picture…\tCtrl+E");
    EXPECT_TRUE(dlg.diagram_taken());
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const std::string svg = Temporary_folder::contents(folder.file("many.svg"));
    // The closing tag comes last, so finding it shows that the file was written to its end.
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
  });
}

TEST_F(MainDialog, LloydUntilConvergedStopsBelowTheToleranceSetInOptions)
{
  run_modal(dlg, [this](QWidget& window) {
    when_modal_opens([](QWidget& options) {
      const auto edits = options.findChildren<QLineEdit*>();
      // The fields are reached by position, so a field added to the dialog has to fail here before
      // the wrong one is edited.
      ASSERT_EQ(edits.size(), 4);
      EXPECT_EQ(edits[1]->text(), QStringLiteral("1e-04"));
      edits[1]->setText(QStringLiteral("0.01"));
      for (auto* button : options.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
          button->click();
    });
    QTest::keyClick(&window, Qt::Key_O);
    EXPECT_EQ(dlg.document.run.tolerance, 0.01);
    QMenu* algorithms = menu_popup(window, QStringLiteral("Algorithms"));
    // The entry's text is read while the menu is open, and must then carry the tolerance just set.
    algorithms->popup(window.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(shown_text(algorithms->actions()[3]->text()), "Lloyd until converged (tolerance 0.01)\tU");
    algorithms->hide();

    const int paints = dlg.paints;
    QTest::keyClick(&window, Qt::Key_U);
    const std::size_t steps = dlg.diagram.lloyd_iterations();
    EXPECT_GT(steps, 1u);
    // Fewer steps than the limit shows that the run ended because of the tolerance and not because
    // it ran out of steps.
    EXPECT_LT(steps, default_most_steps);
    EXPECT_LT(dlg.diagram.gradient(), 0.01);
    EXPECT_GE(dlg.paints - paints, int(steps));  // each step painted
  });
}

// How far n·E is above the hexagonal optimum, on a logarithmic axis; the
// first point shows alone, and the iteration axis counts whole steps.
TEST_F(MainDialog, ConvergencePanelPlotsEachIterationSinceTheLastSeeding)
{
  run_modal(dlg, [this](QWidget& window) {
    EXPECT_EQ(dlg.check_mark(ID_VIEW_CONVERGENCE), 0);
    choose(window, "View", "Convergence");
    EXPECT_EQ(dlg.check_mark(ID_VIEW_CONVERGENCE), 1);
    // The panel may hang below the application object or be found under a top-level window; the
    // loop searches the windows only while nothing was found.
    auto* view = qApp->findChild<QChartView*>();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (!view)
        view = top->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    const auto energy = [view] { return static_cast<QLineSeries*>(view->chart()->series()[0]); };
    // About 0.1603750. The square grid's 0.1666667 lies some 0.0063 above it, so the plotted
    // differences are small and positive, as a logarithmic axis needs.
    const double optimum = 5 / (18 * std::sqrt(3.0));
    ASSERT_EQ(energy()->count(), 1);
    // A line through a single point draws nothing, so the point itself has to be marked.
    EXPECT_TRUE(energy()->pointsVisible());
    EXPECT_DOUBLE_EQ(energy()->at(0).y(), dlg.diagram.energy() - optimum);
    EXPECT_EQ(energy()->attachedAxes()[1]->type(), QAbstractAxis::AxisTypeLogValue);

    for (int i = 0; i < 3; ++i)
      QTest::keyClick(&window, Qt::Key_L);
    // Four points: the seeding at iteration 0 and one for each of the three steps.
    ASSERT_TRUE(wait_for([&] { return energy()->count() == 4; })) << energy()->count();
    EXPECT_EQ(energy()->at(3).x(), 3);
    EXPECT_DOUBLE_EQ(energy()->at(3).y(), dlg.diagram.energy() - optimum);
    EXPECT_LT(energy()->at(3).y(), energy()->at(0).y());
    auto* iterations = static_cast<QValueAxis*>(energy()->attachedAxes()[0]);
    EXPECT_EQ(iterations->min(), 0);
    EXPECT_EQ(iterations->max(), 3);
    // Ticks at a fixed interval of 1 fall on 0, 1, 2 and 3; a fixed number of ticks could put some
    // between steps.
    EXPECT_EQ(iterations->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(iterations->tickInterval(), 1);
    const QRectF legend = view->chart()->legend()->geometry();
    EXPECT_TRUE(QRectF(QPointF(0, 0), view->chart()->size()).contains(legend));

    QTest::keyClick(&window, Qt::Key_R);
    // A new seeding drops the old curve, leaving its own first point alone.
    ASSERT_TRUE(wait_for([&] { return energy()->count() == 1; }));
    choose(window, "View", "Convergence");
    EXPECT_FALSE(view->isVisible());
  });
}

// The history comes out as the batch mode's log of the same steps.
TEST_F(MainDialog, ExportHistoryWritesTheBatchLogOfTheSteps)
{
  Temporary_folder folder;
  run_modal(dlg, [&](QWidget& window) {
    for (int i = 0; i < 3; ++i)
      QTest::keyClick(&window, Qt::Key_L);
    choose_file(folder.file("history.csv"));
    choose(window, "File", "Export history…");
    std::istringstream log(Temporary_folder::contents(folder.file("history.csv")));
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "step,n,energy,largest_displacement,mean_displacement,seconds,gradient");
    // Three steps give four rows, as row 0 is the state before the first step.
    for (std::size_t step = 0; step <= 3; ++step) {
      ASSERT_TRUE(std::getline(log, line)) << step;
      std::size_t at_step = 0, n = 0;
      double energy = 0, largest = 0, mean = 0, seconds = 0, gradient = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "%zu,%zu,%lf,%lf,%lf,%lf,%lf", &at_step, &n, &energy,
                            &largest, &mean, &seconds, &gradient), 7) << line;
      EXPECT_EQ(at_step, step);
      EXPECT_EQ(n, 20u);
      // The log holds rounded decimal text, so energy is compared to float precision and the
      // gradient below to a relative 1e-5.
      EXPECT_FLOAT_EQ(energy, dlg.document.history.steps[step].energy);
      EXPECT_NEAR(gradient, dlg.document.history.steps[step].gradient, 1e-5 * gradient);
      // Compares two truths: the time is zero in row 0, where no step was made, and positive in
      // every later row.
      EXPECT_EQ(seconds > 0, step > 0) << line;
    }
    // Nothing may follow the row of the last step.
    EXPECT_FALSE(std::getline(log, line));
  });
}

