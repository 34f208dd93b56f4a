#pragma once

#include <QString>

#include <functional>

namespace kwy {

// How windows read the language texts: the text with a number, removed from
// the table after reading when `consume` is set.
using LangLookup = std::function<QString(int number, bool consume)>;

} // namespace kwy
