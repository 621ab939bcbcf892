/*
 * Checks that the menus can be worked from the keyboard, first in the resource data and then in
 * the running dialog. The data tests read the menu templates and accelerator table without a
 * window: mnemonics must not clash, and the keys named must belong to commands in the table. The
 * dialog tests run inside run_modal's callback, reading the live items' texts or sending keys and
 * waiting for the popup they should open.
 */
#include "app/platform/resources.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>

#include <map>

namespace {

// The letter after a single '&', lower case; 0 for none.
QChar mnemonic(const QString& text)
{
  // Stops one short of the end, so an & that closes the text names no letter and the character
  // after k can be read.
  for (qsizetype k = 0; k + 1 < text.size(); ++k) {
    if (text[k] == QLatin1Char('&'))
      return text[k + 1] == QLatin1Char('&') ? (++k, QChar()) : text[k + 1].toLower();
  }
  return QChar();
}

// Every name of `texts` has a mnemonic of its own.
void expect_mnemonics_unique(const QString& where, const QStringList& texts)
{
  // Maps each letter to the first text that used it, so that a clash can name both.
  std::map<QChar, QString> taken;
  for (const QString& text : texts) {
    const QChar letter = mnemonic(text);
    EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": no mnemonic in " << text.toStdString();
    // A text without a mnemonic is reported once and kept out of the map, where a second such text
    // would count as a clash.
    if (letter.isNull())
      continue;
    // emplace leaves an existing entry alone: fresh is then false and found is the earlier text.
    // The letters are in lower case, so &S and &s clash.
    const auto [found, fresh] = taken.emplace(letter, text);
    EXPECT_TRUE(fresh) << where.toStdString() << ": " << text.toStdString() << " and "
                       << found->second.toStdString() << " share " << QString(letter).toStdString();
  }
}

QMenuBar& menu_bar(QWidget& window)
{
  // Only for a window that has a menu bar.
  return *window.findChild<QMenuBar*>();
}

// Opens and closes each popup, so that every update handler has set its
// items' texts, as a user sees them.
void open_every_popup(QWidget& window)
{
  for (QAction* popup : menu_bar(window).actions()) {
    // popup() returns without waiting for a choice, unlike exec(), so the menu can be hidden
    // straight away.
    popup->menu()->popup(QPoint());
    popup->menu()->hide();
  }
}

}  // namespace

TEST(MenuData, TitlesAndItemsHaveMnemonicsUniqueWithinTheirMenu)
{
  for (const Menu_template& menu : module_resources().menus) {
    // The titles on the bar are one group and the items of each popup another, so the same letter
    // may serve in two popups.
    QStringList titles;
    for (const Popup_template& popup : menu.popups) {
      titles << QString::fromStdString(popup.text);
      QStringList items;
      for (const Menu_item_template& item : popup.items) {
        // Entries with command 0 are left out, as they need no mnemonic here. Only the name before
        // the tab counts; without a tab, find gives npos and substr keeps the whole text.
        if (item.command != 0)
          items << QString::fromStdString(item.text.substr(0, item.text.find('\t')));
      }
      expect_mnemonics_unique(QString::fromStdString(popup.text), items);
    }
    expect_mnemonics_unique(QStringLiteral("menu bar"), titles);
  }
}

// The key an item names is the one its accelerator entry matches, so a key
// shown is a key that works.
TEST(MenuData, KeysNamedInItemsAreThoseOfTheAcceleratorTable)
{
  const Menu_template& menu = *FindMenu(IDR_MENU);
  const HACCEL keys = LoadAccelerators(menu.keys);
  ASSERT_NE(keys, nullptr);
  for (const Popup_template& popup : menu.popups) {
    for (const Menu_item_template& item : popup.items) {
      const std::size_t tab = item.text.find('\t');
      // No tab means that the item names no key, so there is nothing to check.
      if (tab == std::string::npos)
        continue;
      const QString named = QString::fromStdString(item.text.substr(tab + 1));
      bool in_table = false;
      // An entry counts when it carries the item's command.
      for (const Accelerator_entry& entry : keys->entries)
        in_table = in_table || entry.command == item.command;
      EXPECT_TRUE(in_table) << item.text;
      // The key is parsed and written out again, and must come back unchanged: "ctrl+l" would
      // return as "Ctrl+L" and fail. PortableText keeps the spelling the same on every platform.
      EXPECT_EQ(QKeySequence::fromString(named, QKeySequence::PortableText)
                    .toString(QKeySequence::PortableText),
                named)
          << item.text;
    }
  }
}

