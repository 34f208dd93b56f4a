#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace kwy {

// One entry of the language table: a text number and its text, with the
// escapes of the language file already expanded.
struct TLangStr {
  std::int32_t number = 0;
  QString text;

  friend bool operator==(const TLangStr &, const TLangStr &) = default;
};

// What a lookup does with the entry it finds.
enum class LangEntry { Keep, Consume };

// The language table, `LangTexts`: entries sorted ascending by number, looked
// up by binary search. A consuming lookup removes the entry it finds, so texts
// that are set only once (the main window's, the dialogs') do not stay in
// memory; a later lookup of that number finds nothing until the next load.
class LangTable {
public:
  // Replaces the whole table. Entries arrive in file order; if a number
  // occurs twice, which of the two a lookup finds is not fixed.
  void Assign(QList<TLangStr> entries);

  // The text with `number`, removed from the table when consumed.
  std::optional<QString> Find(std::int32_t number, LangEntry entry);

  const QList<TLangStr> &Entries() const { return texts_; }
  bool IsEmpty() const { return texts_.isEmpty(); }

private:
  QList<TLangStr> texts_;
};

} // namespace kwy
