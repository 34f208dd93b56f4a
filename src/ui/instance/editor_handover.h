#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace kwy {

// What a later start of the editor hands to the one running: the documents
// of its command line, made absolute, and the names it refused.
struct HandedDocuments {
  QStringList paths;
  QStringList refusedNames;
};

// Hands `documents` to the editor whose server listens at `serverName` and
// waits for it to take them. False when no editor of the user's listens
// there (ServerSocketAt) or it did not take them; then this start runs an
// editor of its own.
bool HandToRunningEditor(const QString &serverName, const HandedDocuments &documents);

// The running editor's end: a local server that only its user may reach,
// taking the documents of later starts.
class EditorServer : public QObject {
  Q_OBJECT

public:
  explicit EditorServer(QObject *parent = nullptr);
  ~EditorServer() override;

  // What starting to listen came to.
  enum class Listening {
    Started,
    Taken,  // another server listens there: hand the documents to it
    Failed, // no server can listen there; the editor runs without one
  };
  // Listens at `serverName`, unless an editor answers there already. A
  // socket of the user's that no editor listens at any more (a crashed
  // one's) is removed first; anything else there is left alone (Failed).
  Listening Listen(const QString &serverName);

signals:
  // A later start's documents, once they are whole.
  void DocumentsHanded(const HandedDocuments &documents);

private:
  void Accept();
  void Read(QLocalSocket *socket);

  QLocalServer *server_ = nullptr;
};

} // namespace kwy
