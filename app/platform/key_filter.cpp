#include "app/platform/key_filter.h"

#include "app/platform/dialog.h"
#include "app/platform/dialog_window.h"
#include "app/platform/resource_types.h"
#include "app/platform/virtual_keys.h"
#include "app/platform/win_app.h"

#include <QKeyEvent>
#include <QMenuBar>

namespace {

Dialog_window* dialog_aimed_at(QObject* receiver)
{
  auto* widget = dynamic_cast<QWidget*>(receiver);
  if (!widget || dynamic_cast<QMenuBar*>(widget))
    return nullptr;
  return dynamic_cast<Dialog_window*>(widget->window());
}

// A menu closed with Escape leaves its menu bar holding the keyboard, and
// the bar would take the next Escape for itself. Escape there gives the
// keyboard back to the dialog and reaches it as Cancel, so that it stops
// work whatever held the keyboard before.
bool escape_on_menu_bar(QObject* receiver, const QKeyEvent& key)
{
  auto* bar = dynamic_cast<QMenuBar*>(receiver);
  auto* dialog = bar ? dynamic_cast<Dialog_window*>(bar->window()) : nullptr;
  if (!dialog || key.key() != Qt::Key_Escape)
    return false;
  dialog->setFocus(Qt::OtherFocusReason);
  dialog->owner().SendCommand(IDCANCEL);
  return true;
}

}  // namespace

// The receiver is looked at first: events for objects other than widgets,
// such as the worker's notices, which another thread made, are let through
// unread.
bool Key_filter::eventFilter(QObject* receiver, QEvent* event)
{
  if (!receiver->isWidgetType() || event->type() != QEvent::KeyPress)
    return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (escape_on_menu_bar(receiver, *key))
    return true;
  Dialog_window* dialog = dialog_aimed_at(receiver);
  CWinApp* app = AfxGetApp();
  if (!dialog || !app)
    return false;
  MSG message{&dialog->owner(), virtual_key(key->key()), key_modifiers(key->modifiers())};
  return app->ProcessMessageFilter(MSGF_DIALOGBOX, &message);
}
