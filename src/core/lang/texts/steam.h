/*
 * Numbers the texts of the steam points dialog and lists them as required texts, both from one
 * list.
 */
#pragma once

#include "core/lang/texts/required_text.h"

// The steam points dialog.
#define KWY_TEXTS(T)                                                                               \
  T(Caption, 720, "")                                                                              \
  T(LengthColumn, 721, "")                                                                         \
  T(NoPoint, 722, "")                                                                              \
  T(AddMove, 723, "")                                                                              \
  T(EditLength, 724, "")                                                                           \
  T(Remove, 725, "")                                                                               \
  T(NumberColumn, 726, "")

namespace kwy::texts::steam {
// The list follows the numbers, not the subject: NumberColumn is 726, apart from LengthColumn at
// 721. Code therefore has to use the names and cannot step from one column's number to the next.
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::steam

#undef KWY_TEXTS
