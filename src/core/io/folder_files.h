#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace kwy {

// The files of one folder, listed once, for finding many of them by name
// without asking the file system about each: the names of its regular files
// (and links to them, hidden ones too), and apart from them of everything
// else there, compared as the file system compares names. A folder that
// cannot be listed is asked about each name instead.
class FolderFiles {
public:
  explicit FolderFiles(const QString &folder);

  // Whether `name` (no folder) is a regular file in the folder.
  bool Contains(const QString &name) const;
  // Whether something else stands under `name`: a folder, a pipe, a device,
  // a socket or a link that leads to none of them.
  bool ContainsOther(const QString &name) const;
  // Whether the folder could be listed; if not, Names() is empty.
  bool Listed() const { return listed_; }
  // The names of its regular files, as the folder spells them.
  const QStringList &Names() const { return spelled_; }

private:
  QString folder_;
  bool listed_ = false;
  QSet<QString> names_;
  QSet<QString> others_;
  QStringList spelled_;
};

} // namespace kwy
