#pragma once

#include <QApplication>

#include <exception>

namespace kwy {

class Prompter;

// The program's application object. An error that escapes an event handler
// is shown in an error box captioned with the program's title, and the
// program goes on.
class TApplication : public QApplication {
  Q_OBJECT

public:
  TApplication(int &argc, char **argv);

  void SetPrompter(Prompter *prompter) { prompter_ = prompter; }
  bool notify(QObject *receiver, QEvent *event) override;

  // The error box for an error that escaped; an error of an unknown kind
  // shows an empty message.
  void ShowError(std::exception_ptr error);

private:
  Prompter *prompter_ = nullptr;
};

} // namespace kwy
