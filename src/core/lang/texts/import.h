/*
 * Supplies the game import dialog with the numbers of its texts and with the table that makes
 * those texts required. The numbers run from 750 to 787 without a gap, and two stretches of them
 * have a meaning through their position: the category items and the two zoom blocks. No entry
 * takes arguments, so the texts are shown as they stand; one that is to contain a placeholder
 * needs its letters entered in the list too, because the table passes on exactly what is written
 * there.
 */
#pragma once

#include "core/lang/texts/required_text.h"

// The game import dialog.
#define KWY_TEXTS(T)                                                                               \
  T(Caption, 750, "")                                                                              \
  T(Installation, 751, "")                                                                         \
  T(Browse, 752, "")                                                                               \
  T(FolderPrompt, 753, "")                                                                         \
  T(Category, 754, "")                                                                             \
  T(NoCategory, 755, "") /* the items of the category list, in their order */                      \
  T(TramDe, 756, "")                                                                               \
  T(TramTatra, 757, "")                                                                            \
  T(TramEu, 758, "")                                                                               \
  T(TramWorld, 759, "")                                                                            \
  T(Commuter, 760, "")                                                                             \
  T(Subway, 761, "")                                                                               \
  T(RailwayMu, 762, "")                                                                            \
  T(SteamLoco, 763, "")                                                                            \
  T(ElectricLoco, 764, "")                                                                         \
  T(DieselLoco, 765, "")                                                                           \
  T(PassengerCar, 766, "")                                                                         \
  T(FreightCar, 767, "")                                                                           \
  T(Bus, 768, "")                                                                                  \
  T(TrolleyBus, 769, "")                                                                           \
  T(Ship, 770, "")                                                                                 \
  T(Service, 771, "")                                                                              \
  T(ReadingCatalogue, 772, "")                                                                     \
  T(ReadingZoom, 773, "")                                                                          \
  T(Sets, 774, "")                                                                                 \
  T(SetNumber, 775, "")                                                                            \
  T(Vehicles, 776, "")                                                                             \
  T(Insert, 777, "")                                                                               \
  T(Motorized, 778, "")                                                                            \
  T(NotMotorized, 779, "")                                                                         \
  T(Zoom2, 780, "")                                                                                \
  T(Standard2, 781, "")                                                                            \
  T(Alter2, 782, "")                                                                               \
  T(NoZoom2, 783, "")                                                                              \
  T(Zoom4, 784, "")                                                                                \
  T(Standard4, 785, "")                                                                            \
  T(Alter4, 786, "")                                                                               \
  T(NoZoom4, 787, "")

namespace kwy::texts::import {
// The category items fill 755 to 771, seventeen in all, in the order of the list: item 0 is
// NoCategory and item 4 is 755 + 4 = 759, TramWorld. ReadingCatalogue follows at 772, so a further
// category cannot simply take the next number. The zoom texts form two blocks of four in the same
// order, 780 to 783 and 784 to 787; adding 4 leads from a text for zoom 2 to its partner, as from
// Standard2 (781) to Standard4 (785).
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::import

#undef KWY_TEXTS
