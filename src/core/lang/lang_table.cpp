/*
 * Keeps the entries sorted by number for binary search. Find relies on the order that Assign sets
 * up, and erasing an entry preserves it.
 */
#include "core/lang/lang_table.h"

#include <algorithm>

namespace kwy {

namespace {
bool ByNumber(const TLangStr &a, const TLangStr &b) { return a.number < b.number; }
} // namespace

void LangTable::Assign(QList<TLangStr> entries) {
  texts_ = std::move(entries);
  std::stable_sort(texts_.begin(), texts_.end(), ByNumber);
}

std::optional<QString> LangTable::Find(std::int32_t number, LangEntry entry) {
  const auto it = std::lower_bound(texts_.cbegin(), texts_.cend(), TLangStr{number, {}}, ByNumber);
  if (it == texts_.cend() || it->number != number)
    return std::nullopt;
  // The text is copied out first, because erase invalidates the iterator.
  QString text = it->text;
  if (entry == LangEntry::Consume)
    texts_.erase(it);
  return text;
}

} // namespace kwy
