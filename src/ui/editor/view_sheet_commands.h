#pragma once

#include "core/model/vehicle.h"
#include "core/sheet/sheet_issue.h"
#include "ui/common/lang_lookup.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kwy {

class Prompter;
class UndoHistory;

// Export Views… and Import Views… of an editor window: one layer of its
// vehicle to a view sheet and back, asking for the file with the program's
// file dialogs and telling every failure in a message box, all through the
// editor's Prompter.
struct ViewSheetCommands {
  Prompter &prompts;
  LangLookup text;

  // Asks where to write the sheet, proposing `proposed` (a path without
  // extension, or empty), and writes it. The word for the status bar once
  // it is written; nothing on Cancel or after telling a failure.
  std::optional<QString> Export(const TVehicle &vehicle, int layer, const QString &proposed) const;

  // Asks for a sheet, beginning in `folder`, and reads it into the layer as
  // one step of `history`. A partly transparent pixel is asked about: Yes
  // takes the sheet thresholded. The word for the status bar when the layer
  // took the sheet; a refusal, Cancel or No changes nothing, records no step
  // and gives nothing.
  std::optional<QString> Import(TVehicle &vehicle, int layer, UndoHistory &history,
                                const QString &folder) const;

private:
  struct RefusalText;
  QString Filter() const;
  // The message of a refusal, or the question of a partly transparent pixel.
  QString Message(const SheetIssue &issue) const;
  RefusalText RefusalMessage(const SheetIssue &issue) const;
  QList<QVariant> SizesArgs(const SheetSizes &sizes) const;
};

} // namespace kwy
