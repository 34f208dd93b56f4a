#include "core/platform/code_page.h"

#include <QHash>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kwy {

namespace {

constexpr std::array<CodePagePair, 10> Pairs = {{
    {1252, 850},  // Western European
    {1250, 852},  // Central European
    {1251, 866},  // Cyrillic
    {1253, 737},  // Greek
    {1254, 857},  // Turkish
    {1257, 775},  // Baltic
    {1255, 862},  // Hebrew
    {1256, 720},  // Arabic
    {1258, 1258}, // Vietnamese
    {874, 874},   // Thai
}};

// Texts are also written on the thread of the recovery copies, so the pair
// and the tables are safe to use from any thread.
// Both pages in one word, so that the worker thread of recovery copies reads
// the pair whole while the interface thread may change it; a word of two
// separate ints would need the atomic library where it is not lock-free.
std::uint64_t Packed(CodePagePair pair) {
  return std::uint64_t(std::uint32_t(pair.ansi)) << 32 | std::uint32_t(pair.oem);
}
CodePagePair Unpacked(std::uint64_t word) {
  return {int(std::uint32_t(word >> 32)), int(std::uint32_t(word))};
}
std::atomic<std::uint64_t> current = Packed(SuggestedCodePages());

int PageNumber(CodePage page) {
  const CodePagePair pair = Unpacked(current.load());
  return page == CodePage::Ansi ? pair.ansi : pair.oem;
}

} // namespace

std::span<const CodePagePair> CodePagePairs() { return Pairs; }

const CodePagePair *FindCodePagePair(int ansi) {
  const auto it = std::ranges::find(Pairs, ansi, &CodePagePair::ansi);
  return it == Pairs.end() ? nullptr : &*it;
}

CodePagePair CurrentCodePages() { return Unpacked(current.load()); }
void UseCodePages(CodePagePair pair) { current.store(Packed(pair)); }

namespace {

// The language of the locale, by the script its older Windows systems used.
int AnsiPageOfLanguage(QLocale::Language language) {
  switch (language) {
  case QLocale::Czech:
  case QLocale::Polish:
  case QLocale::Slovak:
  case QLocale::Hungarian:
  case QLocale::Slovenian:
  case QLocale::Croatian:
  case QLocale::Romanian:
  case QLocale::Albanian:
  case QLocale::Bosnian: return 1250;
  case QLocale::Russian:
  case QLocale::Ukrainian:
  case QLocale::Belarusian:
  case QLocale::Bulgarian:
  case QLocale::Serbian:
  case QLocale::Macedonian:
  case QLocale::Kazakh: return 1251;
  case QLocale::Greek: return 1253;
  case QLocale::Turkish:
  case QLocale::Azerbaijani: return 1254;
  case QLocale::Estonian:
  case QLocale::Latvian:
  case QLocale::Lithuanian: return 1257;
  case QLocale::Hebrew: return 1255;
  case QLocale::Arabic:
  case QLocale::Persian:
  case QLocale::Urdu: return 1256;
  case QLocale::Vietnamese: return 1258;
  case QLocale::Thai: return 874;
  default: return 1252;
  }
}

} // namespace

CodePagePair CodePagesOfLocale(const QLocale &locale) {
  int ansi = AnsiPageOfLanguage(locale.language());
  // Serbian and Bosnian in Latin letters were written in the Central-European page.
  if (ansi == 1251 && locale.script() == QLocale::LatinScript)
    ansi = 1250;
  return *FindCodePagePair(ansi);
}

#ifdef Q_OS_WIN

CodePagePair SuggestedCodePages() { return {int(GetACP()), int(GetOEMCP())}; }

namespace {
// The system's own pages by their aliases, so that texts read as the system
// reads them while the pair is the system's.
UINT SystemPage(CodePage page) {
  const CodePagePair system = SuggestedCodePages();
  const int number = PageNumber(page);
  if (number == (page == CodePage::Ansi ? system.ansi : system.oem))
    return page == CodePage::Ansi ? CP_ACP : CP_OEMCP;
  return UINT(number);
}
} // namespace

