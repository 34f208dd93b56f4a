/*
 * Writes one layer of a vehicle to a view sheet and reads a sheet back into a layer. Both
 * directions ask for a file, derive the sheet's paths from the answer and return the status line's
 * words, or nothing when the layer or sheet was not taken. Trouble on import travels as a
 * SheetIssue through RefusalMessage, which picks a text number with its arguments, and Message,
 * which formats them. Import touches the vehicle last, between two snapshots, so a refusal leaves
 * both vehicle and history as they were.
 */
#include "ui/editor/view_sheet_commands.h"

#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/editor.h"
#include "core/lang/texts/message.h"
#include "core/prompt/prompter.h"
#include "core/undo/undo_history.h"
#include "render/sheet/sheet_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kwy {

namespace {

// For messages alone: file access keeps the path in Qt's form with forward slashes, while the user
// reads the separators of the system.
QString Shown(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace

// The text number of a refusal and what it is formatted with.
struct ViewSheetCommands::RefusalText {
  int number;
  QList<QVariant> args;
};

// A layer by the caption of its tab, with its sizes in its own pixels, as
// its Size page shows them; the layer numbers of the sheet's description
// mean nothing to the user.
QList<QVariant> ViewSheetCommands::SizesArgs(const SheetSizes &s) const {
  const int layer = std::clamp(s.layer, 0, LayerCount - 1);
  const int tab = layer == LayerZoom4   ? texts::editor::Zoom4Tab
                  : layer == LayerZoom2 ? texts::editor::Zoom2Tab
                                        : texts::editor::NormalTab;
  // Gives five values, the length alone multiplied by the layer's scale. DescriptionSizes joins
  // two such groups behind the path, so its text takes eleven arguments in this order.
  return {text(tab, LangEntry::Keep), LayerScale(layer) * s.length, s.sideHeight, s.width,
          s.frontHeight};
}

ViewSheetCommands::RefusalText ViewSheetCommands::RefusalMessage(const SheetIssue &issue) const {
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
  case SheetIssueKind::TypeOutsidePalette: {
    // Where the editor shows the pixel, and the colour that is no type's.
    const int view = std::clamp(issue.view, 0, ViewCount - 1);
    // The shift binds tighter than the mask. A colour of 0x80FF4020 is told as 255, 64, 32 and
    // then 128 for the top byte, which needs no mask because the value is unsigned.
    const std::uint32_t c = issue.color;
    // The view's name is found by adding its index to ViewRightSide, so those texts must stay
    // numbered in the order of the views.
    return {texts::message::SheetTypeOutside,
            {path, issue.x, issue.y, text(texts::editor::ViewRightSide + view, LangEntry::Keep),
             issue.cellX, issue.cellY, int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF),
             int(c >> 24)}};
  }
  case SheetIssueKind::PartialAlpha:
    return {texts::message::SheetPartialAlpha, {path, issue.x, issue.y}};
  case SheetIssueKind::None:
  case SheetIssueKind::Unreadable: break;
  }
  return {texts::message::FileError, {path}};
}

std::optional<QString> ViewSheetCommands::Export(const TVehicle &vehicle, int layer,
                                                 const QString &proposed) const {
  FileDialogRequest request;
  request.title = text(texts::dialog::ExportViewsTitle, LangEntry::Keep);
  request.filter = Filter();
  // fileName() keeps dots that belong to the name: "fleet/tram.old" proposes "tram.old.png" in the
  // folder "fleet".
  if (!proposed.isEmpty()) {
    request.folder = QFileInfo(proposed).path();
    request.fileName = QFileInfo(proposed).fileName() + QStringLiteral(".png");
  }
  request.defaultExtension = QStringLiteral("png");
  const auto path = prompts.SaveFile(request);
  if (!path)
    return std::nullopt;
  const SheetPaths paths = SheetPathsFor(*path);
  const SheetWriteOutcome outcome = WriteViewSheet(vehicle, layer, paths);
  if (!outcome.ok) {
    const auto lookup = [this](int number) { return text(number, LangEntry::Keep); };
    // Tells the path the write failed on, which need not be the one chosen, since a sheet has
    // several paths.
    prompts.Error(text(texts::message::ErrorCaption, LangEntry::Keep),
                  FileErrorText(lookup, Shown(outcome.failedPath), {outcome.problem}));
    return std::nullopt;
  }
  return FormatLangText(text(texts::message::SheetExported, LangEntry::Keep), Shown(paths.colors));
}

std::optional<QString> ViewSheetCommands::Import(TVehicle &vehicle, int layer, UndoHistory &history,
                                                 const QString &folder) const {
  FileDialogRequest request;
  request.title = text(texts::dialog::ImportViewsTitle, LangEntry::Keep);
  request.filter = Filter();
  request.folder = folder;
  const auto path = prompts.OpenFile(request);
  if (!path)
    return std::nullopt;
  const SheetPaths paths = SheetPathsFor(*path);
  SheetWords words = ReadViewSheet(vehicle, layer, paths, AlphaRule::Refuse);
  // The first read refuses partly transparent pixels so that the user can be asked. Yes reads the
  // sheet again under the threshold rule, and that second result goes through the check below like
  // the first, as it may hold another issue.
  if (words.issue.kind == SheetIssueKind::PartialAlpha) {
    if (prompts.Message(PromptIcon::Question, PromptButtons::YesNo,
                        text(texts::message::QuestionCaption, LangEntry::Keep),
                        Message(words.issue)) != PromptAnswer::Yes)
      return std::nullopt;
    words = ReadViewSheet(vehicle, layer, paths, AlphaRule::Threshold);
  }
  if (!words.issue.Ok()) {
    prompts.Error(text(texts::message::ErrorCaption, LangEntry::Keep), Message(words.issue));
    return std::nullopt;
  }
  // Must come before PlaceSheet: a history without a state yet would otherwise have nothing to
  // return to. The snapshot after it records the imported pixels.
  history.TakeSnapshot(vehicle, Snapshot::IfEmpty);
  PlaceSheet(vehicle, layer, words);
  history.TakeSnapshot(vehicle, Snapshot::Always);
  return FormatLangText(text(texts::message::SheetImported, LangEntry::Keep), Shown(paths.colors));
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
