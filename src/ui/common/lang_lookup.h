#pragma once

#include "core/lang/lang_table.h"

#include <QString>

#include <functional>

namespace kwy {

// How windows read the language texts: the text with a number, kept in the
// table or consumed as `entry` says.
using LangLookup = std::function<QString(int number, LangEntry entry)>;

// When a window takes its texts: as it is made (a document window then also
// builds its Edit menu), or after the language changed.
enum class LanguageApply { Create, Change };

} // namespace kwy
