#include "core/platform/editor_server_name.h"
#include "core/platform/program_arguments.h"
#include "core/platform/standard_streams.h"
#include "core/platform/worker_threads.h"
#include "core/startup/editor_command_line.h"
#include "ui/dialogs/qt_prompter.h"
#include "ui/import/import_form.h"
#include "ui/instance/editor_handover.h"
#include "ui/shell/application.h"
#include "ui/shell/main_form.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// How this start meets the editor of the user's session: it handed its
// documents to it and is to end; or it is that editor now, with the server
// that takes the documents of later starts; or it runs without one
// (--new-instance, or no server could listen).
struct Instance {
  bool handed = false;
  kwy::EditorServer *server = nullptr;
};

Instance JoinSession(const kwy::EditorCommandLine &line, const kwy::HandedDocuments &documents) {
  if (line.instance == kwy::EditorInstance::Own)
    return {};
  const QString name = kwy::EditorServerName();
  if (kwy::HandToRunningEditor(name, documents))
    return {true, nullptr};
  auto *server = new kwy::EditorServer(qApp);
  switch (server->Listen(name)) {
  case kwy::EditorServer::Listening::Started: return {false, server};
  case kwy::EditorServer::Listening::Taken:
    // Another start got there first.
    if (kwy::HandToRunningEditor(name, documents))
      return {true, nullptr};
    break;
  case kwy::EditorServer::Listening::Failed: break;
  }
  delete server;
  return {};
}

} // namespace

int main(int argc, char **argv) {
  // The command line is read before the application object exists, so that
  // --help, --version and a refused option need no display.
  kwy::ReserveClosedStandardStreams();
  kwy::PrepareWorkerThreads();
  const kwy::EditorCommandLine line = kwy::ReadEditorCommandLine(kwy::ProgramArguments(argc, argv));
  if (line.request != kwy::CommandLineRequest::Start) {
    // On Windows the editor has no console of its own; its answer goes to
    // the one it was started from.
    kwy::UseParentConsole();
    return kwy::PrintCommandLineAnswer(kwy::AnswerCommandLine(line));
  }
  // Qt sees only the program's name: the editor's command line has no
  // options of Qt's, and a document named like one must not be taken.
  int qtArgc = 1;
  kwy::TApplication app(qtArgc, argv);
  // The documents are made absolute so that the history, and an editor
  // running elsewhere, name the files from any folder.
  kwy::HandedDocuments documents;
  for (const QString &document : line.documents)
    documents.paths << QDir::toNativeSeparators(QFileInfo(document).absoluteFilePath());
  documents.refusedNames = line.refusedNames;
  // One editor per user session: a later start hands its documents to it
  // and ends.
  const Instance instance = JoinSession(line, documents);
  if (instance.handed)
    return 0;
  kwy::QtPrompter prompter;
  app.SetPrompter(&prompter);
  try {
    kwy::TMainForm form(prompter);
    prompter.SetParent(&form);
    if (form.TerminationRequested())
      return 1;
    // The import, move and steam dialogs are made here, after the main
    // window, in this order: each takes its texts once as it is made.
    new kwy::TImportForm(form.Context());
    form.CreateEditorDialogs();
    form.SetStartupDocuments(documents.paths, documents.refusedNames);
    if (instance.server)
      QObject::connect(instance.server, &kwy::EditorServer::DocumentsHanded, &form,
                       &kwy::TMainForm::TakeHandedDocuments);
    form.show();
    return app.exec();
  } catch (...) {
    kwy::ReportEscapedError(prompter, std::current_exception());
    return 1;
  }
}
