#pragma once

#include <QSet>
#include <QString>

namespace kwy {

// The files of one folder, listed once, for finding many of them by name
// without asking the file system about each: the names of its regular files
// (and links to them, hidden ones too), compared as the file system compares
// names. A folder that cannot be listed is asked about each name instead.
class FolderFiles {
public:
  explicit FolderFiles(const QString &folder);

  // Whether `name` (no folder) is a regular file in the folder.
  bool Contains(const QString &name) const;

private:
  QString folder_;
  bool listed_ = false;
  QSet<QString> names_;
};

} // namespace kwy
