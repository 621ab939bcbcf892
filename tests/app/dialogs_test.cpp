/*
 * Drives the Options and About dialogs with simulated keys and clicks, and checks the count kept,
 * the messages shown and the drawing left behind. A dialog runs modally inside the call that opens
 * it, so each test first queues, with when_modal_opens, the code that acts on the dialog and
 * closes it, and only then sends the key or menu command. Lines after that command run once the
 * dialog is gone. Results needed later go into locals captured by reference, which must outlive
 * the queued code. The two parameterized tests take their cases from tables of named rows.
 */
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Compares the whole text exactly. The result goes straight into QTest::mouseClick, so the text
// asked for must be one the dialog really shows; null means no button has it.
QPushButton* button(QWidget& dialog, const QString& text)
{
  for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
    if (candidate->text() == text)
      return candidate;
  }
  return nullptr;
}

// The defaults stand for "no box appeared": a test that expects silence only needs `shown` to be
// still false.
struct Shown_message {
  bool shown = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Reads and closes the message box that the next step may open.
void answer_message_box(Shown_message& message)
{
  // The timer fires from the event loop, which the message box runs itself while it is open; that
  // is how code queued before the click can act on a box that blocks the click. If no box opened,
  // the cast gives null and `message` keeps its defaults.
  QTimer::singleShot(0, [&message] {
    if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      message = {true, box->text(), box->windowTitle(), box->icon()};
      box->button(QMessageBox::Ok)->click();
    }
  });
}

const char* const positive = "Please enter a positive integer.";
const char* const in_range = "Please enter an integer between 3 and 10000000.";

}  // namespace

struct Entry {
  const char* name;
  const char* text;
  const char* message;  // null: the entry is accepted
  // Compared only for accepted entries; refused rows put 0 here.
  unsigned int value;
};

class CountEntry : public MainDialog, public testing::WithParamInterface<Entry> {};

TEST_P(CountEntry, IsAcceptedOrRefusedWithTheDialogKeptOpenAndTheTextSelected)
{
  const Entry& row = GetParam();
  // Declared outside run_modal because the timer in answer_message_box writes to it later.
  Shown_message message;
  run_modal(dlg, [&](QWidget& window) {
    when_modal_opens([&](QWidget& options) {
      EXPECT_EQ(options.windowTitle(), QStringLiteral("Options"));
      auto* edit = options.findChild<QLineEdit*>();
      EXPECT_EQ(edit->text(), QStringLiteral("20"));
      edit->setText(QString::fromUtf8(row.text));
      // Has to come before the click on OK, which does not return until a refusal's message box is
      // closed.
      answer_message_box(message);
      QTest::mouseClick(button(options, QStringLiteral("OK")), Qt::LeftButton);
      // An accepted entry has closed the dialog by now, so the checks below fit a refusal only.
      if (!row.message)
        return;

      EXPECT_TRUE(options.isVisible());
      EXPECT_EQ(options.focusWidget(), edit);
      // With the whole text selected, the next typing replaces it. The "Empty" row meets this with
      // two empty strings.
      EXPECT_EQ(edit->selectedText(), edit->text());
      // A refused dialog is still open, and the key press that opened it returns only when it
      // closes.
      QTest::mouseClick(button(options, QStringLiteral("Annuler")), Qt::LeftButton);
    });
    // The first paint has to be over, or it could later be taken for the repaint that an accepted
    // count causes.
    ASSERT_TRUE(wait_for([this] { return dlg.paints > 0; }));
    const std::size_t revision = dlg.diagram.revision();
    const int paints = dlg.paints;
    QTest::keyClick(&window, Qt::Key_O);

    EXPECT_EQ(dlg.diagram.revision(), revision);  // the new count waits for the next seeding
    if (!row.message)
      EXPECT_TRUE(wait_for([&] { return dlg.paints > paints; }));
  });

  EXPECT_EQ(message.shown, row.message != nullptr);
  if (row.message) {
    EXPECT_EQ(message.text, QString::fromUtf8(row.message));
    EXPECT_EQ(message.title, QStringLiteral("Generators"));  // the field refused
    // Compares pointers, not characters, so a row must name the constant `in_range` itself and not
    // repeat its wording. Only the range message carries the warning icon.
    EXPECT_EQ(message.icon, row.message == in_range ? QMessageBox::Warning : QMessageBox::NoIcon);
    EXPECT_EQ(dlg.generator_count, 20u);
  } else {
    EXPECT_EQ(dlg.generator_count, row.value);
  }
}

