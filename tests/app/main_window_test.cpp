/*
 * Opens the main window modally through run_modal, whose callback drives it with Qt key presses,
 * clicks and resizes while it is up. The Recording_dlg passed in notes the window's notices,
 * paints and system commands, and it outlives the window, so a test can look at it both from
 * inside the callback and after run_modal has returned. Drawing is judged from grabbed pixels,
 * which mean something only after a paint, so those tests wait for one first. An ASSERT that fails
 * in a callback leaves just that callback.
 */
#include "app/plenko_app.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>

namespace {

// Looks for a Delaunay edge by its colour, pixel by pixel, and stops at the first hit. An image
// without pixels gives false, so callers compare the image's size with the client area beforehand.
bool any_blue(const QImage& image)
{
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (is_blue(image.pixel(x, y)))
        return true;
    }
  }
  return false;
}

// A paint has followed the last size notice.
bool repainted_after_size(const Recording_dlg& dlg)
{
  // Gives the place of the latest such notice, counted from 1, or -1 if there is none. For create,
  // size, init, paint, the search from the back finds paint at 4 and size at 2.
  const auto last = [&dlg](const char* notice) {
    const auto found = std::find(dlg.notices.rbegin(), dlg.notices.rend(), notice);
    return found == dlg.notices.rend() ? -1 : int(dlg.notices.rend() - found);
  };
  // With no paint yet the left side is -1 and the answer is false, whether or not a size has come.
  return last("paint") > last("size");
}

// Holds three accounts of the size together: the client rectangle the dialog reports, the last
// size it was told, and the pixels grabbed. The checks of drawn generators and edges turn
// positions into pixels by that size, so this one comes before them.
void expect_client_matches_grab(Recording_dlg& dlg, const QImage& image)
{
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(client.Width(), image.width());
  EXPECT_EQ(client.Height(), image.height());
  EXPECT_EQ(dlg.size_cx, image.width());
  EXPECT_EQ(dlg.size_cy, image.height());
}

}  // namespace

// The number of generators could only fall short of 20 if two of the random
// points coincided, which happens about once in five million starts.
TEST(MainWindow, OpensOnTwentyGeneratorsWithVoronoiEdgesAndNoDelaunayEdges)
{
  Recording_dlg dlg;
  run_modal(dlg, [&dlg](QWidget& window) {
    ASSERT_TRUE(wait_for([&dlg] { return dlg.paints > 0; }));
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("CGAL - 2D Voronoi diagram"));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u);
    EXPECT_EQ(dlg.generator_count, 20u);

    const QImage image = grab(*client_surface(window));
    expect_client_matches_grab(dlg, image);
    expect_generators_drawn(dlg, image);
    expect_voronoi_edges_drawn(dlg, image);
    EXPECT_FALSE(any_blue(image));
  });
}

TEST(MainWindow, CreatesBeforeSizingAndSetsGlStateBeforeTheFirstPaint)
{
  Recording_dlg dlg;
  run_modal(dlg, [&dlg](QWidget&) { ASSERT_TRUE(wait_for([&dlg] { return dlg.paints > 0; })); });

  // An ASSERT, since the comparisons after it take create as the start of the chain create, size,
  // init, paint. Each is strict, so two steps cannot share a place.
  ASSERT_EQ(dlg.first("create"), 0);
  EXPECT_LT(dlg.first("create"), dlg.first("size"));
  EXPECT_LT(dlg.first("size"), dlg.first("init"));
  EXPECT_LT(dlg.first("init"), dlg.first("paint"));
  // Holds only because run_modal has returned by now: the destroy notice comes as the window goes.
  EXPECT_EQ(dlg.notices.back(), "destroy");

  for (GLfloat component : dlg.first_clear_colour)
    EXPECT_EQ(component, 1.0f);
  // OpenGL reports the polygon mode as a pair, front faces and then back faces, and both must be
  // lines.
  EXPECT_EQ(dlg.first_polygon_mode[0], GL_LINE);
  EXPECT_EQ(dlg.first_polygon_mode[1], GL_LINE);
  EXPECT_TRUE(dlg.first_paint_had_icon);
  // The next check cuts out the last two entries from size - 2, which needs a list of at least
  // two. What stands before those two is left open.
  ASSERT_GE(dlg.first_paint_system_menu.size(), 2);
  EXPECT_EQ(dlg.first_paint_system_menu.mid(dlg.first_paint_system_menu.size() - 2),
            QStringList({QStringLiteral("-"), QStringLiteral("&About Plenko...")}));
}

