/*
 * Plays the user's part: each request is recorded first and then answered from the front of a
 * queue of QVariants. An invalid QVariant means both a scripted Cancel and a used-up script, so
 * the two get the same answer. Queued answers carry no mark of the question they are meant for, so
 * they must be queued in the order the questions will come.
 */
#include "core/prompt/scripted_prompter.h"

namespace kwy {

void ScriptedPrompter::record(Record r) {
  // The owner is stamped here, so callers leave it out of the record. It is a plain pointer that
  // does not notice the window's end: compare it, but do not follow it later.
  r.owner = owner();
  records_.push_back(std::move(r));
}

QVariant ScriptedPrompter::next() {
  if (script_.empty())
    return {};
  QVariant v = script_.front();
  script_.pop_front();
  return v;
}

PromptAnswer ScriptedPrompter::message(PromptIcon icon, PromptButtons buttons,
                                       const QString &caption, const QString &text) {
  record({Kind::Message, icon, buttons, caption, text, {}});
  // A plain OK box takes nothing from the script, so error() and inform() never use up an answer
  // meant for a later question.
  if (buttons == PromptButtons::Ok)
    return PromptAnswer::Ok;
  if (const QVariant v = next(); v.isValid())
    return PromptAnswer(v.toInt());
  return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}

std::optional<QString> ScriptedPrompter::nextText(Kind kind, const QString &caption,
                                                  const QString &text) {
  record({kind, PromptIcon::None, PromptButtons::OkCancel, caption, text, {}});
  const QVariant v = next();
  if (!v.isValid())
    return std::nullopt;
  return v.toString();
}

std::optional<QString> ScriptedPrompter::inputText(const InputTextRequest &request) {
  auto text = nextText(Kind::InputText, request.caption, request.prompt);
  // Applies the limit a real input box would set: with maxLength 3, "abcd" becomes "abc".
  if (text && request.maxLength > 0)
    text->truncate(request.maxLength);
  return text;
}

std::optional<QString> ScriptedPrompter::openFile(const FileDialogRequest &request) {
  auto path = nextText(Kind::OpenFile, request.title, request.folder);
  // nextText has just appended the record for this request, so the last one is the one to
  // complete.
  records_.back().filter = request.filter;
  return path;
}

std::optional<QString> ScriptedPrompter::saveFile(const FileDialogRequest &request) {
  auto path = nextText(Kind::SaveFile, request.title, request.folder);
  records_.back().filter = request.filter;
  return path;
}

std::optional<std::uint32_t> ScriptedPrompter::chooseColor(const ColorDialogRequest &) {
  record({Kind::Color, PromptIcon::None, PromptButtons::OkCancel, {}, {}, {}});
  const QVariant v = next();
  if (!v.isValid())
    return std::nullopt;
  return v.toUInt();
}

std::optional<QString> ScriptedPrompter::chooseFolder(const QString &prompt,
                                                      const QString &folder) {
  return nextText(Kind::Folder, prompt, folder);
}

} // namespace kwy
