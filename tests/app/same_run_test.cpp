/*
 * Runs one problem three ways and compares the logs as text. The test drives the window through
 * its menu and keys and turns the recorded steps into log lines; two helpers start the batch
 * program and a Python interpreter as child processes and read their standard output. All three
 * logs then pass through one filter that drops the timing column. The batch log is the reference
 * that the other two must equal, row for row. The constants and a picture written to a temporary
 * folder are shared by all three runs.
 */
#include "document/density_source.h"
#include "files/step_log.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"
#include "tests/files/test_pictures.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

// One description of a run (seed, count, domain, density, method, omega and
// tolerance) gives the same run in the batch mode, in Python and in the
// window: the same steps with the same measures to the last digit the log
// prints, whatever each front end's way of running it (at one go, or in
// stretches between the window's frames).

namespace {

struct Method_case {
  const char* name;  // as the batch mode and Python spell it
  const char* menu;  // the Algorithms menu's item
};

// The child processes get these as decimal text. QString::number keeps six significant digits, so
// 0.8 and 2e-3 arrive as the same doubles the window uses; a value with more digits would be
// rounded on the command line and start a different run.
const std::uint32_t seed = 11;
const unsigned int count = 1000;
const double height = 0.8, gamma_ = 2, omega = 1.5, tolerance = 2e-3;

// The log's lines without its header and its seconds, which no two runs share.
std::vector<std::string> without_seconds(const std::string& log)
{
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream columns(line);
    for (std::string field; std::getline(columns, field, ',');)
      fields.push_back(field);
    // Only rows of seven columns count, so other text on standard output is passed over along with
    // the header.
    if (fields.size() != 7 || fields[0] == "step")
      continue;
    // Column 5, counted from 0, holds the seconds: "3,1000,0.5,0.1,0.05,0.02,0.3" becomes
    // "3,1000,0.5,0.1,0.05,0.3".
    fields.erase(fields.begin() + 5);
    std::string kept;
    for (const std::string& field : fields)
      kept += (kept.empty() ? "" : ",") + field;
    lines.push_back(kept);
  }
  return lines;
}

std::string output_of(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  // Two minutes at most, in milliseconds. A failure here doesn't stop the test: whatever was
  // printed is still returned, and goes on to the comparison.
  EXPECT_TRUE(process.waitForFinished(120000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

std::string batch_log(const Method_case& m, const std::string& picture)
{
  QStringList arguments = {"--batch", "--seed", QString::number(seed), "--random",
                           QString::number(count), "--domain", "periodic", "--height",
                           QString::number(height), "--density", QString::fromStdString(picture),
                           "--gamma", QString::number(gamma_), "--method", m.name, "--until",
                           QString::number(tolerance), "--log", "-"};
  if (std::string(m.name) == "overrelaxed")  // the batch mode refuses an omega it would not use
    arguments << "--omega" << QString::number(omega);
  return output_of(QStringLiteral(PLENKO_EXECUTABLE), arguments);
}

std::string python_log(const Method_case& m, const std::string& picture)
{
  // Each arg() fills the lowest-numbered marker left, so the calls must keep the order %1 to %8.
  // The print formats have to match the log's digits, since rows are compared as strings, and the
  // seconds are printed only to make up the seven columns that without_seconds asks for.
  const QString script =
      QStringLiteral(
          "import plenko\n"
          "d = plenko.Diagram.random(%1, seed=%2, domain='periodic', height=%3, density=%4, "
          "gamma=%5)\n"
          "d.minimise(%6, method='%7'%8)\n"
          "h = d.history\n"
          "for i in range(len(h['step'])):\n"
          "    print('%d,%d,%.9g,%.6g,%.6g,%.6g,%.6g' % (h['step'][i], h['n'][i], h['energy'][i],"
          " h['largest_displacement'][i], h['mean_displacement'][i], h['seconds'][i],"
          " h['gradient'][i]))\n")
          .arg(count)
          .arg(seed)
          .arg(height)
          .arg(QStringLiteral("'%1'").arg(QString::fromStdString(picture)))
          .arg(gamma_)
          .arg(tolerance)
          .arg(m.name)
          .arg(QString(m.name) == "overrelaxed" ? QStringLiteral(", omega=%1").arg(omega)
                                                : QString());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Replaces any inherited PYTHONPATH in the child's environment alone.
  environment.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(PLENKO_PYTHON_PATH));
  return output_of(QStringLiteral(PLENKO_PYTHON), {"-c", script}, environment);
}

class SameRun : public MainDialog, public testing::WithParamInterface<Method_case> {};

}  // namespace

TEST_P(SameRun, TheWindowTheBatchModeAndPythonLogTheSameSteps)
{
  const Method_case m = GetParam();
  Temporary_folder folder;
  const std::string picture = folder.file("density.png");
  ASSERT_TRUE(write_grey_png(picture, 40, 30, [](unsigned int row, unsigned int column) {
    // The modulo keeps the grey within a byte: row 29, column 0 gives 261, which wraps to 5.
    return int((row * 9 + column * 5) % 256);
  }));

  std::string window_log = step_log_header();
  run_modal(dlg, [&](QWidget& window) {
    dlg.follow(dlg.document.set_domain({Domain::periodic, height}));
    dlg.follow(dlg.document.set_density(Density_source(picture, gamma_, true)));
    dlg.document.run.omega = omega;
    dlg.document.run.tolerance = tolerance;
    click_menu_item(window, QStringLiteral("Algorithms"), QString::fromUtf8(m.menu));
    // The generator is restarted just before R, so that seeding draws from the start of the
    // sequence, with domain and density already set.
    dlg.document.random = Random_source::started_from(seed);
    dlg.generator_count = count;
    QTest::keyClick(&window, Qt::Key_R);
    // A failed ASSERT leaves only this lambda; window_log then holds just its header and the
    // comparison below fails too.
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    QTest::keyClick(&window, Qt::Key_U);
    ASSERT_TRUE(dlg.busy());  // in stretches beside the window
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg.busy(); }, 120000));
    for (const Step_record& step : dlg.document.history.steps)
      window_log += step_log_line(step);
  });

  const std::vector<std::string> batch = without_seconds(batch_log(m, picture));
  // Without this, three empty logs would count as equal.
  ASSERT_GT(batch.size(), 3u);
  EXPECT_EQ(without_seconds(window_log), batch);
  EXPECT_EQ(without_seconds(python_log(m, picture)), batch);
}

INSTANTIATE_TEST_SUITE_P(EachMethod, SameRun,
                         testing::Values(Method_case{"lloyd", "Method: Lloyd"},
                                         Method_case{"overrelaxed",
                                                     "Method: over-relaxed Lloyd (ω in Options)"},
                                         Method_case{"quasi-newton", "Method: quasi-Newton"}),
                         [](const testing::TestParamInfo<Method_case>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "quasi-newton" becomes "quasi_newton".
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-')
                               c = '_';
                           return name;
                         });
