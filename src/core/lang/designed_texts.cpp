/*
 * Decides by a linear search through a fixed table of number ranges whether a text belongs to the
 * designed catalogue.
 */
#include "core/lang/designed_texts.h"

#include <algorithm>
#include <array>

namespace kwy {

namespace {

struct TextRange {
  int first;
  int last;
};

// The designed catalogue, by the groups of its numbers.
constexpr std::array<TextRange, 28> Designed = {{
    {1, 1},     {5, 9},     {15, 20},   {30, 30},   {40, 43},   {45, 45},   {50, 56},
    {60, 66},   {70, 75},   {100, 102}, {110, 115}, {120, 127}, {130, 142}, {150, 159},
    {170, 170}, {200, 213}, {215, 224}, {500, 501}, {505, 505}, {510, 513}, {521, 522},
    {540, 570}, {573, 574}, {700, 703}, {720, 726}, {740, 741}, {750, 787}, {800, 806},
}};

} // namespace

bool IsDesignedText(int number) {
  return std::ranges::any_of(Designed, [number](const TextRange &r) {
    // Both ends belong to a range: 9 matches {5, 9}, while 10 lies in the gap before 15 and
    // matches none.
    return number >= r.first && number <= r.last;
  });
}

} // namespace kwy
