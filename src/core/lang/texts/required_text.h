#pragma once

#include <cstdint>

namespace kwy {

// A text the program uses, with the arguments it is formatted with: one
// letter per placeholder, in order, "s" for a string and "i" for an integer.
// Texts that are not formats have none.
struct RequiredText {
  std::int32_t number;
  const char *args;
};

} // namespace kwy

// Each header of this folder names the texts of one window or group once, as
// a list of T(Name, number, arguments), and expands the list twice: into the
// numbers `texts::<group>::Name` the code looks its texts up with, and into
// the group's `Catalogue`, from which RequiredTexts() is built. So a number
// has one name, and a name cannot be used without its text being required of
// every language file.
#define KWY_TEXT_NAME(name, number, args) inline constexpr int name = number;
#define KWY_TEXT_ENTRY(name, number, args) ::kwy::RequiredText{number, args},
