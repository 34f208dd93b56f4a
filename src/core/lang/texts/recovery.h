#pragma once

#include "core/lang/texts/required_text.h"

// The recovery copies: the restore dialog at the start, its notes on each
// copy, the boxes around it and the Options submenu.
#define KWY_TEXTS(T)                                                                               \
  T(Caption, 640, "")                                                                              \
  T(Intro, 641, "")                                                                                \
  T(DocumentColumn, 642, "")                                                                       \
  T(FolderColumn, 643, "")                                                                         \
  T(TimeColumn, 644, "")                                                                           \
  T(NoteColumn, 645, "")                                                                           \
  T(Restore, 646, "")                                                                              \
  T(Discard, 647, "")                                                                              \
  T(Later, 648, "")                                                                                \
  T(SavedSince, 649, "") /* the notes of a copy that can be restored */                            \
  T(GoneSince, 650, "")                                                                            \
  T(NeverSaved, 651, "")                                                                           \
  T(NoCopy, 652, "")          /* the notes of a copy that cannot be restored */                    \
  T(UnreadableCopy, 653, "s") /* the file of the copy; the reason follows */                       \
  T(ForeignCopy, 654, "")                                                                          \
  T(NewerCopy, 655, "")                                                                            \
  T(DamagedCopy, 656, "i")     /* the byte offset in its description */                            \
  T(DamagedCopyFile, 657, "s") /* the file of the copy */                                          \
  T(DiscardQuestion, 658, "i") /* the number of copies; a Yes/No question */                       \
  T(RestoreFailed, 659, "s")   /* the document; a note above follows */                            \
  T(CopyFailed, 660, "s")      /* the status line: the path; the reason follows */                 \
  T(Menu, 661, "")             /* the Options submenu */                                           \
  T(Off, 662, "")                                                                                  \
  T(AfterPause, 663, "i") /* seconds */

namespace kwy::texts::recovery {
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::recovery

#undef KWY_TEXTS
