#ifndef PLENKO_PLATFORM_GL_START_CHECK_H
#define PLENKO_PLATFORM_GL_START_CHECK_H

#include <functional>

// A software OpenGL (Mesa's) starts its threads as a context is made and
// compiles its first shaders at the first draw. Short of memory it then
// crashes, hangs or throws through its own code, and nothing it drew
// afterwards could be trusted. So `start`, which makes a context and binds it, runs
// here, and the context it leaves current draws once; if either fails,
// the program says so on standard error and ends with status 1 instead of
// crashing at its first frame. A desktop that simply has no OpenGL is no
// failure: `start` then binds nothing.
void start_drawing_or_exit(const std::function<void()>& start);

#endif
