#pragma once

#include "core/lang/texts/required_text.h"

#include <QList>

#include <cstdint>
#include <span>

namespace kwy {

// The named texts of every window and group (core/lang/texts/), each group's
// catalogue in the order of its numbers.
const QList<std::span<const RequiredText>> &TextCatalogues();

// Every text number the program uses, ascending, once each: the texts of all
// catalogues. A language file must hold all of them, and its format texts
// exactly these placeholders.
const QList<RequiredText> &RequiredTexts();

// Groups of texts that must differ from each other: the editor tells its scale
// tabs apart by their captions.
const QList<QList<std::int32_t>> &DistinctTexts();

} // namespace kwy
