#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace kwy {

// Paths in the order they were added, at most one for each file (by
// SamePath). Lookups go by the path's key, so a document's thousands of zoom
// files are found without comparing paths one by one.
class PathSet {
public:
  bool Contains(const QString &path) const;
  // Adds `path` unless the set holds a path of the same file; true when added.
  bool Insert(const QString &path);
  PathSet &operator<<(const QString &path) {
    Insert(path);
    return *this;
  }
  // Removes the path of the same file as `path`, if there is one.
  void Remove(const QString &path);
  void Clear();

  qsizetype size() const { return paths_.size(); }
  bool IsEmpty() const { return paths_.isEmpty(); }
  // As they were added.
  const QStringList &Paths() const { return paths_; }
  QStringList::const_iterator begin() const { return paths_.begin(); }
  QStringList::const_iterator end() const { return paths_.end(); }

  // The same paths in the same order.
  friend bool operator==(const PathSet &set, const QStringList &paths) {
    return set.paths_ == paths;
  }

private:
  QStringList paths_;
  QSet<QString> keys_;
};

} // namespace kwy
