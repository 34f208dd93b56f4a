/*
 * Keeps a list for the order and a set of keys for lookups, changed together so that each listed
 * path has its key in the set.
 */
#include "core/platform/path_set.h"

#include "core/platform/path_compare.h"

namespace kwy {

bool PathSet::Contains(const QString &path) const { return keys_.contains(PathKey(path)); }

bool PathSet::Insert(const QString &path) {
  const QString key = PathKey(path);
  if (keys_.contains(key))
    return false;
  keys_.insert(key);
  paths_ << path;
  return true;
}

void PathSet::Remove(const QString &path) {
  const QString key = PathKey(path);
  // An absent key spares the walk through the list.
  if (keys_.remove(key))
    paths_.removeIf([&](const QString &p) { return PathKey(p) == key; });
}

void PathSet::Clear() {
  paths_.clear();
  keys_.clear();
}

} // namespace kwy
