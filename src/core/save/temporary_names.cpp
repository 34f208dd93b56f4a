/*
 * Builds the names of a save's side files by text alone, without looking at the disk. Each starts
 * with a tilde and stays in the folder of the file it belongs to.
 */
#include "core/save/temporary_names.h"

#include "core/platform/path_compare.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kwy {

QString TemporaryPath(const QString &documentPath) {
  // Without a separator lastIndexOf gives -1, so the name starts at 0. Dots in folder names are
  // not taken for an extension.
  const qsizetype nameStart =
      std::max(documentPath.lastIndexOf(u'/'), documentPath.lastIndexOf(u'\\')) + 1;
  QString name = documentPath.mid(nameStart);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0)
    name.truncate(dot);
  return documentPath.left(nameStart) + u'~' + name + QStringLiteral(".tmp");
}

QString ZoomTemporaryPath(const QString &zoomFilePath) {
  // The extension is kept, so zoom files that differ only there get different temporary names.
  const QFileInfo info(zoomFilePath);
  return info.dir().filePath(u'~' + info.fileName() + QStringLiteral(".tmp"));
}

QString BesideDocumentPath(const QString &documentPath, const QString &end) {
  const QString name = QFileInfo(documentPath).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return SiblingPath(documentPath, u'~' + (dot >= 0 ? name.left(dot) : name) + end);
}

} // namespace kwy
