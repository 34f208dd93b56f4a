#pragma once

#include "core/lang/texts/required_text.h"

// Redrawing one scale of a vehicle from another: the editor's menu items, the
// dialog, and the question when a zoom layer is added.
#define KWY_TEXTS(T)                                                                               \
  T(RedrawFromNormal, 680, "")  /* the Edit menu item on a zoom 2 layer */                         \
  T(RedrawFromSmaller, 681, "") /* on a zoom 4 layer: from the normal scale or zoom 2 */           \
  T(MakeNormal, 682, "")        /* on the normal scale: from zoom 2 or zoom 4 */                   \
  T(Caption, 683, "")                                                                              \
  T(From, 684, "")                                                                                 \
  T(Doubled, 685, "")                                                                              \
  T(Smooth, 686, "")                                                                               \
  T(Majority, 687, "")                                                                             \
  T(TopLeft, 688, "")                                                                              \
  T(ViewsShown, 689, "")                                                                           \
  T(Selection, 690, "")                                                                            \
  T(Apply, 691, "")                                                                                \
  T(SizesDiffer, 692, "ss") /* the scale redrawn, the scale drawn from */                          \
  T(Before, 693, "")                                                                               \
  T(After, 694, "")                                                                                \
  T(SmoothFill, 695, "") /* asked when a new zoom layer is filled from a smaller one */            \
  T(Close, 696, "")      /* the dialog's own: the steam dialog consumes the shared 522 */

namespace kwy::texts::scale {
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::scale

#undef KWY_TEXTS
