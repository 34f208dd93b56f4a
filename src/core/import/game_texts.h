#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kwy {

struct GameTextEntry {
  std::int32_t key = 0;
  QString text;
};

// The game's text table: pairs of a number line and the text line after it.
// A line is a number line when it converts to a number other than 0 the way a
// standard string-to-integer conversion reads it; lines that give 0 are
// passed over. Number n is kept under key n + 65536 when n < 40000, else n,
// and the table is sorted by descending key.
class GameTexts {
public:
  GameTexts() = default;
  // From the lines of a text table file (see ReadGameTextLines).
  static GameTexts FromLines(const QStringList &lines);

  // The text of key `n`; empty for 0 and for keys not in the table.
  QString GameText(std::int32_t n) const;

  const std::vector<GameTextEntry> &Entries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

private:
  std::vector<GameTextEntry> entries_;
};

// The number a text table line stands for: leading blanks, an optional sign,
// then the digits up to the first other character; 0 without digits. Values
// beyond the 32-bit range are held at its ends.
std::int32_t GameTextNumber(QStringView line);

// The key under which number `n` of a text table is stored.
constexpr std::int32_t GameTextKey(std::int32_t n) { return n < 40000 ? n + 65536 : n; }

} // namespace kwy
