#pragma once

#include "core/lang/texts/required_text.h"

// The file window: the items of its popup menu, in their order (its Edit menu
// copies them), the label above the information text, and the Edit menu's
// own items.
#define KWY_TEXTS(T)                                                                               \
  T(Edit, 50, "")                                                                                  \
  T(New, 51, "")                                                                                   \
  T(Rename, 52, "")                                                                                \
  T(Cut, 53, "")                                                                                   \
  T(Copy, 54, "")                                                                                  \
  T(Paste, 55, "")                                                                                 \
  T(Delete, 56, "")                                                                                \
  T(MoveUp, 57, "")                                                                                \
  T(MoveDown, 58, "")                                                                              \
  T(InfoLabel, 170, "")                                                                            \
  T(NoFleetToPaste, 171, "") /* status bar messages of a refused paste */                          \
  T(UnusableFleet, 172, "")                                                                        \
  T(FleetsFull, 173, "")                                                                           \
  T(ReadOnlyMark, 174, "") /* after the file name in the caption of a read-only document */        \
  T(Undo, 180, "")                                                                                 \
  T(Redo, 181, "")                                                                                 \
  T(UndoStep, 182, "s") /* Undo and Redo naming their step: its command's name */                  \
  T(RedoStep, 183, "s")

namespace kwy::texts::file {
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::file

#undef KWY_TEXTS
