#pragma once

#include "core/prompt/prompter.h"

#include <QPointer>
#include <QWidget>

namespace kwy {

// The Prompter of the program: real Qt dialogs, parented to a window.
class QtPrompter : public Prompter {
public:
  explicit QtPrompter(QWidget *parent = nullptr) : parent_(parent) {}
  void setParent(QWidget *parent) { parent_ = parent; }

  PromptAnswer message(PromptIcon icon, PromptButtons buttons, const QString &caption,
                       const QString &text) override;
  std::optional<QString> inputText(const InputTextRequest &request) override;
  std::optional<QString> openFile(const FileDialogRequest &request) override;
  std::optional<QString> saveFile(const FileDialogRequest &request) override;
  std::optional<std::uint32_t> chooseColor(const ColorDialogRequest &request) override;
  std::optional<QString> chooseFolder(const QString &prompt, const QString &folder) override;

  // "Documents|*.kwy|All files|*.*" as a Qt name filter list.
  static QString QtFilter(const QString &filter);

private:
  QPointer<QWidget> parent_;
};

} // namespace kwy
