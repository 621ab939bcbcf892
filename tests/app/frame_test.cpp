/*
 * Drives the real window with clicks and keys and checks two sides of each action: the state held
 * in the dialog and what the tool bar, panel, status bar or chart shows for it. Each window test
 * hands its steps to open(), which runs them while the window is up. Dialog state is mostly read
 * straight after the input, while widgets that catch up later are polled through wait_for or
 * panel_shows. The last two tests call place_beside and item_tooltip directly and need no window.
 */
#include "app/platform/item_text.h"
#include "app/platform/place_beside.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The tool bar, the side panel, the one-line status bar and the
// Convergence window, as a user meets them in the window.

namespace {

constexpr std::uint32_t run_size = 20000;  // its run goes beside the window

class Frame : public Open_window {
protected:
  // Finds a button by the command id kept in its action's data, so a changed caption or order on
  // the bar doesn't matter. The result is null without a tool bar, for a command not on it, or
  // when the action's widget is no QToolButton.
  QToolButton* button(unsigned int command)
  {
    auto* bar = window->findChild<QToolBar*>();
    if (!bar)
      return nullptr;
    // An action with no data reads as 0, so 0 is not a command to search for.
    for (QAction* action : bar->actions())
      if (action->data().toUInt() == command)
        return qobject_cast<QToolButton*>(bar->widgetForAction(action));
    return nullptr;
  }

  // Panel widgets are found by object name, "control_" and the id; null if none has it.
  QWidget* field(int id) { return window->findChild<QWidget*>(QStringLiteral("control_%1").arg(id)); }

  // Types over the field's text and leaves it with Tab, as a user does.
  void type_into(int id, const QString& text)
  {
    // The cast also gives null for a field that is not a line edit. The ASSERT leaves only this
    // helper, so a calling test goes on with its next step.
    auto* edit = qobject_cast<QLineEdit*>(field(id));
    ASSERT_NE(edit, nullptr);
    // A field is left, and its value taken, only when its window is the
    // active one: another test's window on the same screen may have taken
    // that from this one.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    edit->setFocus();
    // The first key replaces the selected text. Without the selection the new digits would join
    // the old ones: 50 typed at the end of 20 would read 2050.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }

  // The panel follows at the next idle moment.
  bool panel_shows(int id, const QString& text)
  {
    // False means that wait_for gave up before the field showed the text.
    return wait_for([&] { return panel_text(*window, id) == text; });
  }

  int client_width() const
  {
    CRect client;
    const_cast<Recording_dlg&>(dlg).GetClientRect(&client);
    return client.Width();
  }
};

}  // namespace

TEST_F(Frame, ToolButtonsRunTheirCommandsAndNameThemWithTheirKeys)
{
  open([this] {
    QToolButton* step = button(ID_ALGORITHMS_LLOYD);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->toolTip(), QStringLiteral("Lloyd (L)"));
    EXPECT_EQ(button(ID_GENERATORS_RANDOM)->toolTip(), QStringLiteral("Random (R)"));
    EXPECT_EQ(button(ID_VIEW_FIT)->toolTip(), QStringLiteral("Fit (Home)"));
    EXPECT_FALSE(step->icon().isNull());

    // One click is one step, so the count must be exactly 1 and the readout must agree with it.
    QTest::mouseClick(step, Qt::LeftButton);
    EXPECT_TRUE(wait_for([this] { return dlg.diagram.lloyd_iterations() == 1; }));
    EXPECT_TRUE(panel_shows(IDC_READOUT_FIRST + 1, QStringLiteral("iteration 1")));

    QToolButton* delaunay = button(ID_VIEW_DELAUNAYEDGES);
    EXPECT_FALSE(delaunay->isChecked());
    QTest::mouseClick(delaunay, Qt::LeftButton);
    // The flag is read at once because the command runs within the click. The button's check mark
    // follows later, which is why the last check of this test waits.
    EXPECT_TRUE(dlg.show_delaunay_edges);
    QTest::keyClick(window, Qt::Key_D);
    EXPECT_FALSE(dlg.show_delaunay_edges);
    EXPECT_TRUE(wait_for([delaunay] { return !delaunay->isChecked(); })) << "the key's change shows";
  });
}

