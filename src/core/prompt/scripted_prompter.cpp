/*
 * Answers modal questions from a queue of QVariants instead of showing dialogs. A question is
 * first recorded through AddRecord, then Next takes the front answer, which the calling method
 * converts to its own result type. An invalid answer, whether scripted as a cancel or returned
 * because the queue is empty, becomes the question's cancelling result. Nothing checks that an
 * answer suits its question, so a script must follow the order in which the questions come.
 */
#include "core/prompt/scripted_prompter.h"

namespace kwy {

void ScriptedPrompter::AddRecord(Record r) {
  // Taken at the time of the question, as a PromptOwner may have ended before the records are
  // looked at.
  r.owner = Owner();
  records_.push_back(std::move(r));
}

QVariant ScriptedPrompter::Next() {
  if (script_.empty())
    return {};
  QVariant v = script_.front();
  script_.pop_front();
  return v;
}

PromptAnswer ScriptedPrompter::Message(PromptIcon icon, PromptButtons buttons,
                                       const QString &caption, const QString &text) {
  AddRecord({Kind::Message, icon, buttons, caption, text, {}});
  // A plain box is recorded but takes nothing from the script, so an answer queued for it would go
  // to the next question.
  if (buttons == PromptButtons::Ok)
    return PromptAnswer::Ok;
  if (const QVariant v = Next(); v.isValid())
    return PromptAnswer(v.toInt());
  return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}

std::optional<QString> ScriptedPrompter::NextText(Kind kind, const QString &caption,
                                                  const QString &text) {
  AddRecord({kind, PromptIcon::None, PromptButtons::OkCancel, caption, text, {}});
  const QVariant v = Next();
  if (!v.isValid())
    return std::nullopt;
  return v.toString();
}

std::optional<QString> ScriptedPrompter::InputText(const InputTextRequest &request) {
  auto text = NextText(Kind::InputText, request.caption, request.prompt);
  if (text && request.maxLength > 0)
    text->truncate(request.maxLength);
  return text;
}

std::optional<QString> ScriptedPrompter::OpenFile(const FileDialogRequest &request) {
  auto path = NextText(Kind::OpenFile, request.title, request.folder);
  // NextText has just added this question's record, so back() is that one.
  records_.back().filter = request.filter;
  return path;
}

std::optional<QString> ScriptedPrompter::SaveFile(const FileDialogRequest &request) {
  auto path = NextText(Kind::SaveFile, request.title, request.folder);
  records_.back().filter = request.filter;
  return path;
}

std::optional<std::uint32_t> ScriptedPrompter::ChooseColor(const ColorDialogRequest &) {
  AddRecord({Kind::Color, PromptIcon::None, PromptButtons::OkCancel, {}, {}, {}});
  const QVariant v = Next();
  if (!v.isValid())
    return std::nullopt;
  return v.toUInt();
}

std::optional<QString> ScriptedPrompter::ChooseFolder(const QString &prompt,
                                                      const QString &folder) {
  return NextText(Kind::Folder, prompt, folder);
}

RecoveryChoice ScriptedPrompter::ChooseRecoveryCopies(const RecoveryRequest &request) {
  Record record{Kind::RecoveryCopies, PromptIcon::None, PromptButtons::OkCancel,
                request.caption,      request.intro,    {}};
  for (const RecoveryCopyLine &line : request.lines)
    record.lines << (line.restorable ? QString() : QStringLiteral("-")) +
                        QStringList{line.document, line.folder, line.time, line.note}.join(u'|');
  AddRecord(std::move(record));
  const QVariantList answer = Next().toList();
  if (answer.isEmpty())
    return {};
  RecoveryChoice choice{RecoveryAction(answer.first().toInt()), {}};
  for (qsizetype i = 1; i < answer.size(); ++i)
    choice.lines.push_back(answer[i].toInt());
  return choice;
}

} // namespace kwy
