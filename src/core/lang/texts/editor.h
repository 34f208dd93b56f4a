/*
 * Keeps the name, number and placeholders of each vehicle editor text together in one list, from
 * which both the constants and the catalogue are made. KWY_TEXTS takes another macro as T and
 * applies it to every entry, so an entry added or changed here reaches both results at once.
 * TextCatalogues() passes the resulting array on, and RequiredTexts() merges it with the other
 * groups. DistinctTexts() uses NormalTab, Zoom2Tab and Zoom4Tab by name, so renaming one of them
 * also means a change there. New entries belong at the place of their number, because a catalogue
 * is promised in ascending order.
 */
#pragma once

#include "core/lang/texts/required_text.h"

// The vehicle editor: its Edit menu, the scale tabs, the bottom panel's pages,
// labels and check boxes.
#define KWY_TEXTS(T)                                                                               \
  T(Undo, 70, "")                                                                                  \
  T(Redo, 71, "")                                                                                  \
  T(Copy, 72, "")                                                                                  \
  T(Paste, 73, "")                                                                                 \
  T(Steam, 74, "")                                                                                 \
  T(Shift, 75, "")                                                                                 \
  T(ExportViews, 76, "")                                                                           \
  T(ImportViews, 77, "")                                                                           \
  T(Cut, 78, "")                                                                                   \
  T(Delete, 79, "")                                                                                \
  T(ViewMenu, 80, "")                                                                              \
  T(ZoomIn, 81, "")                                                                                \
  T(ZoomOut, 82, "")                                                                               \
  T(ActualSize, 83, "")                                                                            \
  T(SelectAll, 84, "")                                                                             \
  T(Deselect, 85, "")                                                                              \
  T(NormalTab, 200, "")                                                                            \
  T(Zoom2Tab, 201, "")                                                                             \
  T(Zoom4Tab, 202, "")                                                                             \
  T(Show, 203, "")                                                                                 \
  T(SizeSheet, 204, "")                                                                            \
  T(GenPropsSheet, 205, "")                                                                        \
  T(DispPropsSheet, 206, "")                                                                       \
  T(InfoLabel, 207, "")                                                                            \
  T(Layout1, 208, "")                                                                              \
  T(Layout2, 209, "")                                                                              \
  T(Length, 210, "") /* the size labels, each followed by " = " */                                 \
  T(SideHeight, 211, "")                                                                           \
  T(Width, 212, "")                                                                                \
  T(FrontHeight, 213, "")                                                                          \
  T(SingleEnded, 215, "")                                                                          \
  T(Motor, 216, "")                                                                                \
  T(Zoom2, 217, "")                                                                                \
  T(Zoom4, 218, "")                                                                                \
  T(Rev, 219, "")                                                                                  \
  T(Lwx, 220, "")                                                                                  \
  T(ExtraBack, 221, "")                                                                            \
  T(ExtraSide, 222, "")                                                                            \
  T(DoorsRight, 223, "")                                                                           \
  T(DoorsLeft, 224, "")                                                                            \
  T(PointerReadout, 225, "sii") /* the view, x and y of the cell under the pointer */              \
  T(SidePointerReadout, 226, "siii") /* the same in a side view, and its row from the bottom */    \
  T(ViewRightSide, 230, "")     /* the names of the views, by number */                            \
  T(ViewLeftSide, 231, "")                                                                         \
  T(ViewRoofS, 232, "")                                                                            \
  T(ViewFrontS, 233, "")                                                                           \
  T(ViewRoofN, 234, "")                                                                            \
  T(ViewRearN, 235, "")                                                                            \
  T(ViewFrontNExtra, 236, "")                                                                      \
  T(ViewRearSExtra, 237, "")                                                                       \
  T(ViewLeftSideExtra, 238, "")                                                                    \
  T(ViewRightSideExtra, 239, "")                                                                   \
  T(ViewRoofNExtra, 240, "")                                                                       \
  T(ViewRoofSExtra, 241, "")                                                                       \
  T(ViewRightDoors, 242, "")                                                                       \
  T(ViewRightDoorsExtra, 243, "")                                                                  \
  T(ViewLeftDoors, 244, "")                                                                        \
  T(ViewLeftDoorsExtra, 245, "")

namespace kwy::texts::editor {
// The list is expanded twice: first into the named constants, then into the elements of Catalogue.
// T(PointerReadout, 225, "sii") thus gives a name for 225 and an element with the placeholders
// "sii", one letter for each value in order: s for the view, i for x and i for y.
// SidePointerReadout has one more i for the row, and "" stands for a text without placeholders.
// Gaps in the numbers do no harm, as 213 is followed by 215, but the view names run unbroken from
// 230 to 245 in the order of the views, which an insertion must not disturb.
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::editor

#undef KWY_TEXTS