// The buttons and the menu items are greyed by the same rule while work
// holds the diagram, and Stop is there for the mouse while anything runs.
TEST_F(Frame, ButtonsAreEnabledAsTheirMenuItemsAre)
{
  open([this] {
    QToolButton* stop = button(ID_ALGORITHMS_STOP);
    QToolButton* random = button(ID_GENERATORS_RANDOM);
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(wait_for([stop] { return !stop->isEnabled(); }));
    EXPECT_TRUE(random->isEnabled());

    // A fixed seed gives the run the same starting generators each time.
    dlg.document.random.seed(1);
    dlg.generator_count = run_size;
    QTest::keyClick(window, Qt::Key_R);
    QTest::keyClick(window, Qt::Key_U);
    // Taken means that the run holds the diagram, the state in which Random must be greyed and
    // Stop offered.
    ASSERT_TRUE(dlg.diagram_taken());
    EXPECT_TRUE(wait_for([&] { return stop->isEnabled() && !random->isEnabled(); }));
    // The button is known to be greyed from the wait above, so equality here means that the menu
    // item is greyed too.
    EXPECT_EQ(menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Random\tR"))->isEnabled(),
              random->isEnabled());

    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(wait_for([&] { return !dlg.busy(); }));
    EXPECT_TRUE(wait_for([&] { return !stop->isEnabled() && random->isEnabled(); }));

    // Repeated stepping is the second kind of work that Stop must end. Its flag is set by the key
    // and cleared by the click, both without a wait.
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(dlg.lloyd_repeat);
    EXPECT_TRUE(wait_for([&] { return stop->isEnabled() && button(ID_ALGORITHMS_LLOYDREPEAT)->isChecked(); }));
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(dlg.lloyd_repeat);
  });
}

// U under the capacity-constrained method runs in the window as the batch
// mode's run does, to cells of equal mass whose centroids the generators reach.
TEST_F(Frame, UntilConvergedRunsTheCapacityMethodToItsTolerance)
{
  open([this] {
    menu_item(*window, QStringLiteral("Algorithms"),
              QStringLiteral("Method: capacity-constrained (equal masses)"))
        ->trigger();
    // Seed, count and tolerance must be set before R and U, which use them.
    dlg.document.random.seed(3);
    dlg.generator_count = 200;
    dlg.document.run.tolerance = 1e-2;
    QTest::keyClick(window, Qt::Key_R);
    QTest::keyClick(window, Qt::Key_U);
    // Not being busy is not enough, since that also holds before a run begins. The step count
    // shows that one took place.
    EXPECT_TRUE(wait_for([&] { return !dlg.busy() && dlg.diagram.lloyd_iterations() > 0; }));

    EXPECT_TRUE(dlg.document.relaxation.converged(dlg.diagram));
    // The run's tolerance is 1e-2, yet the masses must agree far more closely, to 1e-6. The count
    // of 200 below shows that no generator was lost on the way.
    EXPECT_LT(dlg.document.relaxation.capacity_cells()->mass_error(), 1e-6);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 200u);
  });
}

TEST_F(Frame, PanelFieldsSetTheRunSettingsAndTypedLettersStayInTheField)
{
  open([this] {
    // Waits until the panel is filled in, so that a late update can't overwrite what is typed
    // next.
    ASSERT_TRUE(panel_shows(IDC_EDIT_GENERATORS, QStringLiteral("20")));
    type_into(IDC_EDIT_GENERATORS, QStringLiteral("50"));
    EXPECT_EQ(dlg.generator_count, 50u);
    type_into(IDC_EDIT_OMEGA, QStringLiteral("1.5"));
    EXPECT_EQ(dlg.document.run.omega, 1.5);
    type_into(IDC_EDIT_TOLERANCE, QStringLiteral("1e-6"));
    EXPECT_EQ(dlg.document.run.tolerance, 1e-6);
    type_into(IDC_EDIT_GAMMA, QStringLiteral("2"));
    EXPECT_EQ(dlg.document.run.gamma, 2);

    QTest::keyClick(window, Qt::Key_R);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 50u);
    // Both flags still have their starting values, so the keys typed into the fields did not
    // switch these parts of the view.
    EXPECT_FALSE(dlg.show_centroids);
    EXPECT_TRUE(dlg.show_voronoi_edges);

    // Typed and left in view, a count is what the next seeding button uses.
    auto* count = qobject_cast<QLineEdit*>(field(IDC_EDIT_GENERATORS));
    // Unlike type_into, this sends no Tab, so 30 is still being edited when Random is clicked. The
    // command has to take the pending value before it seeds, or 50 generators would come out
    // again.
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("30"));
    QTest::mouseClick(button(ID_GENERATORS_RANDOM), Qt::LeftButton);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 30u);
    EXPECT_EQ(dlg.generator_count, 30u);
  });
}

