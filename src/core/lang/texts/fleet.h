#pragma once

#include "core/lang/texts/required_text.h"

// The fleet window: the items of its popup menu, in their order (its Edit menu
// copies them), and the Edit menu's own items.
#define KWY_TEXTS(T)                                                                               \
  T(Edit, 60, "")                                                                                  \
  T(New, 61, "")                                                                                   \
  T(Cut, 62, "")                                                                                   \
  T(Copy, 63, "")                                                                                  \
  T(Paste, 64, "")                                                                                 \
  T(Delete, 65, "")                                                                                \
  T(Import, 66, "")                                                                                \
  T(MoveUp, 67, "")                                                                                \
  T(MoveDown, 68, "")                                                                              \
  T(NoVehicleToPaste, 175, "") /* status bar messages of a refused paste */                        \
  T(UnusableVehicle, 176, "")                                                                      \
  T(VehiclesFull, 177, "") /* also of a drop a full fleet refuses */                               \
  T(Undo, 185, "")                                                                                 \
  T(Redo, 186, "")                                                                                 \
  T(UndoStep, 187, "s") /* Undo and Redo naming their step: its command's name */                  \
  T(RedoStep, 188, "s")

namespace kwy::texts::fleet {
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::fleet

#undef KWY_TEXTS
