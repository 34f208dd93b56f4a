// One editor per user session: a later start of the built editor hands its
// documents to the one running and ends; --new-instance starts another.
// Every editor here listens at a name of the test's own, never at a real
// editor's, and is ended by the test.
#include "core/platform/editor_server_name.h"
#include "support/tool_run.h"
#include "ui/instance/editor_handover.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace kwy;

namespace {

constexpr int StartMilliseconds = 30000;

class EditorInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("config"));
  }
  void TearDown() override {
    for (QProcess *editor : editors) {
      editor->kill();
      editor->waitForFinished();
      delete editor;
    }
  }

  QString ServerName() const { return dir.filePath("editor"); }

  // Whether an editor listens at the test's server name: a socket of the
  // user's, or on Windows, which keeps its pipes out of the file system, a
  // pipe of that name waiting for a client.
  bool Listening() const {
#ifdef Q_OS_WIN
    const QString pipe = QStringLiteral("\\\\.\\pipe\\") + ServerName();
    return WaitNamedPipeW(reinterpret_cast<LPCWSTR>(pipe.utf16()), 1) != 0;
#else
    return ServerSocketAt(ServerName()) == ServerSocket::Own;
#endif
  }

  // The environment of an editor of this test: its own server, settings
  // and display.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(EditorServerVariable), ServerName());
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
  }

  // Starts the built editor in the test's folder; the test ends it.
  QProcess &StartEditor(const QStringList &args) {
    auto *editor = new QProcess;
    editors << editor;
    editor->setProcessEnvironment(Environment());
    editor->setWorkingDirectory(dir.path());
    editor->start(qEnvironmentVariable("KWY_BIN_DIR") + QStringLiteral("/kwyedit"), args);
    EXPECT_TRUE(editor->waitForStarted(StartMilliseconds));
    return *editor;
  }

  // Runs this process's events until `done`, or the time is up.
  static bool RunUntil(const std::function<bool()> &done, int milliseconds = StartMilliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    return done();
  }

  QTemporaryDir dir;
  QList<QProcess *> editors;
};

} // namespace

TEST_F(EditorInstanceTest, ALaterStartHandsItsDocumentsOverMadeAbsoluteAndEnds) {
  // This test stands in for the running editor.
  EditorServer running;
  ASSERT_EQ(running.Listen(ServerName()), EditorServer::Listening::Started);
  std::vector<HandedDocuments> handed;
  QObject::connect(&running, &EditorServer::DocumentsHanded,
                   [&handed](const HandedDocuments &documents) { handed.push_back(documents); });

  QProcess &later = StartEditor({"a.kwy", "sub/b.kwy"});
  ASSERT_TRUE(RunUntil([&] { return later.state() == QProcess::NotRunning; }));
  EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].paths, QStringList({QDir::toNativeSeparators(dir.filePath("a.kwy")),
                                          QDir::toNativeSeparators(dir.filePath("sub/b.kwy"))}));

  // --new-instance hands nothing over: it is an editor of its own, running
  // on until it is ended.
  QProcess &own = StartEditor({"--new-instance", "c.kwy"});
  EXPECT_FALSE(
      RunUntil([&] { return own.state() == QProcess::NotRunning || handed.size() > 1; }, 2000));
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(EditorInstanceTest, TheFirstStartTakesTheDocumentsOfTheNext) {
  StartEditor({});
  ASSERT_TRUE(RunUntil([&] { return Listening(); })) << "the first editor does not listen";
  const ToolRun next = RunProgram(QStringLiteral("kwyedit"), {"b.kwy"},
                                  {.workingDirectory = dir.path(), .environment = Environment()});
  EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
  EXPECT_EQ(next.out, "");
  EXPECT_EQ(editors.first()->state(), QProcess::Running);
}