// One row of the refusal test. The name ends the test's name, so googletest needs it unique and
// made of letters, digits and underscores. The texts are compared as UTF-8, since titles and
// messages hold ω and γ.
struct Refused {
  const char* name;
  int field;
  const char* typed;
  const char* title;  // the field's name, which the box is titled with
  const char* message;
};

class Refusals : public Frame, public testing::WithParamInterface<Refused> {};

// "abc" would be Add random's C and Voronoi's V as keys of the view.
TEST_P(Refusals, ABadValueIsRefusedNamingTheFieldAndChangesNothing)
{
  const Refused& row = GetParam();
  open([this, &row] {
    ASSERT_TRUE(panel_shows(IDC_EDIT_GENERATORS, QStringLiteral("20")));
    const Run_settings before = dlg.run_settings();
    const QString shown = panel_text(*window, row.field);
    QString message, title;
    // A modal box can hold up type_into inside its Tab key until it is answered, so the answer
    // comes from a timer that the box's own event loop keeps running. It must be started before
    // the typing.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // Null, and so nothing to do, on ticks with no modal widget or with one that is no message
      // box.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        message = box->text();
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
      }
    });
    poll.start(20);
    type_into(row.field, QString::fromUtf8(row.typed));
    // Covers a box that opens only after type_into has returned. The timer stops afterwards, so it
    // answers no later box.
    EXPECT_TRUE(wait_for([&message] { return !message.isEmpty(); }));
    poll.stop();
    EXPECT_EQ(message, QString::fromUtf8(row.message));
    EXPECT_EQ(title, QString::fromUtf8(row.title));
    // A refusal has to restore both sides: the settings equal the copy taken before, and the field
    // shows its old text again.
    EXPECT_TRUE(dlg.run_settings() == before);
    EXPECT_EQ(panel_text(*window, row.field), shown);
    EXPECT_EQ(window->focusWidget(), field(row.field)) << "the user may type it again";
    EXPECT_FALSE(dlg.show_centroids);
    EXPECT_TRUE(dlg.show_voronoi_edges);
  });
}

