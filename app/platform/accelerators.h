#ifndef PLENKO_PLATFORM_ACCELERATORS_H
#define PLENKO_PLATFORM_ACCELERATORS_H

#include "app/platform/resources.h"
#include "app/platform/win_app.h"

// Turns a key aimed at `window` into the command of the table's matching
// entry and sends it to `window`; true when it did. Keys aimed at other
// windows are theirs.
bool TranslateAccelerator(CWnd* window, HACCEL table, MSG* message);

#endif
