#pragma once

#include "core/platform/file_status.h"
#include "core/sheet/sheet_description.h"

#include <QString>

#include <cstdint>

namespace kwy {

// Why a view sheet was not taken. Every refusal leaves the vehicle as it was.
enum class SheetIssueKind {
  None,
  Unreadable,            // a file that cannot be read (`problem` says why), or is no PNG picture
  PictureSize,           // a picture's size differs from the layer's sheet
  DescriptionUnreadable, // NAME.json is there but not a sheet description
  DescriptionVersion,    // NAME.json is of a format version this program does not know
  DescriptionSizes,      // NAME.json was made from other sizes or another layer
  TypeOutsidePalette,    // a type picture pixel whose colour is no palette entry
  PartialAlpha,          // a colour pixel neither opaque nor transparent
};

// A refusal with what its message names.
struct SheetIssue {
  SheetIssueKind kind = SheetIssueKind::None;
  QString path; // the file the refusal is about
  // Unreadable: why the file could not be read; None for one that was read
  // but is no PNG picture.
  FileProblem problem = FileProblem::None;
  int x = 0; // the pixel (TypeOutsidePalette, PartialAlpha)
  int y = 0;
  int view = -1; // the view it belongs to, and its cell there as the editor
  int cellX = 0; // counts it: from the left and the top row of the extent
  int cellY = 0;
  std::uint32_t color = 0; // TypeOutsidePalette: the type picture's ARGB there
  int width = 0;           // PictureSize: the picture's size, and the sheet's
  int height = 0;
  int sheetWidth = 0;
  int sheetHeight = 0;
  int version = 0;  // DescriptionVersion: the version found
  SheetSizes found; // DescriptionSizes: the description's sizes, and the layer's
  SheetSizes expected;

  bool Ok() const { return kind == SheetIssueKind::None; }
};

// A refusal of `kind` about `path`, its other fields to be filled in.
inline SheetIssue MakeSheetIssue(SheetIssueKind kind, const QString &path) {
  SheetIssue issue;
  issue.kind = kind;
  issue.path = path;
  return issue;
}

// The refusal in English, one sentence naming the file and what is wrong,
// as the command-line tool reports it.
QString SheetIssueText(const SheetIssue &issue);

} // namespace kwy
