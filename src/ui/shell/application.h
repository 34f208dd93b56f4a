#pragma once

#include <QApplication>

#include <exception>

namespace kwy {

class Prompter;

// The box for an error that escaped an event handler or the start-up: an
// error box captioned with the program's title that shows the error's
// message (nothing for an error of an unknown kind).
void ReportEscapedError(Prompter &prompter, std::exception_ptr error);

// The program's application object. An error that escapes an event handler
// is reported and the program goes on.
class TApplication : public QApplication {
  Q_OBJECT

public:
  TApplication(int &argc, char **argv);

  void SetPrompter(Prompter *prompter) { prompter_ = prompter; }
  bool notify(QObject *receiver, QEvent *event) override;

private:
  Prompter *prompter_ = nullptr;
};

} // namespace kwy