// The numbers lie just outside or on a limit: 2 generators where 3 is the least, ω of 2 where it
// must stay below 2. Letters in the count get a different message from a number out of range.
INSTANTIATE_TEST_SUITE_P(
    SidePanel, Refusals,
    testing::Values(
        Refused{"TooFewGenerators", IDC_EDIT_GENERATORS, "2", "Generators",
                "Please enter an integer between 3 and 10000000."},
        Refused{"LettersForACount", IDC_EDIT_GENERATORS, "abc", "Generators",
                "Please enter a positive integer."},
        Refused{"OmegaOfTwo", IDC_EDIT_OMEGA, "2", "Lloyd ω",
                "Please enter an over-relaxation ω of at least 1 and less than 2."},
        Refused{"ToleranceAboveOne", IDC_EDIT_TOLERANCE, "2", "Tolerance",
                "Please enter a number between 1e-12 and 1."},
        Refused{"GammaInLetters", IDC_EDIT_GAMMA, "abc", "Density γ", "Please enter a number."}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// The lists choose as the menus do, and the panel shows what the menus and
// the Options dialog chose.
TEST_F(Frame, PanelFollowsTheMenusAndTheOptionsDialog)
{
  open([this] {
    auto* method = qobject_cast<QComboBox*>(field(IDC_COMBO_METHOD));
    ASSERT_NE(method, nullptr);
    EXPECT_TRUE(panel_shows(IDC_COMBO_METHOD, QStringLiteral("Lloyd")));
    method->setFocus();
    QTest::keyClick(method, Qt::Key_Down);
    EXPECT_EQ(dlg.document.run.method, Relaxation_method::overrelaxed);
    EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_METHODOVERRELAXED), 1);
    menu_item(*window, QStringLiteral("Algorithms"), QStringLiteral("Method: quasi-Newton"))->trigger();
    // This wait also prepares the next key: Down moves from the entry the list shows, so the list
    // must have reached Quasi-Newton before Down can lead to Capacity-constrained.
    EXPECT_TRUE(panel_shows(IDC_COMBO_METHOD, QStringLiteral("Quasi-Newton")));
    QTest::keyClick(method, Qt::Key_Down);
    EXPECT_EQ(dlg.document.run.method, Relaxation_method::capacity);
    EXPECT_EQ(dlg.check_mark(ID_ALGORITHMS_METHODCAPACITY), 1);
    EXPECT_TRUE(panel_shows(IDC_COMBO_METHOD, QStringLiteral("Capacity-constrained")));

    auto* domain = qobject_cast<QComboBox*>(field(IDC_COMBO_DOMAIN));
    domain->setFocus();
    QTest::keyClick(domain, Qt::Key_Down);
    EXPECT_EQ(dlg.diagram.domain().kind, Domain::periodic);
    menu_item(*window, QStringLiteral("Domain"), QStringLiteral("Unit square"))->trigger();
    EXPECT_TRUE(panel_shows(IDC_COMBO_DOMAIN, QStringLiteral("Unit square")));

    // Set up before O is pressed, because the dialog is modal and has to be filled in while it is
    // open. The edits are picked by position: the first is the generator count and the third is ω,
    // as the checks below show, so reordering the dialog's fields breaks this.
    when_modal_opens([](QWidget& options) {
      const auto edits = options.findChildren<QLineEdit*>();
      edits[0]->setText(QStringLiteral("35"));
      edits[2]->setText(QStringLiteral("1.25"));
      QTest::keyClick(&options, Qt::Key_Return);
    });
    window->setFocus();
    QTest::keyClick(window, Qt::Key_O);
    EXPECT_EQ(dlg.generator_count, 35u);
    EXPECT_TRUE(panel_shows(IDC_EDIT_GENERATORS, QStringLiteral("35")));
    EXPECT_TRUE(panel_shows(IDC_EDIT_OMEGA, QStringLiteral("1.25")));
  });
}

TEST_F(Frame, HidingThePanelGivesTheViewItsWidth)
{
  open([this] {
    ASSERT_EQ(dlg.check_mark(ID_VIEW_SIDEPANEL), 1);
    const int with_panel = client_width();
    click_menu_item(*window, QStringLiteral("View"), QStringLiteral("Side panel"));
    EXPECT_EQ(dlg.check_mark(ID_VIEW_SIDEPANEL), 0);
    auto* panel = field(IDC_EDIT_GENERATORS);
    // The width compared is that of the generators field, which lies inside the panel. The view
    // must therefore gain at least that much, and on showing the panel again it must return to
    // exactly the old width.
    EXPECT_TRUE(wait_for([&] { return client_width() >= with_panel + panel->width(); }))
        << with_panel << " then " << client_width();
    click_menu_item(*window, QStringLiteral("View"), QStringLiteral("Side panel"));
    EXPECT_TRUE(wait_for([&] { return client_width() == with_panel; }));
    EXPECT_EQ(dlg.check_mark(ID_VIEW_SIDEPANEL), 1);
  });
}

