#include "core/platform/program_arguments.h"
#include "core/platform/standard_streams.h"
#include "core/startup/editor_command_line.h"
#include "ui/dialogs/qt_prompter.h"
#include "ui/import/import_form.h"
#include "ui/shell/application.h"
#include "ui/shell/main_form.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

int main(int argc, char **argv) {
  // The command line is read before the application object exists, so that
  // --help, --version and a refused option need no display.
  kwy::ReserveClosedStandardStreams();
  const kwy::EditorCommandLine line = kwy::ReadEditorCommandLine(kwy::ProgramArguments(argc, argv));
  if (line.request != kwy::CommandLineRequest::Start)
    return kwy::PrintCommandLineAnswer(kwy::AnswerCommandLine(line));
  // Qt sees only the program's name: the editor's command line has no
  // options of Qt's, and a document named like one must not be taken.
  int qtArgc = 1;
  kwy::TApplication app(qtArgc, argv);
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
    // The document is made absolute so that the history names the file from
    // any folder.
    if (!line.document.isEmpty())
      form.SetStartupDocument(
          QDir::toNativeSeparators(QFileInfo(line.document).absoluteFilePath()));
    form.show();
    return app.exec();
  } catch (...) {
    kwy::ReportEscapedError(prompter, std::current_exception());
    return 1;
  }
}