QString DecodeCodePage(QByteArrayView bytes, CodePage page) {
  if (bytes.isEmpty())
    return {};
  const int n =
      MultiByteToWideChar(SystemPage(page), 0, bytes.data(), int(bytes.size()), nullptr, 0);
  QString text(n, Qt::Uninitialized);
  MultiByteToWideChar(SystemPage(page), 0, bytes.data(), int(bytes.size()),
                      reinterpret_cast<wchar_t *>(text.data()), n);
  return text;
}

// A character the page lacks becomes "?", as elsewhere, not the nearest
// letter the system would pick for it (L for an L with a stroke): what a name
// lost stays visible.
// A character outside the BMP is one character the page lacks, and is
// written as one "?": systems differ in whether they substitute its two
// halves once or twice.
QByteArray EncodeCodePage(QStringView text, CodePage page) {
  if (text.isEmpty())
    return {};
  QString single;
  single.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      single.append(u'?');
      ++i;
    } else {
      single.append(text[i]);
    }
  }
  const auto *wide = reinterpret_cast<const wchar_t *>(single.utf16());
  constexpr DWORD Flags = WC_NO_BEST_FIT_CHARS;
  const int n = WideCharToMultiByte(SystemPage(page), Flags, wide, int(single.size()), nullptr, 0,
                                    "?", nullptr);
  QByteArray bytes(n, Qt::Uninitialized);
  WideCharToMultiByte(SystemPage(page), Flags, wide, int(single.size()), bytes.data(), n, "?",
                      nullptr);
  return bytes;
}

#else

namespace {

// The program's own tables of bytes 0x80 to 0xFF, for where Qt has no
// converter of these pages. Bytes 0x00 to 0x7F are ASCII in every page.
// Windows-1252 leaves five bytes unassigned; Windows maps them to the C1
// controls of the same value, and so do we.
constexpr char16_t Windows1252High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF};

constexpr char16_t Ibm850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// The characters of one page's bytes 0x80 to 0xFF and the bytes of those
// characters. Made once per page from Qt's converter, byte by byte, so that
// a byte the page leaves unassigned keeps the C1 control of its value and a
// character the page lacks becomes "?" (the converter's own substitute would
// be a control byte).
struct PageTable {
  std::array<char16_t, 128> high{};
  QHash<char16_t, char> reverse;
};

QByteArray ConverterName(int number) {
  return number >= 1250  ? "windows-" + QByteArray::number(number)
         : number == 874 ? QByteArrayLiteral("windows-874")
                         : "IBM" + QByteArray::number(number);
}

PageTable MakeTable(int number) {
  PageTable table;
  QStringDecoder decoder(ConverterName(number).constData());
  const char16_t *fallback = number == 850 ? Ibm850High : Windows1252High;
  for (int i = 0; i < 128; ++i) {
    char16_t u = fallback[i];
    if (decoder.isValid()) {
      const char byte = char(0x80 + i);
      const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
      u = decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter ? decoded[0].unicode()
                                                                           : char16_t(0x80 + i);
    }
    table.high[std::size_t(i)] = u;
  }
  for (int i = 127; i >= 0; --i)
    table.reverse.insert(table.high[std::size_t(i)], char(0x80 + i));
  return table;
}

// A table, once made, stays where it is: the map keeps its elements in
// place, so only the lookup needs the lock.
const PageTable &TableOf(CodePage page) {
  static std::mutex lock;
  static std::map<int, PageTable> tables;
  const int number = PageNumber(page);
  const std::lock_guard guard(lock);
  auto it = tables.find(number);
  if (it == tables.end())
    it = tables.emplace(number, MakeTable(number)).first;
  return it->second;
}

} // namespace

CodePagePair SuggestedCodePages() { return CodePagesOfLocale(QLocale::system()); }

QString DecodeCodePage(QByteArrayView bytes, CodePage page) {
  const PageTable &table = TableOf(page);
  QString text(bytes.size(), Qt::Uninitialized);
  QChar *out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b < 0x80 ? char16_t(b) : table.high[b - 0x80]);
  }
  return text;
}

QByteArray EncodeCodePage(QStringView text, CodePage page) {
  const QHash<char16_t, char> &reverse = TableOf(page).reverse;
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      bytes.append(char(u));
    } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      bytes.append('?'); // one character outside the code page, written once
      ++i;
    } else {
      bytes.append(reverse.value(u, '?'));
    }
  }
  return bytes;
}

#endif

} // namespace kwy
