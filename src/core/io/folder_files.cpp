#include "core/io/folder_files.h"

#include "core/platform/path_compare.h"

#include <QDir>
#include <QFileInfo>

namespace kwy {

FolderFiles::FolderFiles(const QString &folder) : folder_(folder) {
  // A folder one may enter but not read answers about single names only.
  const QDir dir(folder);
  listed_ = QFileInfo(folder).isReadable() && dir.exists();
  if (!listed_)
    return;
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  names_.reserve(names.size());
  for (const QString &name : names)
    names_[name.toCaseFolded()] << name;
}

bool FolderFiles::Contains(const QString &name) const {
  if (!listed_)
    return QFileInfo(QDir(folder_).filePath(name)).isFile();
  const auto found = names_.constFind(name.toCaseFolded());
  if (found == names_.cend())
    return false;
  return FileNameCase() == Qt::CaseInsensitive || found->contains(name);
}

QStringList FolderFiles::Spellings(const QString &name) const {
  if (!listed_)
    return Contains(name) ? QStringList{name} : QStringList{};
  return names_.value(name.toCaseFolded());
}

} // namespace kwy
