#pragma once

namespace kwy {

// The pictures of the file and fleet windows' lists (Options, List Pictures):
// none, as the lists were designed, or each line's picture at one or two
// screen pixels per normal pixel. Kept in the settings as its number.
enum class ListPictures : int { Off = 0, Small = 1, Large = 2 };
inline constexpr ListPictures DefaultListPictures = ListPictures::Small;

// Screen pixels per normal pixel of the pictures; 0 for none.
constexpr int ListPictureZoom(ListPictures size) { return int(size); }

// The size a stored number names, or nothing for a number that names none.
constexpr bool IsListPictures(int value) {
  return value >= int(ListPictures::Off) && value <= int(ListPictures::Large);
}

} // namespace kwy
