/*
 * Builds the icon from whatever size folders the resources hold, so a size added there needs no
 * change here.
 */
#include "ui/shell/program_icon.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace kwy {

QIcon ProgramIcon() {
  // Built in as /program/hicolor/NxN/apps/kwyedit.png, as the desktop's icon
  // themes lay them out.
  const QDir sizes(QStringLiteral(":/program/hicolor"));
  // The back reference admits square sizes only: 32x32 matches, 32x16 does not.
  static const QRegularExpression square(QStringLiteral("^(\\d+)x\\1$"));
  QList<int> sides;
  for (const QString &folder : sizes.entryList(QDir::Dirs)) {
    const QRegularExpressionMatch match = square.match(folder);
    if (match.hasMatch())
      sides.append(match.captured(1).toInt());
  }
  // Listed by name, 128x128 comes before 16x16; as numbers, 16 comes first.
  std::sort(sides.begin(), sides.end());
  QIcon icon;
  for (const int side : sides)
    icon.addFile(sizes.filePath(QStringLiteral("%1x%1/apps/kwyedit.png").arg(side)),
                 QSize(side, side));
  return icon;
}

} // namespace kwy
