#include "app/platform/application.h"

#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The windowing system is opened once for the whole run, as the program
// does, except when the tests are only being listed, which needs no display.
// Settings go to a folder of the run's own, for the windows and the
// programs they start alike: a user's settings change no test, and no test
// changes them.
int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests))
    return RUN_ALL_TESTS();
  const Temporary_folder settings;
  setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
  Application application(argc, argv);
  const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
  // Mesa unloads its driver when the display closes, and the leak check at
  // exit could no longer tell whose its leaks are; here it still can.
  __lsan_do_leak_check();
#endif
  return result;
}
