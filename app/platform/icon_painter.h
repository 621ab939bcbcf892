#ifndef PLENKO_PLATFORM_ICON_PAINTER_H
#define PLENKO_PLATFORM_ICON_PAINTER_H

#include "app/platform/resources.h"

#include <QIcon>
#include <QPixmap>

QPixmap icon_pixmap(HICON icon, int size);
// The icon at the sizes title bars, task bars and window lists ask for.
QIcon window_icon(HICON icon);

#endif
