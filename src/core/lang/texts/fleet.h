#pragma once

#include "core/lang/texts/required_text.h"

// The fleet window: the items of its popup menu, in their order (its Edit menu
// copies them).
#define KWY_TEXTS(T)                                                                               \
  T(Edit, 60, "")                                                                                  \
  T(New, 61, "")                                                                                   \
  T(Cut, 62, "")                                                                                   \
  T(Copy, 63, "")                                                                                  \
  T(Paste, 64, "")                                                                                 \
  T(Delete, 65, "")                                                                                \
  T(Import, 66, "")                                                                                \
  T(NoVehicleToPaste, 175, "") /* status bar messages of a refused paste */                        \
  T(UnusableVehicle, 176, "")                                                                      \
  T(VehiclesFull, 177, "")

namespace kwy::texts::fleet {
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::fleet

#undef KWY_TEXTS