TEST_F(MainDialog, EveryShortcutShownIsWrittenAsQtWritesIt)
{
  // Counted so that the test can't pass by finding no keys at all; the check after the dialog asks
  // for at least ten.
  int keys_shown = 0;
  run_modal(dlg, [&keys_shown](QWidget& window) {
    // Must come before the texts are read, since the update handlers set them as a popup opens.
    open_every_popup(window);
    for (QAction* popup : menu_bar(window).actions()) {
      for (QAction* item : popup->menu()->actions()) {
        const qsizetype tab = item->text().indexOf(QLatin1Char('\t'));
        if (tab < 0)
          continue;
        ++keys_shown;
        const QString key = item->text().mid(tab + 1);
        EXPECT_EQ(QKeySequence::fromString(key, QKeySequence::PortableText)
                      .toString(QKeySequence::PortableText),
                  key)
            << item->text().toStdString();
      }
    }
    const QAction* repeat =
        menu_item(window, QStringLiteral("Algorithms"), QStringLiteral("Lloyd (repeat)\tCtrl+L"));
    EXPECT_NE(repeat, nullptr);
  });
  EXPECT_GE(keys_shown, 10);
}

// One key press and the title of the popup it should open.
struct Menu_key {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* opens;
  bool in_drawn_area;  // the key goes to the drawn client area, which a click gives it
};

class MenuFromKeyboard : public MainDialog, public testing::WithParamInterface<Menu_key> {};

TEST_P(MenuFromKeyboard, OpensItsPopup)
{
  const Menu_key& row = GetParam();
  run_modal(dlg, [&row](QWidget& window) {
    // Alt and F10 act on the active window, so the key is sent only once this one is active.
    window.activateWindow();
    ASSERT_TRUE(wait_for([&window] { return QApplication::activeWindow() == &window; }));
    QMenu* expected = menu_popup(window, QString::fromUtf8(row.opens));
    // The drawn area is a window of its own within the dialog and gets its keys directly, so
    // opening a menu from there is tested as a separate path.
    if (row.in_drawn_area)
      QTest::keyClick(client_surface(window), row.key, row.modifiers);
    else
      QTest::keyClick(&window, row.key, row.modifiers);
    EXPECT_TRUE(wait_for([expected] { return QApplication::activePopupWidget() == expected; }));
    // Closes the popup, which would otherwise keep taking the input.
    QTest::keyClick(expected, Qt::Key_Escape);
  });
  EXPECT_TRUE(dlg.commands.empty());  // opening a menu runs none of its items
}

// F10 opens the first menu, File, from either place, while Alt with a letter opens the menu with
// that mnemonic.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuFromKeyboard,
    testing::Values(Menu_key{"AltF", Qt::Key_F, Qt::AltModifier, "File", false},
                    Menu_key{"AltA", Qt::Key_A, Qt::AltModifier, "Algorithms", false},
                    Menu_key{"F10", Qt::Key_F10, Qt::NoModifier, "File", false},
                    Menu_key{"AltVInTheDrawnArea", Qt::Key_V, Qt::AltModifier, "View", true},
                    Menu_key{"F10InTheDrawnArea", Qt::Key_F10, Qt::NoModifier, "File", true}),
    [](const testing::TestParamInfo<Menu_key>& info) { return std::string(info.param.name); });

// Within an open menu, an item's mnemonic chooses it.
TEST_F(MainDialog, MnemonicInAnOpenMenuRunsItsItem)
{
  run_modal(dlg, [this](QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(wait_for([&window] { return QApplication::activeWindow() == &window; }));
    QMenu* view = menu_popup(window, QStringLiteral("View"));
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    // D is also a shortcut of the main window for the same flag. Waiting for the popup and sending
    // the key to it makes sure that the mnemonic is what gets tested.
    ASSERT_TRUE(wait_for([view] { return QApplication::activePopupWidget() == view; }));
    QTest::keyClick(view, Qt::Key_D);
    // Choosing an item closes the menu, so a menu still open means that D was not taken as a
    // mnemonic.
    EXPECT_TRUE(wait_for([view] { return !view->isVisible(); }));
    EXPECT_TRUE(dlg.show_delaunay_edges);
  });
}
