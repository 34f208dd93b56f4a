/*
 * Both changes to the history shift entries by one slot within a fixed array.
 */
#include "core/settings/recent_files.h"

namespace kwy {

void RecentFiles::Add(const QString &path) {
  // Without a match the last slot is the one given up. A match in slot 2 moves only slots 0 and 1
  // down.
  int found = HistorySize - 1;
  for (int i = 0; i < HistorySize; ++i)
    if (entries_[std::size_t(i)].compare(path, Qt::CaseInsensitive) == 0) {
      found = i;
      break;
    }
  // Runs from the back so that each entry is copied before it is overwritten.
  for (int i = found; i > 0; --i)
    entries_[std::size_t(i)] = entries_[std::size_t(i - 1)];
  entries_[0] = path;
}

void RecentFiles::Remove(int index) {
  if (index < 0 || index >= HistorySize)
    return;
  for (int i = index; i + 1 < HistorySize; ++i)
    entries_[std::size_t(i)] = entries_[std::size_t(i + 1)];
  entries_[HistorySize - 1].clear();
}

} // namespace kwy
