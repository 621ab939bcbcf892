#include "app/platform/application.h"

#include "app/platform/win_app.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Held_message {
  QtMsgType type;
  std::string category;
  QString text;
};

std::vector<Held_message> held;
std::string program;
std::string invoked;  // the program's path as it was started, for the way to start it again

std::string program_name(const std::string& path)
{
  return path.substr(path.find_last_of('/') + 1);
}

void report_no_display()
{
  const char* display = std::getenv("DISPLAY");
  const std::string why = display && *display
                              ? std::string("cannot connect to display \"") + display + "\""
                              : std::string("DISPLAY is not set");
  std::fprintf(stderr, "%s: no display to open a window on: %s (without a desktop, run it as: xvfb-run -a %s)\n",
               program.c_str(), why.c_str(), invoked.c_str());
}

// Qt reports a missing display in several warnings and then a fatal message;
// they are held until the display is known to be there.
void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
  if (type == QtFatalMsg) {
    report_no_display();
    std::_Exit(EXIT_FAILURE);
  }
  held.push_back({type, context.category ? context.category : "default", text});
}

void replay_held_messages()
{
  for (const Held_message& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
}

}  // namespace

Application::Application(int& argc, char** argv)
{
  invoked = argc > 0 && argv[0] ? argv[0] : "program";
  program = program_name(invoked);
  const QtMessageHandler previous = qInstallMessageHandler(hold_message);
  // A dialog's native window would otherwise make its owner's widgets native
  // too, and a frame made native late covers the drawn area it holds.
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  replay_held_messages();
  // The settings are the program's own: ~/.config/Plenko/Plenko.conf.
  if (CWinApp* the_app = AfxGetApp()) {
    QApplication::setOrganizationName(QString::fromUtf8(the_app->name));
    QApplication::setApplicationName(QString::fromUtf8(the_app->name));
  }
  app->installEventFilter(&keys);
}

Application::~Application()
{
  app->removeEventFilter(&keys);
}

int AfxWinMain(int argc, char** argv)
{
  Application application(argc, argv);
  return AfxGetApp()->InitInstance() ? QApplication::exec() : EXIT_SUCCESS;
}
