#include "ui/instance/editor_handover.h"

#include "core/platform/editor_server_name.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QLocalServer>
#include <QLocalSocket>

#include <optional>

namespace kwy {

namespace {

// A message is its length (u32) and then, in a QDataStream of Qt 6.0:
// the magic number, the version, the paths and the refused names. The
// server answers one byte once it has taken the documents.
constexpr quint32 Magic = 0x4B574848; // "KWHH"
constexpr quint8 Version = 1;
constexpr char Taken = 1;
// Far more than any command line: a longer message is not one of ours.
constexpr quint32 MaxMessageBytes = 1 << 20;
// How long a start waits to reach the running editor, and for its answer
// (it answers from its event loop, which a long command may hold up).
constexpr int ConnectMilliseconds = 2000;
constexpr int AnswerMilliseconds = 10000;

QByteArray Message(const HandedDocuments &documents) {
  QByteArray body;
  QDataStream out(&body, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << Magic << Version << documents.paths << documents.refusedNames;
  QByteArray message;
  QDataStream framed(&message, QIODevice::WriteOnly);
  framed.setVersion(QDataStream::Qt_6_0);
  framed << quint32(body.size());
  return message + body;
}

// The documents of a whole message's body; nothing for anything else.
std::optional<HandedDocuments> Documents(const QByteArray &body) {
  QDataStream in(body);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0;
  quint8 version = 0;
  HandedDocuments documents;
  in >> magic >> version;
  if (magic != Magic || version != Version)
    return std::nullopt;
  in >> documents.paths >> documents.refusedNames;
  if (in.status() != QDataStream::Ok || !in.atEnd())
    return std::nullopt;
  return documents;
}

} // namespace

bool HandToRunningEditor(const QString &serverName, const HandedDocuments &documents) {
  if (ServerSocketAt(serverName) == ServerSocket::Foreign)
    return false;
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(ConnectMilliseconds))
    return false;
  socket.write(Message(documents));
  if (!socket.waitForBytesWritten(ConnectMilliseconds))
    return false;
  while (socket.bytesAvailable() == 0)
    if (!socket.waitForReadyRead(AnswerMilliseconds))
      return false;
  char answer = 0;
  return socket.getChar(&answer) && answer == Taken;
}

EditorServer::EditorServer(QObject *parent) : QObject(parent) {}

EditorServer::~EditorServer() = default;

EditorServer::Listening EditorServer::Listen(const QString &serverName) {
  // An editor of the user's that answers there started meanwhile. (Qt puts
  // a server's socket in place by a rename, which would take the name from
  // it, so it is asked first.)
  QLocalSocket probe;
  probe.connectToServer(serverName);
  if (probe.waitForConnected(ConnectMilliseconds))
    return Listening::Taken;
  // What no one answers at is a crashed editor's socket, if it is the
  // user's; anyone else's is left alone.
  switch (ServerSocketAt(serverName)) {
  case ServerSocket::None: break;
  case ServerSocket::Own:
    if (!QLocalServer::removeServer(serverName))
      return Listening::Failed;
    break;
  case ServerSocket::Foreign: return Listening::Failed;
  }
  delete server_;
  server_ = new QLocalServer(this);
  // Only the user's own processes may hand it documents.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &EditorServer::Accept);
  return server_->listen(serverName) ? Listening::Started : Listening::Failed;
}

void EditorServer::Accept() {
  while (QLocalSocket *socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    Read(socket);
  }
}

void EditorServer::Read(QLocalSocket *socket) {
  if (socket->bytesAvailable() < qint64(sizeof(quint32)))
    return;
  quint32 length = 0;
  QDataStream head(socket->peek(sizeof(quint32)));
  head.setVersion(QDataStream::Qt_6_0);
  head >> length;
  if (length > MaxMessageBytes) {
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < qint64(sizeof(quint32)) + length)
    return;
  socket->skip(sizeof(quint32));
  const std::optional<HandedDocuments> documents = Documents(socket->read(length));
  if (!documents) {
    socket->abort();
    return;
  }
  socket->putChar(Taken);
  socket->flush();
  socket->disconnectFromServer();
  emit DocumentsHanded(*documents);
}

} // namespace kwy
