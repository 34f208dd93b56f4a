#include "ui/editor/view_sheet_commands.h"

#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/message.h"
#include "core/prompt/prompter.h"
#include "core/undo/undo_history.h"
#include "render/sheet/sheet_files.h"

#include <QDir>
#include <QFileInfo>

namespace kwy {

namespace {

QString Shown(const QString &path) { return QDir::toNativeSeparators(path); }

QList<QVariant> SizesArgs(const SheetSizes &s) {
  return {s.layer, s.length, s.sideHeight, s.width, s.frontHeight};
}

// The text number of a refusal and what it is formatted with.
struct RefusalText {
  int number;
  QList<QVariant> args;
};

RefusalText RefusalMessage(const SheetIssue &issue) {
  const QString path = Shown(issue.path);
  switch (issue.kind) {
  case SheetIssueKind::PictureSize:
    return {texts::message::SheetPictureSize,
            {path, issue.width, issue.height, issue.sheetWidth, issue.sheetHeight}};
  case SheetIssueKind::DescriptionUnreadable: return {texts::message::SheetNoDescription, {path}};
  case SheetIssueKind::DescriptionVersion:
    return {texts::message::SheetVersion, {path, issue.version}};
  case SheetIssueKind::DescriptionSizes:
    return {texts::message::SheetDescriptionSizes,
            QList<QVariant>{path} + SizesArgs(issue.found) + SizesArgs(issue.expected)};
  case SheetIssueKind::TypeOutsidePalette:
    return {texts::message::SheetTypeOutside, {path, issue.x, issue.y}};
  case SheetIssueKind::PartialAlpha:
    return {texts::message::SheetPartialAlpha, {path, issue.x, issue.y}};
  case SheetIssueKind::None:
  case SheetIssueKind::Unreadable: break;
  }
  return {texts::message::FileError, {path}};
}

} // namespace

void ViewSheetCommands::Export(const TVehicle &vehicle, int layer, const QString &proposed) const {
  FileDialogRequest request;
  request.title = text(texts::dialog::ExportViewsTitle, LangEntry::Keep);
  request.filter = Filter();
  if (!proposed.isEmpty()) {
    request.folder = QFileInfo(proposed).path();
    request.fileName = QFileInfo(proposed).fileName() + QStringLiteral(".png");
  }
  request.defaultExtension = QStringLiteral("png");
  const auto path = prompts.SaveFile(request);
  if (!path)
    return;
  const SheetWriteOutcome outcome = WriteViewSheet(vehicle, layer, SheetPathsFor(*path));
  const auto lookup = [this](int number) { return text(number, LangEntry::Keep); };
  if (!outcome.ok)
    prompts.Error(text(texts::message::ErrorCaption, LangEntry::Keep),
                  FileErrorText(lookup, Shown(outcome.failedPath), {outcome.problem}));
}

bool ViewSheetCommands::Import(TVehicle &vehicle, int layer, UndoHistory &history,
                               const QString &folder) const {
  FileDialogRequest request;
  request.title = text(texts::dialog::ImportViewsTitle, LangEntry::Keep);
  request.filter = Filter();
  request.folder = folder;
  const auto path = prompts.OpenFile(request);
  if (!path)
    return false;
  const SheetPaths paths = SheetPathsFor(*path);
  SheetWords words = ReadViewSheet(vehicle, layer, paths, AlphaRule::Refuse);
  if (words.issue.kind == SheetIssueKind::PartialAlpha) {
    if (prompts.Message(PromptIcon::Question, PromptButtons::YesNo,
                        text(texts::message::QuestionCaption, LangEntry::Keep),
                        Message(words.issue)) != PromptAnswer::Yes)
      return false;
    words = ReadViewSheet(vehicle, layer, paths, AlphaRule::Threshold);
  }
  if (!words.issue.Ok()) {
    prompts.Error(text(texts::message::ErrorCaption, LangEntry::Keep), Message(words.issue));
    return false;
  }
  history.TakeSnapshot(vehicle, Snapshot::IfEmpty);
  PlaceSheet(vehicle, layer, words);
  history.TakeSnapshot(vehicle, Snapshot::Always);
  return true;
}

QString ViewSheetCommands::Filter() const {
  return text(texts::message::SheetFilter, LangEntry::Keep) + QStringLiteral("|*.png|") +
         text(texts::message::AnyFileFilter, LangEntry::Keep) + QStringLiteral("|*.*");
}

QString ViewSheetCommands::Message(const SheetIssue &issue) const {
  const RefusalText m = RefusalMessage(issue);
  return FormatLangText(text(m.number, LangEntry::Keep), m.args);
}

} // namespace kwy
