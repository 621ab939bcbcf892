/*
 * Starts the built program without a usable display and checks that it exits normally with a
 * nonzero code, one line on standard error and nothing on standard output.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

struct No_display {
  const char* name;
  const char* display;  // null: not set
};

class WithoutDisplay : public testing::TestWithParam<No_display> {};

TEST_P(WithoutDisplay, ProgramSaysSoInOneLineAndFails)
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Either variable could let Qt start without an X display, which would make the DISPLAY setting
  // under test meaningless.
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (GetParam().display)
    environment.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(GetParam().display));
  else
    environment.remove(QStringLiteral("DISPLAY"));

  QProcess plenko;
  plenko.setProcessEnvironment(environment);
  plenko.start(QStringLiteral(PLENKO_EXECUTABLE), {});
  // Must hold before the exit status and output are read, as they are complete only once the
  // process has ended.
  ASSERT_TRUE(plenko.waitForFinished(60000));

  EXPECT_EQ(plenko.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(plenko.exitCode(), 0);
  const QString error = QString::fromUtf8(plenko.readAllStandardError());
  EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("display"))) << error.toStdString();
  // the way to run it names the program as it was started, not as it is called
  EXPECT_TRUE(error.contains(QStringLiteral("xvfb-run -a " PLENKO_EXECUTABLE ")"))) << error.toStdString();
  EXPECT_TRUE(plenko.readAllStandardOutput().isEmpty());
}

// Each name becomes the suffix of its test, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutDisplay,
    testing::Values(No_display{"Unset", nullptr}, No_display{"Unreachable", ":4095"}),
    [](const testing::TestParamInfo<No_display>& info) { return std::string(info.param.name); });