TEST(MainWindow, DestroyNoticeReleasesTheContextAndEmptiesTheTriangulation)
{
  // The dialog object stays on this stack frame after its window is gone, which is what lets the
  // checks below read the state the destroy notice left.
  Recording_dlg dlg;
  run_modal(dlg, [&dlg](QWidget&) {
    ASSERT_TRUE(wait_for([&dlg] { return dlg.paints > 0; }));
    // Shows that there was a context to release; without it the null checks after the run would
    // prove nothing.
    EXPECT_NE(dlg.gl_context, nullptr);
  });
  EXPECT_EQ(dlg.gl_context, nullptr);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(dlg.diagram.number_of_vertices(), 0u);
}

TEST(MainWindow, MenuBarHoldsEveryPopupAndItemOfMenu129)
{
  // One string a popup: its name, a colon, then its items in order, with a bar between them, a
  // dash for a separator, and a tab before a shortcut. The lists are compared whole, so an item
  // added, moved or renamed in the menu must be changed here too.
  const QStringList expected = {
      "File: Open points…\tCtrl+O | Save points…\tCtrl+S | Export picture…\tCtrl+E | "
      "Export history… | - | Open density image… | Clear density | Open domain… | - | Quit\tCtrl+Q",
      "Generators: Clear | Random\tR | On a grid\tG | Add random | Hexagonal lattice | - | Add source | "
      "Remove all sources",
      "Edit: Undo\tCtrl+Z | Redo\tCtrl+Shift+Z | - | Options...\tO",
      "Domain: Unit square | Periodic | Rectangle… | Polygon… | - | Hexagonal period (height √3/2) | "
      "Period height... | Fit to picture",
      "Algorithms: Lloyd\tL | Lloyd (100 iterations) | Lloyd (repeat)\tCtrl+L | Lloyd until converged (tolerance 1e-04)\tU | "
      "- | Minimise energy | Stop | - | Method: Lloyd | Method: over-relaxed Lloyd (ω in Options) | "
      "Method: quasi-Newton | Method: capacity-constrained (equal masses)",
      "View: Centroids\tC | Voronoi edges\tV | Delaunay edges\tD | - | Trajectories | Convergence | Spectrum | Side panel | Toolbar | - | "
      "Fit\tHome | Stretch to window | Cells by number of sides | Periodic copies | Stipples | Density",
      "Help: Keyboard shortcuts | - | About Plenko...",
  };
  Recording_dlg dlg;
  run_modal(dlg, [&expected](QWidget& window) {
    QStringList shown;
    // Takes the popups from the bar in their order on screen. Each action there must own a menu,
    // as its items are read straight from it.
    for (QAction* popup : window.findChild<QMenuBar*>()->actions()) {
      QStringList items;
      for (QAction* item : popup->menu()->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : shown_text(item->text()));
      shown << shown_text(popup->text()) + ": " + items.join(QStringLiteral(" | "));
    }
    EXPECT_EQ(shown, expected) << shown.join(QStringLiteral("\n")).toStdString();
  });
}

