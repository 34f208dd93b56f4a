#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace kwy {

// Text numbers that several windows share, or that the language code uses.
inline constexpr int TextMissingFormat = 1;        // format, one integer: the missing number
inline constexpr int TextEditMenu = 6;             // the Edit menu of every document window
inline constexpr int TextInputCancel = 521;        // Cancel button of the input dialog
inline constexpr int TextClose = 522;              // Close button of the dialogs
inline constexpr int TextInformationCaption = 540; // box captions ...
inline constexpr int TextDeleteCaption = 541;
inline constexpr int TextQuestionCaption = 542;
inline constexpr int TextWarningCaption = 543;
inline constexpr int TextErrorCaption = 544;
inline constexpr int TextFileError = 555;          // format, one string: the path
inline constexpr int TextCannotLoadLanguage = 567; // format, one string: the file name
inline constexpr int TextLanguageFolderOnly = 574; // format, one string: the folder
inline constexpr int TextReplaceReadOnly = 575;    // format, one string: the path
inline constexpr int TextLanguageFilter = 513;
inline constexpr int TextLanguageDialogTitle = 701;

// A text the program uses, with the arguments it is formatted with: one
// letter per placeholder, in order, "s" for a string and "i" for an integer.
// Texts that are not formats have none.
struct RequiredText {
  std::int32_t number;
  const char *args;
};

// Every text number the program uses, ascending, once each. A language file
// must hold all of them, and its format texts exactly these placeholders.
const QList<RequiredText> &RequiredTexts();

// Groups of texts that must differ from each other: the editor tells its scale
// tabs apart by their captions.
const QList<QList<std::int32_t>> &DistinctTexts();

} // namespace kwy
