#pragma once

#include "core/lang/texts/required_text.h"

// The pictures of the vehicles: the Options menu's choice of pictures in the
// lists, the Train Preview item of the file and fleet windows' popups, and
// the train preview window.
#define KWY_TEXTS(T)                                                                               \
  T(ListPictures, 620, "") /* the Options submenu, then its three choices */                       \
  T(PicturesOff, 621, "")                                                                          \
  T(PicturesSmall, 622, "")                                                                        \
  T(PicturesLarge, 623, "")                                                                        \
  T(TrainPreview, 624, "") /* the popup item of the file and fleet windows */                      \
  T(Caption, 625, "s")     /* the preview's caption: the fleet window's "[document] - fleet" */    \
  T(Scale, 626, "")        /* the labels of the preview's controls */                              \
  T(Zoom, 627, "")                                                                                 \
  T(Gap, 628, "")                                                                                  \
  T(Export, 629, "")                                                                               \
  T(ExportTitle, 630, "")                                                                          \
  T(PngFilter, 631, "")                                                                            \
  T(Shown, 632, "iii")      /* the status line: vehicles, width and height in pixels */            \
  T(Substituted, 633, "ii") /* vehicles without the scale, of how many */                          \
  T(NothingShown, 634, "")

namespace kwy::texts::pictures {
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::pictures

#undef KWY_TEXTS