TEST(MainWindow, SystemMenuOpensOnAltSpaceItsItemsArriveAsSystemCommandsAndCloseEnds)
{
  Recording_dlg dlg;
  const int result = run_modal(dlg, [&dlg](QWidget& window) {
    auto* menu = window.findChild<QMenu*>(QStringLiteral("system_menu"));
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(&window, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(wait_for([menu] { return menu->isVisible(); }));
    menu->hide();
    const QList<QAction*> items = menu->actions();
    // Has to be set up before the trigger: the About box is modal, and trigger() comes back only
    // once the box has been closed.
    when_modal_opens([](QWidget& about) { QTest::keyClick(&about, Qt::Key_Escape); });
    items.back()->trigger();  // "&About Plenko..."
    EXPECT_EQ(dlg.system_commands, std::vector<unsigned int>{IDM_ABOUTBOX});
    EXPECT_TRUE(window.isVisible());
    window.close();
  });
  // Closing the window arrives as a system command as well, added after the About one, and ends
  // the modal run with the result of a cancelled dialog.
  EXPECT_EQ(dlg.system_commands, (std::vector<unsigned int>{IDM_ABOUTBOX, SC_CLOSE}));
  EXPECT_EQ(result, IDCANCEL);
}

TEST(MainWindow, HelpListsTheKeyboardShortcutsAndShowsAbout)
{
  Recording_dlg dlg;
  run_modal(dlg, [](QWidget& window) {
    QString shortcuts, about;
    int rows = 0, wrapped_cells = 0;
    when_modal_opens([&](QWidget& box) {
      // Laid out as the box's label lays it out, at the label's width.
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QTextDocument shown;
      shown.setDefaultFont(label->font());
      shown.setHtml(label->text());
      shown.setTextWidth(label->contentsRect().width());
      shortcuts = shown.toPlainText();
      // Walks the text a block at a time and counts those inside a table; headings and other text
      // around the tables are passed over.
      for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        if (!QTextCursor(block).currentTable())
          continue;
        ++rows;
        // The comparison adds 1 for a cell that takes two lines or more and 0 for one that fits on
        // a line.
        wrapped_cells += block.layout()->lineCount() > 1;
      }
      QTest::keyClick(&box, Qt::Key_Escape);
    });
    menu_item(window, QStringLiteral("Help"), QStringLiteral("Keyboard shortcuts"))->trigger();
    for (const char* key : {"Ctrl+L", "Escape", "Home", "Ctrl+E", "Ctrl+Shift+Z",
                            "Open density image…", "View > Density", "Clear density"})
      EXPECT_TRUE(shortcuts.contains(QString::fromUtf8(key))) << key;
    EXPECT_GE(rows, 2 * 15);  // a key and what it does, a cell each
    EXPECT_EQ(wrapped_cells, 0);

    when_modal_opens([&about](QWidget& box) {
      // The title is copied while the box is open, since the box must close before the trigger
      // below returns.
      about = box.windowTitle();
      QTest::keyClick(&box, Qt::Key_Escape);
    });
    menu_item(window, QStringLiteral("Help"), QStringLiteral("About Plenko..."))->trigger();
    EXPECT_EQ(about, QStringLiteral("About Plenko"));
    EXPECT_TRUE(window.isVisible());
  });
}

class Resize : public testing::TestWithParam<QSize> {};

TEST_P(Resize, CentresTheSquareInTheNewClientAreaAndRepaints)
{
  Recording_dlg dlg;
  run_modal(dlg, [&dlg](QWidget& window) {
    ASSERT_TRUE(wait_for([&dlg] { return dlg.paints > 0; }));
    QWindow& surface = *client_surface(window);
    // Kept so that the wait cannot be met by the old size, which already has a matching notice and
    // a paint.
    const QSize before = surface.size();
    window.resize(GetParam());
    ASSERT_TRUE(wait_for([&] {
      // Qt measures the surface in logical pixels and the dialog is told device pixels: at a ratio
      // of 2, a surface 300 wide must be noticed as 600.
      const QSize now = surface.size() * surface.devicePixelRatio();
      return surface.size() != before && dlg.size_cx == now.width() &&
             dlg.size_cy == now.height() && repainted_after_size(dlg);
    }));

    // The drawing area fills the window between the tool bar and the status
    // bar, and beside the side panel.
    const auto* tools = window.findChild<QToolBar*>();
    // The lower edge of the tool bar, in the window's coordinates. If it is at 60 and the status
    // bar starts at 440, the surface must be at least 440 - 60 - 4 = 376 high.
    const int top = tools->mapTo(&window, QPoint(0, tools->height())).y();
    const int bottom = window.findChild<QStatusBar*>()->geometry().top();
    const int edges = 4;  // the sunken frame around the drawing area
    const int separator = 8;  // between the drawing area and the panel
    EXPECT_GE(surface.height(), bottom - top - edges);
    EXPECT_GE(surface.width(), window.width() - window.findChild<QDockWidget*>()->width() - separator - edges);

    const QImage image = grab(surface);
    expect_client_matches_grab(dlg, image);
    expect_generators_drawn(dlg, image);
    expect_voronoi_edges_drawn(dlg, image);
  });
}

