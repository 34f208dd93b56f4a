// Start-up: the time from starting a process to its main window shown with
// the example document open (offscreen), against starting a process that
// shows a bare Qt window with a menu bar and a label, the least a program
// with texts on its window sets up. Both are this executable, started again with a
// child argument, so both load the same libraries; the child makes the
// program's windows exactly as the program's main does, on a settings store
// of its own that an earlier start has made (a first start writes it). A
// child reports on its output when its window is shown; that is where the
// time ends. Budget: 1.8 times the bare window.

#include "bench_figures.h"

#include "core/platform/settings_store.h"
#include "ui/dialogs/qt_prompter.h"
#include "ui/import/import_form.h"
#include "ui/shell/application.h"
#include "ui/shell/main_form.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace kwy;

namespace {

constexpr const char *ProgramChild = "--child=program";
constexpr const char *BareChild = "--child=bare";

constexpr char ShownLine[] = "shown\n";

// Once `done` holds and the window is on the screen, and after one more pass
// of the event loop so that what became visible is painted: reports it and
// quits.
void QuitWhen(QWidget &window, const std::function<bool()> &done) {
  auto *timer = new QTimer(&window);
  QObject::connect(timer, &QTimer::timeout, &window, [&window, done, timer] {
    if (window.windowHandle() && window.windowHandle()->isExposed() && done()) {
      timer->stop();
      QTimer::singleShot(0, qApp, [] {
        std::fputs(ShownLine, stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
  });
  timer->start(0);
}

int RunProgram(int argc, char **argv) {
  TApplication app(argc, argv);
  // The settings and history of the user stay untouched.
  SettingsStore::UseFolder(QString::fromLocal8Bit(argv[2]));
  QtPrompter prompter;
  app.SetPrompter(&prompter);
  TMainForm form(prompter);
  prompter.SetParent(&form);
  new TImportForm(form.Context());
  form.CreateEditorDialogs();
  form.SetStartupDocuments(
      {QDir::toNativeSeparators(QStringLiteral(KWY_EXAMPLE_DIR "/example.kwy"))});
  form.show();
  QuitWhen(form, [&form] { return !form.FileForms().isEmpty(); });
  return app.exec();
}

int RunBare(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  for (const char *title : {"File", "Edit", "Help"})
    window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  window.setCentralWidget(new QLabel(QStringLiteral("A bare window")));
  window.resize(640, 480);
  window.show();
  QuitWhen(window, [] { return true; });
  return app.exec();
}

QString SettingsFolder() {
  static QTemporaryDir folder;
  return folder.path();
}

// Starts this executable as a child: the time until it reports its window
// shown, or a negative time when it fails.
double StartChild(const char *child) {
  QProcess process;
  process.setProgram(QCoreApplication::applicationFilePath());
  process.setArguments({QString::fromLatin1(child), SettingsFolder()});
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  process.start();
  while (!process.canReadLine() && process.waitForReadyRead(60000)) {
  }
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  const bool shown = process.readLine() == ShownLine;
  process.waitForFinished(60000);
  return shown && process.exitCode() == 0 ? seconds : -1;
}

void Spawn(benchmark::State &state, const char *child) {
  for (auto _ : state) {
    const double seconds = StartChild(child);
    if (seconds < 0)
      state.SkipWithError("the child failed");
    state.SetIterationTime(std::max(seconds, 0.0));
  }
}

void ProgramStart(benchmark::State &state) { Spawn(state, ProgramChild); }
void BareWindowStart(benchmark::State &state) { Spawn(state, BareChild); }

BENCHMARK(ProgramStart)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BareWindowStart)->Unit(benchmark::kMillisecond)->UseManualTime();

constexpr double RatioLimit = 1.8;

} // namespace

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], ProgramChild) == 0)
    return RunProgram(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], BareChild) == 0)
    return RunBare(argc, argv);
  QCoreApplication app(argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  StartChild(ProgramChild); // the first start, which writes the settings
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const double program = t.Micros("ProgramStart/manual_time");
    const double bare = t.Micros("BareWindowStart/manual_time");
    if (program > 0 && bare > 0)
      figures.push_back(bench::AgainstFloor("start-up with the example, offscreen", program, bare,
                                            RatioLimit,
                                            "a bare Qt window with a menu bar and a label"));
    return figures;
  });
}
