#include "ui/dialogs/qt_prompter.h"
#include "ui/import/import_form.h"
#include "ui/shell/application.h"
#include "ui/shell/main_form.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

int main(int argc, char **argv) {
  kwy::TApplication app(argc, argv);
  kwy::QtPrompter prompter;
  app.SetPrompter(&prompter);
  try {
    kwy::TMainForm form(prompter);
    prompter.setParent(&form);
    if (form.TerminationRequested())
      return 1;
    // The import, move and steam dialogs are made here, after the main
    // window, in this order: each takes its texts once as it is made.
    new kwy::TImportForm(form.Context());
    form.CreateEditorDialogs();
    // Only the first argument counts, whatever its extension. It is made
    // absolute so that the history names the file from any folder.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && !args[1].isEmpty())
      form.SetStartupDocument(QDir::toNativeSeparators(QFileInfo(args[1]).absoluteFilePath()));
    form.show();
    return app.exec();
  } catch (...) {
    kwy::ReportEscapedError(prompter, std::current_exception());
    return 1;
  }
}
