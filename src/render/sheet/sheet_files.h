#pragma once

#include "core/platform/file_status.h"
#include "core/sheet/view_sheet.h"

#include <QString>

namespace kwy {

// The three files of the view sheet NAME: the colour picture NAME.png, the
// colour type picture NAME.types.png (an indexed PNG over TypePalette) and
// the description NAME.json.
struct SheetPaths {
  QString colors;
  QString types;
  QString description;
};

// The files of the sheet that `path` names: NAME itself, or any of its three
// files (NAME.png, NAME.types.png, NAME.json), as a file dialog returns them.
SheetPaths SheetPathsFor(const QString &path);

// What an export tells its caller: the path that could not be written, if
// any, and why.
struct SheetWriteOutcome {
  bool ok = true;
  QString failedPath;
  FileProblem problem = FileProblem::None;
};

// Writes `layer` of `vehicle` as the sheet `paths`. As a document is
// written, each file is first written whole under a temporary name beside it;
// only when all three are written do they replace the old files. A file that
// cannot be written leaves every old file as it was; a replacement that fails
// (which a folder that took the temporary files hardly lets happen) keeps
// the files replaced before it. The temporary files are removed either way.
SheetWriteOutcome WriteViewSheet(const TVehicle &vehicle, int layer, const SheetPaths &paths);

// The largest file of a sheet an import reads; a sheet of the largest layer
// takes a small part of it.
inline constexpr qint64 MaxSheetFileBytes = 64 * 1024 * 1024;

// Reads the sheet `paths` against `layer` of `vehicle` (see ReadSheet), which
// it leaves alone. Besides ReadSheet's refusals: a colour picture that is
// missing, and any of the three files that is there but not a regular file,
// larger than MaxSheetFileBytes or not a picture, are Unreadable; a
// description that is there but is none is DescriptionUnreadable. A missing
// type picture means Normal for every opaque pixel; a missing description,
// no words beyond colour and type.
SheetWords ReadViewSheet(const TVehicle &vehicle, int layer, const SheetPaths &paths,
                         AlphaRule rule);

} // namespace kwy
