#pragma once

#include "core/lang/texts/required_text.h"

// The move dialog.
#define KWY_TEXTS(T)                                                                               \
  T(Caption, 800, "")                                                                              \
  T(MoveBy, 801, "")                                                                               \
  T(Pixels, 802, "")                                                                               \
  T(RoofPart, 803, "")                                                                             \
  T(Up, 804, "")                                                                                   \
  T(Down, 805, "")                                                                                 \
  T(Move, 806, "")                                                                                 \
  T(RoofPartNoNumber, 807, "")                                                                     \
  /* the roof part typed, the rows moved, the roof's used rows, the largest roof part */           \
  T(RoofPartRange, 808, "iiii")                                                                    \
  T(MoveBeyondRoof, 809, "ii") /* the rows moved, the roof's used rows */

namespace kwy::texts::move {
// RoofPartRange is the only format here and takes one integer. It is also the last entry, so it
// has no backslash; an entry added after it needs one put there first, or the macro would end too
// early.
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::move

#undef KWY_TEXTS