// Shrunk as far as it goes, with a prompt too long for it, the window keeps
// its status bar to one line and the view a usable size.
TEST_F(Frame, TheSmallestWindowKeepsOneStatusLineAndAUsableView)
{
  open([this] {
    auto* status = window->findChild<QStatusBar*>();
    ASSERT_NE(status, nullptr);
    // Measured before the long prompt appears, as the height of a single line.
    const int line = status->height();
    menu_item(*window, QStringLiteral("Generators"), QStringLiteral("Add source"))->trigger();
    // Qt holds a resize to the minimum size, so asking for 1 x 1 gives the smallest window
    // allowed.
    window->resize(1, 1);
    ASSERT_TRUE(wait_for([this] { return window->size() == window->minimumSize(); }));
    // Leaves time for a late layout that might still make the status bar grow.
    QTest::qWait(100);
    EXPECT_EQ(status->height(), line);
    CRect client;
    dlg.GetClientRect(&client);
    const QSize view = surface->size();
    EXPECT_GE(view.height(), 100) << view.width() << " x " << view.height();
    EXPECT_GE(view.width(), 100);
    EXPECT_GT(view.height(), window->height() / 3);
  });
}

// The chart is a window of its own that the main window can come in front
// of, and it leaves the main window's menus and buttons in reach.
TEST_F(Frame, ConvergenceWindowOpensClearOfTheMenusAndNotAboveTheWindow)
{
  open([this] {
    click_menu_item(*window, QStringLiteral("View"), QStringLiteral("Convergence"));
    QWidget* chart = nullptr;
    // The chart has no parent, so it can't be found as a child of the window; the search goes
    // through the top-level widgets by object name.
    ASSERT_TRUE(wait_for([&chart] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("chart_window") && top->isVisible())
          chart = top;
      return chart != nullptr;
    }));
    EXPECT_EQ(chart->windowType(), Qt::Window);
    EXPECT_FALSE(chart->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(chart->parentWidget(), nullptr) << "a transient window stays above its owner";
    for (QWidget* bar : {static_cast<QWidget*>(window->findChild<QMenuBar*>()),
                         static_cast<QWidget*>(window->findChild<QToolBar*>())}) {
      // Mapped to screen coordinates to match frameGeometry, which includes the chart's title bar
      // and borders.
      const QRect commands(bar->mapToGlobal(QPoint(0, 0)), bar->size());
      EXPECT_FALSE(chart->frameGeometry().intersects(commands))
          << "chart at " << chart->frameGeometry().y() << ", bar ends at " << commands.bottom();
    }
  });
}

TEST(PlaceBeside, GoesRightThenLeftThenBelowTheMenus)
{
  const QRect screen(0, 0, 1280, 1024);
  const QSize chart(640, 420);
  // The gap is 8. Right: 100 + 500 + 8 = 608, and 608 + 640 = 1248 fits in 1280. Left: 1208 + 640
  // is too wide, so 700 - 8 - 640 = 52. Neither side: the right edges line up, 100 + 1000 - 640 =
  // 460, and the top goes to 50 + 40 = 90. In the last row a top of 900 would run off the screen,
  // so it becomes 1024 - 420 = 604.
  const struct {
    const char* name;
    QRect owner;
    QPoint at;
  } cases[] = {
      {"room on the right", {100, 50, 500, 400}, {608, 50}},
      {"room on the left only", {700, 50, 500, 400}, {52, 50}},
      {"no room either side", {100, 50, 1000, 800}, {460, 90}},
      {"kept on the screen", {10, 900, 500, 300}, {518, 604}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The third argument is the height below which the menus are clear, taken here as 40 under the
    // owner's top.
    EXPECT_EQ(place_beside(chart, c.owner, c.owner.top() + 40, screen), c.at);
  }
}

TEST(ItemText, ATooltipIsTheItemsNameWithoutItsMnemonicAndItsKey)
{
  // The text after the tab goes into parentheses, and an empty key adds none. A single & is
  // dropped, while && stands for one & that is shown.
  const struct {
    const char* item;
    const char* tooltip;
  } cases[] = {
      {"Lloyd\tL", "Lloyd (L)"},
      {"&Open points…\tCtrl+O", "Open points… (Ctrl+O)"},
      {"Save && quit", "Save & quit"},
      {"Clear", "Clear"},
      {"Fit\t", "Fit"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(item_tooltip(c.item), c.tooltip) << c.item;
}
