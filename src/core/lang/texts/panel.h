/*
 * Lists the texts of the tool and colour panel once and expands the list into named constants and
 * a Catalogue array, which TextCatalogues() includes among its groups. Several runs of entries
 * follow an order set elsewhere: the tool hints from 120 to 127 that of the tools, the colour
 * types from 131 to 142 that of the types. ReplaceHint and CtrlWheel come after the tool hints but
 * are additions to them, not hints of further tools. SelectionSize and DocumentCount are prefixes,
 * so the value that follows is no placeholder and their third argument stays "".
 */
#pragma once

#include "core/lang/texts/required_text.h"

// The tool and colour panel on the main window's right edge, and the prefix of
// the main window's status text.
#define KWY_TEXTS(T)                                                                               \
  T(SingleSel, 100, "")                                                                            \
  T(SelectionSize, 101, "") /* prefix of the selection size label */                               \
  T(DocumentCount, 102, "") /* prefix of the number of open documents */                           \
  T(FillEverywhere, 103, "")                                                                       \
  T(Save, 110, "")                                                                                 \
  T(Copy, 111, "")                                                                                 \
  T(Paste, 112, "")                                                                                \
  T(MirrorHor, 113, "")                                                                            \
  T(MirrorVer, 114, "")                                                                            \
  T(Rotate, 115, "")                                                                               \
  T(PenHint, 120, "") /* the tool hints, in the order of the tools */                              \
  T(LineHint, 121, "")                                                                             \
  T(RectHint, 122, "")                                                                             \
  T(FillHint, 123, "")                                                                             \
  T(SelectHint, 124, "")                                                                           \
  T(ColorHint, 125, "")                                                                            \
  T(ZoomInHint, 126, "")                                                                           \
  T(ZoomOutHint, 127, "")                                                                          \
  T(ReplaceHint, 128, "") /* the second line of the fill tool's hint */                            \
  T(CtrlWheel, 129, "")   /* in the zoom buttons' hints, after their keys */                       \
  T(ColorGroup, 130, "")                                                                           \
  T(TypeNormal, 131, "") /* the colour types, in their order */                                    \
  T(TypeTransparent, 132, "")                                                                      \
  T(TypeHalfTransparent, 133, "")                                                                  \
  T(TypeLight, 134, "")                                                                            \
  T(TypeLampWhite, 135, "")                                                                        \
  T(TypeLampRed, 136, "")                                                                          \
  T(TypeWindow0Yellow, 137, "")                                                                    \
  T(TypeWindow1Yellow, 138, "")                                                                    \
  T(TypeWindow2Yellow, 139, "")                                                                    \
  T(TypeWindow0Neon, 140, "")                                                                      \
  T(TypeWindow1Neon, 141, "")                                                                      \
  T(TypeWindow2Neon, 142, "")                                                                      \
  T(DaylightGroup, 150, "")                                                                        \
  T(Daylight, 151, "")                                                                             \
  T(Night012, 152, "")                                                                             \
  T(Night01, 153, "")                                                                              \
  T(Night0, 154, "")                                                                               \
  T(DisplayGroup, 155, "")                                                                         \
  T(Normal, 156, "")                                                                               \
  T(Side2, 157, "")                                                                                \
  T(Doors, 158, "")                                                                                \
  T(Both, 159, "")

namespace kwy::texts::panel {
// Both expansions must come before the #undef below, which frees the name KWY_TEXTS for the next
// header; text_catalog.cpp includes many of these headers in a row, each with a list of its own
// under that name. Notes inside the list have to be block comments: the backslashes join its lines
// before comments are removed, so a line comment would swallow all entries after it. For the same
// reason each line of the list but the last needs its backslash. As inline constexpr data,
// Catalogue is one array for all source files that include this header, with a size that follows
// from the list.
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::panel

#undef KWY_TEXTS