// The rows expect a leading number to be read, with blanks before it and letters after it ignored:
// "50abc" and "50e" both give 50. An exponent counts, so "25E4" is 25 × 10000 = 250000, while
// "2e7" is 20000000 and above the maximum. 99999999999 exceeds 32 bits and must be refused, not
// wrapped into the range. Text without digits gets the other message.
INSTANTIATE_TEST_SUITE_P(
    Options, CountEntry,
    testing::Values(Entry{"Letters", "abc", positive, 0},
                    Entry{"Empty", "", positive, 0},
                    Entry{"SignAlone", "-", positive, 0},
                    Entry{"BelowMinimum", "2", in_range, 0},
                    Entry{"AboveMaximum", "10000001", in_range, 0},
                    Entry{"Negative", "-1", in_range, 0},
                    Entry{"MoreDigitsThan32Bits", "99999999999", in_range, 0},
                    Entry{"Minimum", "3", nullptr, 3},
                    Entry{"Maximum", "10000000", nullptr, 10000000},
                    Entry{"LeadingBlank", " 50", nullptr, 50},
                    Entry{"TrailingLetters", "50abc", nullptr, 50},
                    Entry{"PowerOfTen", "1e6", nullptr, 1000000},
                    Entry{"CapitalPowerOfTen", "25E4", nullptr, 250000},
                    Entry{"PowerOfTenAboveMaximum", "2e7", in_range, 0},
                    Entry{"PowerOfTenBeyond32Bits", "1e99999999999", in_range, 0},
                    Entry{"ExponentWithoutDigits", "50e", nullptr, 50}),
    [](const testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

struct Cancel_row {
  const char* name;
  std::function<void(QWidget& options)> cancel;
};

class CancelOptions : public MainDialog, public testing::WithParamInterface<Cancel_row> {};

TEST_P(CancelOptions, ClosesWithoutCheckingAndKeepsTheCount)
{
  Shown_message message;
  run_modal(dlg, [&](QWidget& window) {
    when_modal_opens([&](QWidget& options) {
      // OK would refuse this text, so a cancel that checked the field would show itself by a
      // message box.
      options.findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
      answer_message_box(message);
      GetParam().cancel(options);
      EXPECT_TRUE(wait_for([&options] { return !options.isVisible(); }));
    });
    menu_item(window, QStringLiteral("Edit"), QStringLiteral("Options...\tO"))->trigger();
  });
  EXPECT_FALSE(message.shown);
  EXPECT_EQ(dlg.generator_count, 20u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelOptions,
    testing::Values(
        Cancel_row{"Annuler",
                   [](QWidget& options) {
                     QTest::mouseClick(button(options, QStringLiteral("Annuler")), Qt::LeftButton);
                   }},
        Cancel_row{"Escape", [](QWidget& options) { QTest::keyClick(&options, Qt::Key_Escape); }},
        Cancel_row{"CloseBox", [](QWidget& options) { options.close(); }}),
    [](const testing::TestParamInfo<Cancel_row>& info) { return std::string(info.param.name); });

TEST_F(MainDialog, NextSeedingUsesTheCountSetInOptions)
{
  run_modal(dlg, [this](QWidget& window) {
    when_modal_opens([](QWidget& options) {
      options.findChild<QLineEdit*>()->setText(QStringLiteral("35"));
      QTest::keyClick(&options, Qt::Key_Return);
    });
    QTest::keyClick(&window, Qt::Key_O);
    // Closing the dialog leaves the 20 generators in place; only the seeding by R below takes up
    // 35.
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 20u);
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_EQ(dlg.diagram.number_of_vertices(), 35u);
  });
}

TEST_F(MainDialog, SystemMenuItemOpensTheAboutBoxAndItsOkClosesIt)
{
  QStringList texts;
  bool closed = false;
  run_modal(dlg, [&](QWidget& window) {
    when_modal_opens([&](QWidget& about) {
      EXPECT_EQ(about.windowTitle(), QStringLiteral("About Plenko"));
      for (QLabel* label : about.findChildren<QLabel*>()) {
        // Labels with a pixmap are skipped, which leaves the text labels.
        if (label->pixmap().isNull()) {
          texts << label->text();
          // A label narrower than its size hint would cut its text off.
          EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
      }
      QTest::mouseClick(button(about, QStringLiteral("OK")), Qt::LeftButton);
      closed = !about.isVisible();
    });
    window.findChild<QMenu*>(QStringLiteral("system_menu"))->actions().back()->trigger();
    EXPECT_TRUE(window.isVisible());
  });
  EXPECT_TRUE(closed);
  // Asserted, not expected, because the lines below index into the list.
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0], QStringLiteral("Plenko Version 1.0"));
  EXPECT_FALSE(texts[1].isEmpty());
}

// A dialog used to make its owner's widgets native, and the frame made
// native last was stacked over the drawn area for good.
TEST_F(MainDialog, DrawingStaysOnScreenAfterADialogClosed)
{
  run_modal(dlg, [this](QWidget& window) {
    QWindow& surface = *client_surface(window);
    when_modal_opens([](QWidget& options) { QTest::keyClick(&options, Qt::Key_Escape); });
    QTest::keyClick(&window, Qt::Key_O);
    dlg.show_voronoi_edges = false;  // so that no edge passes for a generator
    const int paints = dlg.paints;
    dlg.InvalidateRect(nullptr, false);
    // `paints` was read before the invalidation, so this waits for a frame drawn without the
    // edges. The pause after it gives that frame time to reach the screen that is grabbed.
    ASSERT_TRUE(wait_for([&] { return dlg.paints > paints; }));
    QTest::qWait(50);
    expect_generators_drawn(dlg, grab_screen_over(surface));
  });
}
