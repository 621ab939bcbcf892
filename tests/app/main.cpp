#include "app/platform/application.h"

#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
  return RUN_ALL_TESTS();
}
