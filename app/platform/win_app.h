#ifndef PLENKO_PLATFORM_WIN_APP_H
#define PLENKO_PLATFORM_WIN_APP_H

#include <exception>

class CWnd;

// A key press on its way to a window, before the window sees it.
struct MSG {
  CWnd* window;
  unsigned int key;        // virtual key: for a letter, the upper-case letter; 0 for keys no table holds
  unsigned int modifiers;  // key_modifier bits of Shift, Ctrl and Alt
};

// The code of keys that arrive while a dialog runs its modal loop.
constexpr int MSGF_DIALOGBOX = 0;

// The one application object of a program. AfxWinMain opens the windowing
// system and runs InitInstance; when that returns false the program ends,
// otherwise the application's message loop runs until the last window closes.
class CWinApp {
public:
  explicit CWinApp(const char* name);
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  virtual bool InitInstance();
  // True when the key is handled and goes no further.
  virtual bool ProcessMessageFilter(int code, MSG* message);
  // What a handler threw, once the handler is left: shown in a message box.
  virtual void ProcessWndProcException(std::exception_ptr failure);

  const char* const name;
  CWnd* main_window = nullptr;
};

CWinApp* AfxGetApp();
int AfxWinMain(int argc, char** argv);

#endif
