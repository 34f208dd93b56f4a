/*
 * Answers name questions about one folder from two key sets filled at construction. Lookups build
 * their key with the same NameKey, or query the file system where listing failed.
 */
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
  spelled_ = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  names_.reserve(spelled_.size());
  for (const QString &name : spelled_)
    names_.insert(NameKey(name));
  for (const QString &name :
       dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString key = NameKey(name);
    // This second listing returns the regular files again, so those already in names_ are left
    // out.
    if (!names_.contains(key))
      others_.insert(key);
  }
}

bool FolderFiles::Contains(const QString &name) const {
  if (listed_)
    return names_.contains(NameKey(name));
  return QFileInfo(QDir(folder_).filePath(name)).isFile();
}

bool FolderFiles::ContainsOther(const QString &name) const {
  if (listed_)
    return others_.contains(NameKey(name));
  const QFileInfo info(QDir(folder_).filePath(name));
  // exists() follows links, so isSymLink() is what catches a broken one.
  return (info.exists() || info.isSymLink()) && !info.isFile();
}

} // namespace kwy
