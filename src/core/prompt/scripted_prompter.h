#pragma once

#include "core/prompt/prompter.h"

#include <QVariant>

#include <deque>
#include <vector>

namespace kwy {

// A Prompter that answers from a script and records what was asked, for tests
// and for runs without a user. Each question takes the next scripted answer;
// with the script used up, message boxes answer their first button's
// "cancel" meaning (OK for a plain box, Cancel or No otherwise) and dialogs
// answer Cancel.
class ScriptedPrompter : public Prompter {
public:
  enum class Kind { Message, InputText, OpenFile, SaveFile, Color, Folder, RecoveryCopies };

  struct Record {
    Kind kind;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    QString caption; // box caption or dialog title
    QString text;    // box text or prompt
    QString filter;  // file dialogs: the filter pairs
    // The window the box belonged to (PromptOwner), null for the prompter's.
    const QObject *owner = nullptr;
    // The restore dialog: its lines as "document|folder|time|note", a "-"
    // before those that cannot be restored.
    QStringList lines = {};
  };

  // Answers, consumed in order. A PromptAnswer for a box; a QString (or an
  // invalid QVariant for Cancel) for a text, file or folder; a uint for a colour.
  void Answer(PromptAnswer a) { script_.push_back(QVariant::fromValue(int(a))); }
  void AnswerText(const QString &text) { script_.push_back(text); }
  void AnswerColor(std::uint32_t rgb) { script_.push_back(QVariant::fromValue(rgb)); }
  void AnswerCancel() { script_.push_back(QVariant()); }
  // The restore dialog's answer: the action and the lines it acts on.
  void AnswerRecovery(RecoveryAction action, const std::vector<int> &lines) {
    QVariantList answer{int(action)};
    for (const int line : lines)
      answer << line;
    script_.push_back(answer);
  }

  const std::vector<Record> &Records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  bool ScriptUsedUp() const { return script_.empty(); }

  PromptAnswer Message(PromptIcon icon, PromptButtons buttons, const QString &caption,
                       const QString &text) override;
  std::optional<QString> InputText(const InputTextRequest &request) override;
  std::optional<QString> OpenFile(const FileDialogRequest &request) override;
  std::optional<QString> SaveFile(const FileDialogRequest &request) override;
  std::optional<std::uint32_t> ChooseColor(const ColorDialogRequest &request) override;
  std::optional<QString> ChooseFolder(const QString &prompt, const QString &folder) override;
  // With the script used up: Later.
  RecoveryChoice ChooseRecoveryCopies(const RecoveryRequest &request) override;

private:
  void AddRecord(Record r);
  // The next answer; an invalid one once the script is used up.
  QVariant Next();
  std::optional<QString> NextText(Kind kind, const QString &caption, const QString &text);

  std::deque<QVariant> script_;
  std::vector<Record> records_;
};

} // namespace kwy
