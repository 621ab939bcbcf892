#include "resources/resource.h"
#include "tests/app/address_space_cap.h"
#include "tests/app/shell_fixture.h"
#include "tests/diagram/small_diagrams.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The real program on a few generators, its address space capped as
// `prlimit --as` would. Mesa's rasteriser starts a thread a core, each
// reserving a heap of its own: as many as a large machine's, whatever this
// one has, so that the cap leaves Mesa too little to start on any machine.
void start_capped(QProcess& plenko, rlim_t bytes, const std::string& points)
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LP_NUM_THREADS"), QStringLiteral("32"));
  plenko.setProcessEnvironment(environment);
  plenko.setChildProcessModifier([bytes] {
    const rlimit cap{bytes, bytes};
    setrlimit(RLIMIT_AS, &cap);
  });
  plenko.start(QStringLiteral(PLENKO_EXECUTABLE), {QString::fromStdString(points)});
}

}  // namespace

// Under a gigabyte and a half Mesa cannot start its threads or its first
// shaders: it crashed there, or hung.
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

// A paint of 200,000 generators under a cap that leaves no room for new
// threads, nor for what the heap does not already hold: the centroids'
// pass runs on the threads there are, the paint draws or says that memory
// ran out, the diagram stays whole and the next step works. It used to
// abort.
TEST_F(MainDialog, APaintUnderACapKeepsTheDiagramAndTheNextStepWorks)
{
  run_modal(dlg, [this](QWidget& window) {
    dlg.generator_count = 200000;
    QTest::keyClick(&window, Qt::Key_G);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const std::size_t seeded = dlg.diagram.number_of_vertices();
    QString message;
    answer_next_message_box(message);
    {
      const Address_space_cap cap(1 << 20);
      // the readout's energy needs the centroids of all the cells again
      dlg.document.insert({0.5, 0.5});
      dlg.RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
    }
    QTest::qWait(200);
    EXPECT_TRUE(message.isEmpty() || message.startsWith(QStringLiteral("Not enough memory")))
        << message.toStdString();
    EXPECT_EQ(dlg.diagram.number_of_vertices(), seeded + 1);
    EXPECT_TRUE(dlg.diagram.is_valid());
    QTest::keyClick(&window, Qt::Key_L);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(dlg.diagram.lloyd_iterations(), 1u);
    ASSERT_FALSE(dlg.document.history.steps.empty());
    EXPECT_EQ(dlg.document.history.steps.back().n, dlg.diagram.number_of_vertices());
  });
}
