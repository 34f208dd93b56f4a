#pragma once

#include <QString>

#include <array>

namespace kwy {

inline constexpr int HistorySize = 7;

// The recent-document history: at most seven paths, distinct ignoring letter
// case, the most recent first; "" marks an empty slot.
class RecentFiles {
public:
  const QString &operator[](int index) const { return entries_[std::size_t(index)]; }
  const std::array<QString, HistorySize> &Entries() const { return entries_; }
  void SetEntry(int index, const QString &path) { entries_[std::size_t(index)] = path; }

  // Puts `path` first. An entry that differs only in letter case gives way to
  // the new spelling; a new path pushes the oldest entry out.
  void Add(const QString &path);
  // Removes entry `index`; the later entries move up and the last slot empties.
  void Remove(int index);

private:
  std::array<QString, HistorySize> entries_;
};

} // namespace kwy
