/*
 * Builds a window's system menu as a Qt menu and sends whatever is chosen to the owner as a system
 * command. The standard items depend on the window's styles, and a dialog's own items follow them
 * through AppendMenu. The same menu opens from the button attach_to puts in the menu bar or, with
 * or without that button, from popup.
 */
#include "app/platform/system_menu.h"

#include "app/platform/dialog_window.h"
#include "app/platform/wnd.h"

#include <QMenuBar>
#include <QToolButton>

System_menu::System_menu(CWnd& owner, unsigned int window_style, QWidget* window)
    : owner(owner), window(*window), menu(window)
{
  menu.setObjectName(QStringLiteral("system_menu"));
  add_command(QStringLiteral("&Restore"), SC_RESTORE);
  add_command(QStringLiteral("&Move"), SC_MOVE);
  if (window_style & style::sizing_border)
    add_command(QStringLiteral("&Size"), SC_SIZE);
  if (window_style & style::minimize_box)
    add_command(QStringLiteral("Mi&nimize"), SC_MINIMIZE);
  if (window_style & style::maximize_box)
    add_command(QStringLiteral("Ma&ximize"), SC_MAXIMIZE);
  menu.addSeparator();
  // The part after the tab is only shown beside the item; it binds no key.
  add_command(QStringLiteral("&Close\tAlt+F4"), SC_CLOSE);
  // The window's state can change between openings, so the items are set afresh each time.
  QObject::connect(&menu, &QMenu::aboutToShow, [this] { update_items(); });
}

bool System_menu::AppendMenu(unsigned int flags, unsigned int id, const std::string& text)
{
  // For a separator the number and text are ignored.
  if (flags == MF_SEPARATOR)
    menu.addSeparator();
  else
    add_command(QString::fromStdString(text), id);
  return true;
}

void System_menu::add_command(const QString& text, unsigned int id)
{
  QAction* action = menu.addAction(text);
  // update_items recognises the standard items by this number, so an appended item that reuses one
  // would be switched on and off with them.
  action->setData(id);
  QObject::connect(action, &QAction::triggered,
                   [this, id] { Dialog_window::system_command(owner, id); });
}

// As on any desktop: Restore only for a minimised or maximised window, and
// no moving, sizing or maximising of a maximised one.
void System_menu::update_items()
{
  const bool maximized = window.isMaximized();
  // In a normal window Restore is off and the rest on; in a maximised one it is the reverse; in a
  // minimised one all are on.
  const bool restorable = maximized || window.isMinimized();
  for (QAction* action : menu.actions()) {
    switch (action->data().toUInt()) {
    case SC_RESTORE: action->setEnabled(restorable); break;
    case SC_MOVE:
    case SC_SIZE:
    case SC_MAXIMIZE: action->setEnabled(!maximized); break;
    // Close and the dialog's own items keep the state they have.
    default: break;
    }
  }
}

void System_menu::attach_to(QMenuBar& bar)
{
  button = new QToolButton(&bar);
  button->setObjectName(QStringLiteral("system_menu_button"));
  button->setAutoRaise(true);
  // Clicking the button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setPopupMode(QToolButton::InstantPopup);
  // The button only refers to the menu, which stays a member of this object.
  button->setMenu(&menu);
  button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  bar.setCornerWidget(button, Qt::TopLeftCorner);
}

void System_menu::set_icon(const QIcon& icon)
{
  // Without a button the icon is dropped, so attach_to has to come first.
  if (button)
    button->setIcon(icon);
}

void System_menu::popup()
{
  // Opens under the button's lower left corner or, without a button, at the top left of the
  // window's client area.
  const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height()))
                               : window.mapToGlobal(QPoint(0, 0));
  menu.popup(corner);
}
