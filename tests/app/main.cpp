#include "app/platform/application.h"

#include <gtest/gtest.h>

// The windowing system is opened once for the whole run, as the program
// does, except when the tests are only being listed, which needs no display.
int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests))
    return RUN_ALL_TESTS();
  Application application(argc, argv);
  return RUN_ALL_TESTS();
}
