// The game's text files: kolp.ini's language entry and the text table, from
// the same 16-bit lines.
#include "core/import/game_text_file.h"
#include "core/import/game_texts.h"

#include <algorithm>
#include <cstdlib>

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QStringList lines = ReadGameTextLines(QByteArrayView(data, qsizetype(size)));
  // A line of exactly MaxGameLineLength units still passes.
  for (const QString &line : lines)
    if (line.size() > MaxGameLineLength || line.startsWith(u';'))
      std::abort();
  // Finding no entry is a valid result; only a found one must be non-empty and free of path
  // separators.
  if (const auto entry = LanguageEntry(lines))
    if (entry->isEmpty() || entry->contains(u'/') || entry->contains(u'\\'))
      std::abort();

  const GameTexts texts = GameTexts::FromLines(lines);
  const auto &entries = texts.Entries();
  // Keys run from high to low, and the strict comparison lets equal keys stand side by side.
  if (!std::is_sorted(entries.begin(), entries.end(),
                      [](const GameTextEntry &a, const GameTextEntry &b) { return a.key > b.key; }))
    std::abort();
  for (const GameTextEntry &e : entries) {
    const QString found = texts.GameText(e.key);
    // Entries can share a key, so the text found need not be e.text: with key 5 holding A and B,
    // either answer passes.
    if (std::none_of(entries.begin(), entries.end(), [&](const GameTextEntry &other) {
          return other.key == e.key && other.text == found;
        }))
      std::abort();
  }
  return 0;
}
