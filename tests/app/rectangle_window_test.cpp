#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <set>

// The rectangle domain in the window: its height asked for, its aspect on
// screen, and the Domain menu's kinds as one choice.

namespace {

class Rectangle : public Open_window {
protected:
  // The item as its menu shows it, once the menu asked for its state.
  QAction* shown_item(const char* text)
  {
    QMenu* menu = menu_popup(*window, QStringLiteral("Domain"));
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(wait_for([menu] { return menu->isVisible(); }));
    QAction* item = menu_item(*window, QStringLiteral("Domain"), QString::fromUtf8(text));
    menu->hide();
    return item;
  }

  // Domain > Rectangle… with `height` typed in and OK pressed.
  void choose_rectangle(const QString& height)
  {
    when_modal_opens([height](QWidget& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      edit->setText(height);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    shown_item("Rectangle…")->trigger();
    dlg.RedrawWindow();
  }

  // Which of the kinds carries the mark, as the menu shows them.
  std::vector<bool> marks()
  {
    std::vector<bool> shown;
    for (const char* kind : {"Unit square", "Periodic", "Rectangle…"})
      shown.push_back(shown_item(kind)->isChecked());
    return shown;
  }
};

}  // namespace

// The height asked for makes the rectangle, shown whole at its aspect; the
// menu marks the kind in force as one of a choice, and Unit square comes
// back.
TEST_F(Rectangle, RectangleAsksItsHeightAndTheMenuMarksTheKindInForce)
{
  open([this] {
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    QAction* square = shown_item("Unit square");
    ASSERT_NE(square->actionGroup(), nullptr);  // drawn with a round mark
    EXPECT_TRUE(square->actionGroup()->isExclusive());
    EXPECT_FALSE(shown_item("Fit to picture")->isEnabled());  // no picture to fit

    dlg.generator_count = 300;
    QTest::keyClick(window, Qt::Key_R);
    // Draws are of 15 bits: points that land on the same spot of the top
    // side merge.
    std::set<std::pair<float, float>> projected;
    for (auto p = dlg.diagram.points_begin(); p != dlg.diagram.points_end(); ++p)
      projected.emplace(p->x(), std::min(p->y(), 0.5f));
    choose_rectangle(QStringLiteral("0.5"));
    EXPECT_EQ(dlg.diagram.domain(), (Domain{Domain::rectangle, 0.5}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_RECTANGLE), 1);
    EXPECT_EQ(dlg.check_mark(ID_DOMAIN_SQUARE), 0);
    EXPECT_DOUBLE_EQ(dlg.view.domain_height(), 0.5);
    const View::Xy top_left = dlg.view.to_pixel(0, 0.5), bottom_right = dlg.view.to_pixel(1, 0);
    EXPECT_NEAR((bottom_right.y - top_left.y) / (bottom_right.x - top_left.x), 0.5, 0.01);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), projected.size());
    for (auto p = dlg.diagram.points_begin(); p != dlg.diagram.points_end(); ++p)
      EXPECT_TRUE(dlg.diagram.domain().contains(p->x(), p->y())) << *p;

    QTest::keyClick(window, Qt::Key_L);
    for (auto p = dlg.diagram.points_begin(); p != dlg.diagram.points_end(); ++p)
      EXPECT_TRUE(dlg.diagram.domain().contains(p->x(), p->y())) << *p;

    // A rectangle of height 1 is the square.
    choose_rectangle(QStringLiteral("1"));
    EXPECT_EQ(dlg.diagram.domain(), Domain());
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));

    choose_rectangle(QStringLiteral("2.5"));
    shown_item("Periodic")->trigger();
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    shown_item("Unit square")->trigger();
    EXPECT_EQ(dlg.diagram.domain(), Domain());
    EXPECT_DOUBLE_EQ(dlg.view.domain_height(), 1);
  });
}
