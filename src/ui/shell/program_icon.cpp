#include "ui/shell/program_icon.h"

#include <QDir>
#include <QRegularExpression>

namespace kwy {

QIcon ProgramIcon() {
  // Built in as /program/hicolor/NxN/apps/kwyedit.png, as the desktop's icon
  // themes lay them out.
  const QDir sizes(QStringLiteral(":/program/hicolor"));
  static const QRegularExpression square(QStringLiteral("^(\\d+)x\\1$"));
  QIcon icon;
  for (const QString &folder : sizes.entryList(QDir::Dirs)) {
    const QRegularExpressionMatch match = square.match(folder);
    if (!match.hasMatch())
      continue;
    const int side = match.captured(1).toInt();
    icon.addFile(sizes.filePath(folder + QStringLiteral("/apps/kwyedit.png")), QSize(side, side));
  }
  return icon;
}

} // namespace kwy
