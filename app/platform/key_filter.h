#ifndef PLENKO_PLATFORM_KEY_FILTER_H
#define PLENKO_PLATFORM_KEY_FILTER_H

#include <QObject>

// Offers every key pressed in a dialog to the application's
// ProcessMessageFilter before the dialog sees it. Keys in an open menu, the
// menu bar, a message box or any window that is not a dialog are theirs alone.
class Key_filter : public QObject {
protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;
};

#endif
