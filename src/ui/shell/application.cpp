/*
 * Catches what Qt's event delivery throws, sorts it by type into message text and shows that
 * through the prompter.
 */
#include "ui/shell/application.h"

#include "core/prompt/prompter.h"
#include "ui/shell/main_form.h"

#include <new>

namespace kwy {

void ReportEscapedError(Prompter &prompter, std::exception_ptr error) {
  QString text;
  try {
    // Rethrowing lets the handlers pick by type; bad_alloc, itself a std::exception, must come
    // first.
    std::rethrow_exception(error);
  } catch (const std::bad_alloc &) {
    text = QStringLiteral("Out of memory.");
  } catch (const std::exception &e) {
    text = QString::fromLocal8Bit(e.what());
  } catch (...) {
  }
  prompter.Error(TMainForm::Title(), text);
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // With no prompter set, the exception ends here without a box.
    if (prompter_)
      ReportEscapedError(*prompter_, std::current_exception());
    return false;
  }
}

} // namespace kwy
