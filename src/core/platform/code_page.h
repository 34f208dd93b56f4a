#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kwy {

// The 8-bit code pages of the stored formats: the system's ANSI code page
// (document texts of older versions, headers of zoom files, language files
// without a byte-order mark) and its OEM code page (older single-vehicle
// files). On Windows these are the system's own; elsewhere Windows-1252 and
// IBM 850, which is what the game's players' systems use.
enum class CodePage { Ansi, Oem };

QString DecodeCodePage(QByteArrayView bytes, CodePage page);
// A character the code page lacks is written as "?".
QByteArray EncodeCodePage(QStringView text, CodePage page);

inline QString FromAnsi(QByteArrayView bytes) { return DecodeCodePage(bytes, CodePage::Ansi); }
inline QByteArray ToAnsi(QStringView text) { return EncodeCodePage(text, CodePage::Ansi); }
inline QString FromOem(QByteArrayView bytes) { return DecodeCodePage(bytes, CodePage::Oem); }

} // namespace kwy
