#include "core/platform/editor_server_name.h"
#include "ui/instance/editor_handover.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace kwy;

namespace {

class EditorHandoverTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // A server name of the test's own, never that of a real editor.
  QString Name() const {
#ifdef Q_OS_WIN
    return QStringLiteral("kwyedit-test-") + QFileInfo(dir.path()).fileName();
#else
    return dir.filePath(QStringLiteral("editor"));
#endif
  }

  // Hands `documents` over from another thread, as a later start would,
  // while this one runs the server's events.
  bool HandOver(const HandedDocuments &documents) {
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread start([&] {
      taken = HandToRunningEditor(Name(), documents);
      done = true;
    });
    while (!done)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    start.join();
    QCoreApplication::processEvents();
    return taken;
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(EditorHandoverTest, ALaterStartHandsItsDocumentsToTheRunningEditor) {
  EditorServer server;
  ASSERT_EQ(server.Listen(Name()), EditorServer::Listening::Started);
  std::vector<HandedDocuments> handed;
  QObject::connect(&server, &EditorServer::DocumentsHanded,
                   [&handed](const HandedDocuments &documents) { handed.push_back(documents); });

  const HandedDocuments first{{"/data/a.kwy", "/data/b c.kwy"}, {}};
  const HandedDocuments second{{QStringLiteral("/data/Gro\u00df.kwy")}, {"lat\\xe9n.kwy"}};
  EXPECT_TRUE(HandOver(first));
  EXPECT_TRUE(HandOver(second));
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0].paths, first.paths);
  EXPECT_TRUE(handed[0].refusedNames.isEmpty());
  EXPECT_EQ(handed[1].paths, second.paths);
  EXPECT_EQ(handed[1].refusedNames, second.refusedNames);

#ifndef Q_OS_WIN
  // Only its user may reach it.
  EXPECT_EQ(QFileInfo(Name()).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
            QFileDevice::Permissions());
#endif
  // A second server for the same session finds the name taken.
  EditorServer another;
  EXPECT_EQ(another.Listen(Name()), EditorServer::Listening::Taken);
}

TEST_F(EditorHandoverTest, WithoutARunningEditorNothingIsHanded) {
  EXPECT_FALSE(HandToRunningEditor(Name(), {{"/data/a.kwy"}, {}}));
  {
    EditorServer server;
    ASSERT_EQ(server.Listen(Name()), EditorServer::Listening::Started);
  }
  // The server that went took its name along.
  EXPECT_FALSE(HandToRunningEditor(Name(), {{"/data/a.kwy"}, {}}));
}

#ifndef Q_OS_WIN

TEST_F(EditorHandoverTest, ACrashedEditorsSocketIsTakenOverAndNoOneElsesIsTrusted) {
  // A socket left by an editor that crashed: bound, never listened at.
  const QByteArray path = QFile::encodeName(Name());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(std::size_t(path.size()), sizeof(address.sun_path));
  std::copy(path.begin(), path.end(), address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(Name()));
  EXPECT_EQ(ServerSocketAt(Name()), ServerSocket::Own);
  EXPECT_FALSE(HandToRunningEditor(Name(), {{"/data/a.kwy"}, {}}));

  EditorServer server;
  EXPECT_EQ(server.Listen(Name()), EditorServer::Listening::Started);
  bool handed = false;
  QObject::connect(&server, &EditorServer::DocumentsHanded, [&handed] { handed = true; });
  EXPECT_TRUE(HandOver({{"/data/a.kwy"}, {}}));
  EXPECT_TRUE(handed);

  // What is not a socket of the user's is never spoken to, nor replaced.
  const QString plain = dir.filePath("plain");
  EXPECT_EQ(ServerSocketAt(plain), ServerSocket::None);
  ASSERT_TRUE(QFile(plain).open(QIODevice::WriteOnly));
  EXPECT_EQ(ServerSocketAt(plain), ServerSocket::Foreign);
  EXPECT_FALSE(HandToRunningEditor(plain, {{"/data/a.kwy"}, {}}));
  EditorServer refused;
  EXPECT_EQ(refused.Listen(plain), EditorServer::Listening::Failed);
  EXPECT_TRUE(QFileInfo(plain).isFile());
}

#endif

TEST(EditorServerName, IsTheTestsWhereTheVariableNamesOne) {
  const QByteArray before = qgetenv(EditorServerVariable);
  qputenv(EditorServerVariable, "/tmp/kwy-test-server");
  EXPECT_EQ(EditorServerName(), "/tmp/kwy-test-server");
  qunsetenv(EditorServerVariable);
  const QString name = EditorServerName();
  EXPECT_NE(name, "/tmp/kwy-test-server");
  EXPECT_TRUE(name.contains("kwyedit")) << name.toStdString();
  if (!before.isNull())
    qputenv(EditorServerVariable, before);
}
