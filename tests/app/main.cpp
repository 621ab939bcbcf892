#include "app/platform/application.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The windowing system is opened once for the whole run, as the program
// does, except when the tests are only being listed, which needs no display.
int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests))
    return RUN_ALL_TESTS();
  Application application(argc, argv);
  const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
  // Mesa unloads its driver when the display closes, and the leak check at
  // exit could no longer tell whose its leaks are; here it still can.
  __lsan_do_leak_check();
#endif
  return result;
}
