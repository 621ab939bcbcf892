/*
 * Drives a dialog holding one number field through its OK button and checks how typed text is
 * taken or refused. Each row of the table is typed into the edit box. An accepted row ends the
 * dialog with its value in the bound member, while a refused one must raise a message box and
 * leave the dialog open until it is cancelled. Since that box blocks the click that opens it, its
 * answer is queued beforehand.
 */
#include "app/platform/data_exchange.h"
#include "app/platform/dialog.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A count between 3 and 10000000 in the edit box of template 134.
class Count_dialog : public CDialog {
public:
  Count_dialog() : CDialog(IDD_DIALOG_OPTIONS) {}

  unsigned int count = 20;

protected:
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Text(dx, IDC_EDIT_GENERATORS, count);
    // Must follow DDX_Text, as it checks the value just moved into count.
    DDV_MinMaxUInt(dx, count, 3, 10000000);
  }
};

QPushButton* button(QWidget& dialog, const QString& text)
{
  for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
    if (candidate->text() == text)
      return candidate;
  }
  return nullptr;
}

struct Shown_message {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Reads the message box that the next step opens, and closes it.
void answer_next_message_box(Shown_message& shown)
{
  // Runs from the event loop, once the caller's click has opened the box; `shown` is held by
  // reference and must outlive it.
  QTimer::singleShot(0, [&shown] {
    QMessageBox* box = nullptr;
    ASSERT_TRUE(wait_for([&box] {
      // The dialog under test is modal too, so the cast stays null until the message box is on
      // top.
      box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
      return box != nullptr;
    }));
    // Read before the click, which closes the box.
    shown = {box->text(), box->icon()};
    box->button(QMessageBox::Ok)->click();
  });
}

const char* const positive = "Please enter a positive integer.";
const char* const in_range = "Please enter an integer between 3 and 10000000.";

}  // namespace

struct Entry {
  const char* name;
  const char* text;
  const char* message;  // null: the entry is accepted
  unsigned int value;
};

class CountEntry : public testing::TestWithParam<Entry> {};

TEST_P(CountEntry, IsAcceptedOrRefusedWithTheDialogKeptOpenAndTheTextSelected)
{
  const Entry& row = GetParam();
  Count_dialog dialog;
  Shown_message shown;
  const int result = run_modal(dialog, [&](QWidget& window) {
    auto* edit = window.findChild<QLineEdit*>();
    EXPECT_EQ(edit->text(), QStringLiteral("20"));
    edit->setText(QString::fromUtf8(row.text));
    if (row.message)
      answer_next_message_box(shown);
    QTest::mouseClick(button(window, QStringLiteral("OK")), Qt::LeftButton);
    // OK has already closed the dialog here, so nothing is left to cancel.
    if (!row.message)
      return;

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), edit->text());
    QTest::mouseClick(button(window, QStringLiteral("Annuler")), Qt::LeftButton);
  });

  if (row.message) {
    EXPECT_EQ(shown.text, QString::fromUtf8(row.message));
    // Compares addresses, not text: rows must use the `in_range` constant itself, not an equal
    // literal.
    EXPECT_EQ(shown.icon, row.message == in_range ? QMessageBox::Warning : QMessageBox::NoIcon);
    EXPECT_EQ(result, IDCANCEL);
  } else {
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.count, row.value);
  }
}

// Leading blanks and trailing letters are tolerated, so "50abc" gives 50. The names become test
// names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Entries, CountEntry,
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
                    Entry{"TrailingLetters", "50abc", nullptr, 50}),
    [](const testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });
