/*
 * Words a sheet refusal as one English sentence: SheetIssueText picks it by kind and reads just
 * the fields that kind uses, which must have been filled in before.
 */
#include "core/sheet/sheet_issue.h"

namespace kwy {

namespace {

QString SizesText(const SheetSizes &s) {
  return QStringLiteral("layer %1, length %2, side height %3, width %4, front height %5")
      .arg(s.layer)
      .arg(s.length)
      .arg(s.sideHeight)
      .arg(s.width)
      .arg(s.frontHeight);
}

} // namespace

QString SheetIssueText(const SheetIssue &issue) {
  switch (issue.kind) {
  case SheetIssueKind::None: return QString();
  case SheetIssueKind::Unreadable:
    return issue.problem == FileProblem::None
               ? QStringLiteral("%1 is not a PNG picture").arg(issue.path)
               : QStringLiteral("cannot read %1").arg(issue.path);
  case SheetIssueKind::PictureSize:
    return QStringLiteral("%1 is %2 x %3 pixels; the sheet of this layer is %4 x %5 pixels")
        .arg(issue.path)
        .arg(issue.width)
        .arg(issue.height)
        .arg(issue.sheetWidth)
        .arg(issue.sheetHeight);
  case SheetIssueKind::DescriptionUnreadable:
    return QStringLiteral("%1 is not a view sheet description").arg(issue.path);
  case SheetIssueKind::DescriptionVersion:
    return QStringLiteral("%1 is of sheet format version %2; this program reads version %3")
        .arg(issue.path)
        .arg(issue.version)
        .arg(SheetFormatVersion);
  case SheetIssueKind::DescriptionSizes:
    // A single arg call fills the three markers together, so text inserted for one is not searched
    // for the others.
    return QStringLiteral("%1 was made from %2; the vehicle has %3")
        .arg(issue.path, SizesText(issue.found), SizesText(issue.expected));
  // The position is in pixels of the whole sheet, counted from 0 at the top left, as an image
  // editor shows it; the view and its cell do not appear in the message.
  case SheetIssueKind::TypeOutsidePalette:
    return QStringLiteral("%1 has a colour outside the palette of colour types at %2, %3")
        .arg(issue.path)
        .arg(issue.x)
        .arg(issue.y);
  case SheetIssueKind::PartialAlpha:
    return QStringLiteral("%1 has a partly transparent pixel at %2, %3")
        .arg(issue.path)
        .arg(issue.x)
        .arg(issue.y);
  }
  // Reached just for a value outside the enumeration, since each case returns. Without a default
  // label, compilers can warn when a new kind has no sentence.
  return QString();
}

} // namespace kwy
