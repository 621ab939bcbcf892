#include <gtest/gtest.h>

#include <QProcess>

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace {

// The real program on a few generators, its address space capped as
// `prlimit --as` would.
void start_capped(QProcess& plenko, rlim_t bytes, const std::string& points)
{
  plenko.setChildProcessModifier([bytes] {
    const rlimit cap{bytes, bytes};
    setrlimit(RLIMIT_AS, &cap);
  });
  plenko.start(QStringLiteral(PLENKO_EXECUTABLE), {QString::fromStdString(points)});
}

}  // namespace

// Under a gigabyte Mesa cannot start its threads or its first shaders.
TEST(MemoryCap, ProgramThatCannotStartOpenGLSaysSoAndFails)
{
  const std::string points = testing::TempDir() + "three_points.csv";
  std::ofstream(points) << "0.1,0.2\n0.5,0.5\n0.7,0.3\n";
  for (const rlim_t megabytes : {600, 1000, 1500}) {
    SCOPED_TRACE(megabytes);
    QProcess plenko;
    start_capped(plenko, megabytes << 20, points);
    ASSERT_TRUE(plenko.waitForFinished(60000));
    EXPECT_EQ(plenko.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(plenko.exitCode(), 1);
    const QString error = QString::fromUtf8(plenko.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("OpenGL cannot start"))) << error.toStdString();
  }
}