// One shape taller than wide, one much wider than high and one nearly square, so that either side
// can be the one that limits the square.
INSTANTIATE_TEST_SUITE_P(Shapes, Resize, testing::Values(QSize(300, 460), QSize(820, 240), QSize(900, 800)),
                         [](const testing::TestParamInfo<QSize>& info) {
                           // Gives names such as 300x460. GoogleTest allows letters, digits and
                           // underscores there, and each name must be unique.
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

// One key press to try; the name becomes the end of the test's name.
struct Stray_key {
  const char* name;
  Qt::Key key;
  bool aimed_at_client;  // a click may have given the drawn area the keyboard
};

class StrayKey : public testing::TestWithParam<Stray_key> {};

// Enter and Escape would end a dialog; the main window keeps its diagram and
// ends only when it is closed.
TEST_P(StrayKey, LeavesTheMainWindowOpenWithItsDiagram)
{
  const Stray_key& row = GetParam();
  Recording_dlg dlg;
  const int result = run_modal(dlg, [&row, &dlg](QWidget& window) {
    // The revision is compared as well as the count, since a new diagram of twenty generators
    // would pass a count alone.
    const std::size_t revision = dlg.diagram.revision();
    if (row.aimed_at_client)
      QTest::keyClick(client_surface(window), row.key);
    else
      QTest::keyClick(&window, row.key);
    // Lets events run for a moment, so that a close or a change put off to the event loop would
    // show.
    QTest::qWait(50);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(dlg.diagram.revision(), revision);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u);
    window.close();
  });
  // Escape in a dialog would give this same result, so it is the visibility check before the close
  // that shows the key did not end the window.
  EXPECT_EQ(result, IDCANCEL);
}

// Qt has separate codes for the main Return key and the keypad's Enter, so each has its row.
INSTANTIATE_TEST_SUITE_P(
    Keys, StrayKey,
    testing::Values(Stray_key{"Escape", Qt::Key_Escape, false},
                    Stray_key{"Return", Qt::Key_Return, false},
                    Stray_key{"KeypadEnter", Qt::Key_Enter, false},
                    Stray_key{"EscapeInClientArea", Qt::Key_Escape, true},
                    Stray_key{"ReturnInClientArea", Qt::Key_Return, true}),
    [](const testing::TestParamInfo<Stray_key>& info) { return std::string(info.param.name); });

TEST(Program, ClosingTheMainWindowEndsStartUp)
{
  // Queued first because InitInstance blocks while the main window is up; the timer fires inside
  // that window's own event loop.
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(wait_for([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_NE(theApp.main_window, nullptr);
    window->close();
  });
  // False tells an MFC program not to enter its message loop, so closing the window ends the
  // program.
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_EQ(theApp.main_window, nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Without OpenGL the window opens and works; only its drawing has no effect.
TEST(NoOpenGL, WindowOpensWorksAndCloses)
{
  Recording_dlg dlg;
  const int result = run_modal(dlg, [&dlg](QWidget& window) {
    ASSERT_TRUE(wait_for([&dlg] { return dlg.paints > 0; }));
    // This needs a run in which no context can be made, unlike the tests above that look at
    // pixels.
    EXPECT_EQ(dlg.gl_context, nullptr);
    EXPECT_EQ(dlg.pixel_format, 1);  // none was chosen, and describing the first failed
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("CGAL - 2D Voronoi diagram"));
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u);
    // A repaint asked for without a context has to come back without harm; reaching the close is
    // the check.
    dlg.RedrawWindow();
    window.close();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.diagram.number_of_vertices(), 0u);
}
