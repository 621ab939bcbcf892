#ifndef PLENKO_PLATFORM_PLACE_BESIDE_H
#define PLENKO_PLATFORM_PLACE_BESIDE_H

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `size` (its frame) goes beside `owner` (the owner's
// frame) on a screen with `room` to spare: right of it, else left of it,
// else over its right part below `clear_above`, the owner's menu bar and
// tool bars, so that the owner's commands stay in reach; always on the screen.
QPoint place_beside(const QSize& size, const QRect& owner, int clear_above, const QRect& room);
// Moves `window` there beside `owner`.
void place_beside(QWidget& window, const QWidget& owner);

#endif
