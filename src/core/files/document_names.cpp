#include "core/files/document_names.h"

#include "core/platform/path_compare.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace kwy {

namespace {

// A document as the names compare it: its file name, and the folders of its
// path from the innermost out (none for an untitled document).
struct NamedPath {
  QString fileName;
  QStringList folders;
};

NamedPath Split(const QString &path) {
  const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
  const qsizetype slash = clean.lastIndexOf(u'/');
  if (slash < 0)
    return {clean, {}};
  QStringList folders = clean.left(slash).split(u'/');
  // The root ("" before the first separator, or a drive) is a folder too, so
  // that the whole path is the longest end there is.
  std::reverse(folders.begin(), folders.end());
  return {clean.mid(slash + 1), folders};
}

// The last `count` folders, as the file system compares them; all of them
// when there are fewer.
QString FolderEndKey(const NamedPath &path, qsizetype count) {
  return NameKey(path.folders.mid(0, count).join(u'/'));
}

// The shortest end of `own`'s folder that none of `others` ends in, with the
// file name: the whole path when no end tells it apart.
QString DistinctName(const NamedPath &own, const QList<const NamedPath *> &others) {
  qsizetype count = 1;
  for (; count < own.folders.size(); ++count)
    if (std::none_of(others.begin(), others.end(), [&](const NamedPath *other) {
          return !other->folders.isEmpty() &&
                 FolderEndKey(*other, count) == FolderEndKey(own, count);
        }))
      break;
  QStringList parts = own.folders.mid(0, count);
  std::reverse(parts.begin(), parts.end());
  parts << own.fileName;
  return QDir::toNativeSeparators(parts.join(u'/'));
}

} // namespace

QStringList DocumentNames(const QStringList &paths) {
  QList<NamedPath> split;
  QHash<QString, QList<const NamedPath *>> byName;
  for (const QString &path : paths)
    split << Split(path);
  for (const NamedPath &path : split)
    byName[NameKey(path.fileName)] << &path;
  QStringList names;
  for (const NamedPath &path : split) {
    QList<const NamedPath *> others = byName.value(NameKey(path.fileName));
    others.removeOne(&path);
    // An untitled document, and one whose name no other has, go by the
    // file name alone.
    names << (others.isEmpty() || path.folders.isEmpty() ? path.fileName
                                                         : DistinctName(path, others));
  }
  return NumberRepeatedNames(names);
}

QStringList NumberRepeatedNames(const QStringList &names) {
  QStringList numbered;
  QHash<QString, int> seen;
  for (const QString &name : names) {
    const int before = seen[name]++;
    numbered << (before == 0 ? name : name + QStringLiteral(" (%1)").arg(before + 1));
  }
  return numbered;
}

} // namespace kwy
