/*
 * Defines the texts of the main window's menus and of the shared Edit menu as one list, which is
 * turned into constants for the code that shows them and into a Catalogue for the code that
 * collects them. The numbers fall into two ranges, 1 to 45 and 670 to 679, so this group's entries
 * end up at both sides of other groups in RequiredTexts(). Two entries are no menu captions:
 * MissingText is a format that takes a number, and QtLanguage holds a locale name of the form that
 * QtTranslation::Use() accepts.
 */
#pragma once

#include "core/lang/texts/required_text.h"

// The main window's menus, and the Edit menu every document window shows.
#define KWY_TEXTS(T)                                                                               \
  T(MissingText, 1, "i") /* the format of the missing-text box: the number */                      \
  T(QtLanguage, 2, "")   /* the language of Qt's own texts, a locale name: "de" */                 \
  T(File, 5, "")                                                                                   \
  T(Edit, 6, "")                                                                                   \
  T(Options, 7, "")                                                                                \
  T(Window, 8, "")                                                                                 \
  T(Help, 9, "")                                                                                   \
  T(New, 15, "")                                                                                   \
  T(Open, 16, "")                                                                                  \
  T(Save, 17, "")                                                                                  \
  T(SaveAs, 18, "")                                                                                \
  T(Import, 19, "")                                                                                \
  T(Exit, 20, "")                                                                                  \
  T(Close, 21, "")                                                                                 \
  T(CloseAll, 22, "")                                                                              \
  T(SaveAll, 23, "")                                                                               \
  T(ClearHistory, 24, "")                                                                          \
  T(Language, 30, "")                                                                              \
  T(PixelGrid, 31, "")                                                                             \
  T(TextEncoding, 32, "") /* the submenu of the code pages of older files */                      \
  T(Tile, 40, "")                                                                                  \
  T(Cascade, 41, "")                                                                               \
  T(Minimize, 42, "")                                                                              \
  T(Arrange, 43, "")                                                                               \
  T(About, 45, "")                                                                                 \
  T(CodePageWestern, 670, "") /* the scripts of the code page pairs, 1252/850 ... */               \
  T(CodePageCentral, 671, "")                                                                      \
  T(CodePageCyrillic, 672, "")                                                                     \
  T(CodePageGreek, 673, "")                                                                        \
  T(CodePageTurkish, 674, "")                                                                      \
  T(CodePageBaltic, 675, "")                                                                       \
  T(CodePageHebrew, 676, "")                                                                       \
  T(CodePageArabic, 677, "")                                                                       \
  T(CodePageVietnamese, 678, "")                                                                   \
  T(CodePageThai, 679, "")

namespace kwy::texts::menu {
// The entries in the list stand side by side without separators, so the macro passed as T has to
// bring its own: what ends a declaration for the names, a comma between the elements of the array.
// The namespace keeps equal names apart: Edit is 6 here, 50 in the file window and 60 in the fleet
// window, and code has to name the group it means. Within this one list a name may occur only
// once, and none may be called Catalogue, since either would declare the same name twice.
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::menu

#undef KWY_TEXTS
