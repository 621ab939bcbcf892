#ifndef PLENKO_PLATFORM_IDLE_UPDATE_H
#define PLENKO_PLATFORM_IDLE_UPDATE_H

#include <functional>

class QObject;

// Runs `update` ten times a second for as long as `context` lives, in the
// stead of a message loop's idle time, when a frame's bars and panes ask
// the update handlers how to show each command: soon enough for the eye,
// and whether the program's loop ever waits or not.
void update_when_idle(QObject& context, std::function<void()> update);

#endif
