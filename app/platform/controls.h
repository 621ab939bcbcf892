#ifndef PLENKO_PLATFORM_CONTROLS_H
#define PLENKO_PLATFORM_CONTROLS_H

#include "app/platform/dialog_units.h"
#include "app/platform/resource_types.h"

#include <QWidget>

#include <functional>

// A control of a dialog template, placed on `panel`. A push button sends its
// number as a command through `command` when clicked, an edit box when the
// user leaves it or presses Enter after a change, a drop-down list when the
// user picks an item.
QWidget* build_control(const Control_template& control, const Dialog_units& units, QWidget* panel,
                       const std::function<void(unsigned int)>& command);

#endif
