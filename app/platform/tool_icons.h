#ifndef PLENKO_PLATFORM_TOOL_ICONS_H
#define PLENKO_PLATFORM_TOOL_ICONS_H

#include "app/platform/resource_types.h"

#include <QIcon>

// A tool button's picture, drawn for the sizes tool bars ask for: the
// diagram's own marks (dots, cells, rings) for what shows and seeds them,
// a player's marks for what runs and stops.
QIcon tool_icon(Tool_icon icon);

#endif
