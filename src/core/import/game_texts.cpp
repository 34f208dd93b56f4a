/*
 * Builds the text table from the lines of a file and answers lookups by key. GameTextNumber tells
 * number lines from the rest, and FromLines pairs and sorts them. GameText uses a binary search,
 * which relies on the descending order.
 */
#include "core/import/game_texts.h"

#include <algorithm>
#include <limits>

namespace kwy {

std::int32_t GameTextNumber(QStringView line) {
  qsizetype i = 0;
  while (i < line.size() && (line[i] == u' ' || (line[i] >= u'\t' && line[i] <= u'\r')))
    ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == u'+' || line[i] == u'-'))
    negative = line[i++] == u'-';
  std::int64_t value = 0;
  // One above the largest result, so that the lowest negative value can be held too. Clamping
  // after each digit keeps a long number from overflowing.
  constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
  for (; i < line.size() && line[i] >= u'0' && line[i] <= u'9'; ++i)
    value = std::min(value * 10 + (line[i].unicode() - u'0'), limit);
  if (negative)
    return std::int32_t(-value);
  return std::int32_t(std::min<std::int64_t>(value, limit - 1));
}

GameTexts GameTexts::FromLines(const QStringList &lines) {
  GameTexts table;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::int32_t n = GameTextNumber(lines[i]);
    if (n == 0)
      continue;
    // Stepping onto the text line here keeps a text that begins with digits from being taken as a
    // number.
    if (++i == lines.size())
      break; // a number without its text line makes no pair
    table.entries_.push_back({GameTextKey(n), lines[i]});
  }
  // Numbers 7 and 65543 share key 65543. The stable sort leaves such entries in file order, and
  // the lookup finds the first.
  std::stable_sort(table.entries_.begin(), table.entries_.end(),
                   [](const GameTextEntry &a, const GameTextEntry &b) { return a.key > b.key; });
  return table;
}

QString GameTexts::GameText(std::int32_t n) const {
  if (n == 0)
    return {};
  const auto it = std::lower_bound(
      entries_.begin(), entries_.end(), n,
      [](const GameTextEntry &entry, std::int32_t key) { return entry.key > key; });
  return it != entries_.end() && it->key == n ? it->text : QString();
}

} // namespace kwy
