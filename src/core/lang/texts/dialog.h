/*
 * Gives the captions of the file dialogs and the text of the About box their lookup numbers and
 * argument letters, from one list expanded once into constants and once into a table.
 */
#pragma once

#include "core/lang/texts/required_text.h"

// The titles of the file dialogs and the About box.
#define KWY_TEXTS(T)                                                                               \
  T(UfgImportTitle, 700, "")                                                                       \
  T(LanguageTitle, 701, "")                                                                        \
  T(OpenTitle, 702, "")                                                                            \
  T(SaveTitle, 703, "")                                                                            \
  T(ExportViewsTitle, 704, "")                                                                     \
  T(ImportViewsTitle, 705, "")                                                                     \
  T(AboutCaption, 740, "")                                                                         \
  T(About, 741, "ss") /* the author, then the build date */

namespace kwy::texts::dialog {
// About is the only entry here with arguments. Both of its letters are "s", so they cannot tell
// the author from the build date; only the order in which a caller passes them does.
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::dialog

#undef KWY_TEXTS
