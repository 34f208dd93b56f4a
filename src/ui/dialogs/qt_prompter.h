#pragma once

#include "core/prompt/prompter.h"

#include <QPointer>
#include <QWidget>

namespace kwy {

// The Prompter of the program: real Qt dialogs, parented to a window.
class QtPrompter : public Prompter {
public:
  explicit QtPrompter(QWidget *parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget *parent) { parent_ = parent; }

  // The window a box opened now is parented to, so that it stacks above it:
  // the owner a dialog named (PromptOwner), else the modal window in front
  // (a box opened while one is shown belongs to it), else the main window.
  QWidget *BoxParent() const;
  // A text as a box shows it: the language files' line breaks (CR LF) as
  // plain LF, so that no carriage return is read out.
  static QString BoxText(const QString &text);

  PromptAnswer Message(PromptIcon icon, PromptButtons buttons, const QString &caption,
                       const QString &text) override;
  std::optional<QString> InputText(const InputTextRequest &request) override;
  std::optional<QString> OpenFile(const FileDialogRequest &request) override;
  std::optional<QString> SaveFile(const FileDialogRequest &request) override;
  std::optional<std::uint32_t> ChooseColor(const ColorDialogRequest &request) override;
  std::optional<QString> ChooseFolder(const QString &prompt, const QString &folder) override;
  RecoveryChoice ChooseRecoveryCopies(const RecoveryRequest &request) override;

  // "Documents|*.kwy|All files|*.*" as a Qt name filter list.
  static QString QtFilter(const QString &filter);

private:
  QPointer<QWidget> parent_;
};

} // namespace kwy
