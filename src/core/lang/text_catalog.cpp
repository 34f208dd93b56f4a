#include "core/lang/text_catalog.h"

namespace kwy {

namespace {

struct Range {
  std::int32_t first;
  std::int32_t last;
  const char *args;
};

// By window, as the numbers are grouped.
constexpr Range Ranges[] = {
    // Main window: menus.
    {1, 1, "i"},
    {5, 9, ""},
    {15, 20, ""},
    {30, 30, ""},
    {40, 43, ""},
    {45, 45, ""},
    // File window, fleet window and editor menus.
    {50, 56, ""},
    {60, 66, ""},
    {70, 75, ""},
    // Tool and colour panel.
    {100, 102, ""},
    {110, 115, ""},
    {120, 127, ""},
    {130, 142, ""},
    {150, 159, ""},
    // File window.
    {170, 170, ""},
    // Editor window.
    {200, 213, ""},
    {215, 224, ""},
    // Messages, box captions and dialog parts.
    {500, 501, ""},
    {505, 505, "s"},
    {510, 513, ""},
    {521, 522, ""},
    {540, 544, ""},
    {545, 545, "s"},
    {546, 554, ""},
    {555, 555, "s"},
    {556, 560, ""},
    {561, 562, "i"},
    {563, 564, ""},
    {565, 565, "s"},
    {566, 566, ""},
    {567, 567, "s"},
    {568, 570, ""},
    {573, 573, ""},
    {574, 575, "s"},
    // Dialog titles, steam dialog, About.
    {700, 703, ""},
    {720, 726, ""},
    {740, 740, ""},
    {741, 741, "ss"},
    // Import dialog.
    {750, 787, ""},
    // Move dialog.
    {800, 806, ""},
    {807, 807, "i"},
};

QList<RequiredText> Expand() {
  QList<RequiredText> texts;
  for (const Range &range : Ranges)
    for (std::int32_t n = range.first; n <= range.last; ++n)
      texts.append({n, range.args});
  return texts;
}

} // namespace

const QList<RequiredText> &RequiredTexts() {
  static const QList<RequiredText> texts = Expand();
  return texts;
}

const QList<QList<std::int32_t>> &DistinctTexts() {
  static const QList<QList<std::int32_t>> groups = {{200, 201, 202}};
  return groups;
}

} // namespace kwy
