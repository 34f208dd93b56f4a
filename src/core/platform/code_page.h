#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <span>

namespace kwy {

// The 8-bit code pages of the stored formats: the ANSI code page of the
// machine that wrote a file (document texts of older versions, headers of
// zoom files, language files without a byte-order mark) and its OEM code page
// (older single-vehicle files). A set made on a Central-European or Cyrillic
// system holds its texts in that system's pages, so the pair is a choice.
enum class CodePage { Ansi, Oem };

// An ANSI code page with the OEM code page of the same script, as one
// system has them: 1250 with 852, 1251 with 866, ...
struct CodePagePair {
  int ansi = 1252;
  int oem = 850;
  bool operator==(const CodePagePair &) const = default;
};

// The pairs of the single-byte Windows code pages, Western European first.
std::span<const CodePagePair> CodePagePairs();
// The pair with ANSI page `ansi`, if it is one of them.
const CodePagePair *FindCodePagePair(int ansi);

// The pair older Windows systems of `locale`'s language used; 1252/850 for
// a language they had no page of their own for.
CodePagePair CodePagesOfLocale(const QLocale &locale);

// The pair this system suggests: the system's own on Windows; elsewhere the
// one the locale's language is written in, 1252/850 where it suggests none.
CodePagePair SuggestedCodePages();

// The pair the texts of this process are read and written in, from the start
// the suggested one.
CodePagePair CurrentCodePages();
void UseCodePages(CodePagePair pair);

QString DecodeCodePage(QByteArrayView bytes, CodePage page);
// A character the code page lacks is written as "?".
QByteArray EncodeCodePage(QStringView text, CodePage page);

inline QString FromAnsi(QByteArrayView bytes) { return DecodeCodePage(bytes, CodePage::Ansi); }
inline QByteArray ToAnsi(QStringView text) { return EncodeCodePage(text, CodePage::Ansi); }
inline QString FromOem(QByteArrayView bytes) { return DecodeCodePage(bytes, CodePage::Oem); }

} // namespace kwy
