#include "core/prompt/scripted_prompter.h"

namespace kwy {

std::optional<QVariant> ScriptedPrompter::next() {
  if (script_.empty())
    return std::nullopt;
  QVariant v = script_.front();
  script_.pop_front();
  return v;
}

PromptAnswer ScriptedPrompter::message(PromptIcon icon, PromptButtons buttons,
                                       const QString &caption, const QString &text) {
  records_.push_back({Kind::Message, icon, buttons, caption, text, {}});
  if (buttons == PromptButtons::Ok)
    return PromptAnswer::Ok;
  if (const auto v = next(); v && v->isValid())
    return PromptAnswer(v->toInt());
  return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}

std::optional<QString> ScriptedPrompter::nextText(Kind kind, const QString &caption,
                                                  const QString &text) {
  records_.push_back({kind, PromptIcon::None, PromptButtons::OkCancel, caption, text, {}});
  const auto v = next();
  if (!v || !v->isValid())
    return std::nullopt;
  return v->toString();
}

std::optional<QString> ScriptedPrompter::inputText(const InputTextRequest &request) {
  auto text = nextText(Kind::InputText, request.caption, request.prompt);
  if (text && request.maxLength > 0)
    text->truncate(request.maxLength);
  return text;
}

std::optional<QString> ScriptedPrompter::openFile(const FileDialogRequest &request) {
  auto path = nextText(Kind::OpenFile, request.title, request.folder);
  records_.back().filter = request.filter;
  return path;
}

std::optional<QString> ScriptedPrompter::saveFile(const FileDialogRequest &request) {
  auto path = nextText(Kind::SaveFile, request.title, request.folder);
  records_.back().filter = request.filter;
  return path;
}

std::optional<std::uint32_t> ScriptedPrompter::chooseColor(const ColorDialogRequest &) {
  records_.push_back({Kind::Color, PromptIcon::None, PromptButtons::OkCancel, {}, {}, {}});
  const auto v = next();
  if (!v || !v->isValid())
    return std::nullopt;
  return v->toUInt();
}

std::optional<QString> ScriptedPrompter::chooseFolder(const QString &prompt,
                                                      const QString &folder) {
  return nextText(Kind::Folder, prompt, folder);
}

} // namespace kwy
