#pragma once

#include "core/lang/texts/required_text.h"

// The names of the commands on a document's lists, by which the Undo and Redo
// items of the file and fleet windows name the step they take back or make
// again ("Undo Move Down"). Move Up and Move Down serve fleets and vehicles.
#define KWY_TEXTS(T)                                                                               \
  T(NewFleet, 600, "")                                                                             \
  T(RenameFleet, 601, "")                                                                          \
  T(CutFleet, 602, "")                                                                             \
  T(PasteFleet, 603, "")                                                                           \
  T(DeleteFleet, 604, "")                                                                          \
  T(MoveUp, 605, "")                                                                               \
  T(MoveDown, 606, "")                                                                             \
  T(MoveFleet, 607, "")    /* dragged within the document */                                       \
  T(ImportFleets, 608, "") /* the fleets of a converted single-vehicle file */                     \
  T(DropFleet, 609, "")    /* a copy dragged in from another document */                           \
  T(NewVehicle, 610, "")                                                                           \
  T(CutVehicle, 611, "")                                                                           \
  T(PasteVehicle, 612, "")                                                                         \
  T(DeleteVehicle, 613, "")                                                                        \
  T(MoveVehicle, 614, "")   /* dragged within the document */                                      \
  T(ImportVehicle, 615, "") /* from the game */                                                    \
  T(DropVehicle, 616, "")   /* a copy dragged in from another document */

namespace kwy::texts::history {
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::history

#undef KWY_TEXTS
