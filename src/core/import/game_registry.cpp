/*
 * Lists the string values of the game's registry key as paths of this system. On Windows they come
 * from the registry API; elsewhere user.reg of the Wine prefix is parsed line by line, with
 * TakeQuoted and SectionName undoing the escapes, and MapWinePath leads each Windows path through
 * the prefix's drive links. WindowsPathOf goes the opposite way, for showing a folder as the game
 * knows it. A missing key or file gives an empty list, and a line that does not parse is skipped.
 */
#include "core/import/game_registry.h"

#include "core/import/game_file.h"
#include "core/import/game_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kwy {

namespace {

int HexDigit(QChar c) {
  if (c >= u'0' && c <= u'9')
    return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f')
    return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F')
    return c.unicode() - u'A' + 10;
  return -1;
}

// Reads a quoted string of a Wine registry file starting at `at` (the opening
// quote), undoing the escapes Wine writes; `at` ends after the closing quote.
// False when the string is not closed on the line.
bool TakeQuoted(QStringView line, qsizetype &at, QString &text) {
  if (at >= line.size() || line[at] != u'"')
    return false;
  text.clear();
  for (++at; at < line.size(); ++at) {
    const QChar c = line[at];
    if (c == u'"') {
      ++at;
      return true;
    }
    // A backslash at the end of the line has nothing to escape and is taken literally; the string
    // is then unclosed and refused.
    if (c != u'\\' || at + 1 >= line.size()) {
      text += c;
      continue;
    }
    const QChar e = line[++at];
    switch (e.unicode()) {
    case u'a': text += u'\a'; break;
    case u'b': text += u'\b'; break;
    case u'e': text += QChar(0x1B); break;
    case u'f': text += u'\f'; break;
    case u'n': text += u'\n'; break;
    case u'r': text += u'\r'; break;
    case u't': text += u'\t'; break;
    case u'v': text += u'\v'; break;
    case u'x': {
      char16_t unit = 0;
      int digits = 0;
      // At most four hex digits, one UTF-16 unit: "\x00e9" gives U+00E9, and a fifth digit would
      // be plain text. Looking one character ahead leaves the first non-digit for the outer loop.
      while (digits < 4 && at + 1 < line.size() && HexDigit(line[at + 1]) >= 0) {
        unit = char16_t(unit * 16 + HexDigit(line[++at]));
        ++digits;
      }
      text += QChar(unit);
      break;
    }
    default:
      // Octal, up to three digits: "\101" goes 1, 1*8+0 = 8, 8*8+1 = 65, which is "A".
      if (e >= u'0' && e <= u'7') {
        char16_t unit = char16_t(e.unicode() - u'0');
        for (int digits = 1;
             digits < 3 && at + 1 < line.size() && line[at + 1] >= u'0' && line[at + 1] <= u'7';
             ++digits)
          unit = char16_t(unit * 8 + (line[++at].unicode() - u'0'));
        text += QChar(unit);
      } else {
        text += e; // \\ and \" and anything else stand for themselves
      }
    }
  }
  return false;
}

// The key name of a section line "[name] timestamp", unescaped.
QString SectionName(QStringView line) {
  // The last bracket is sought because a key name may itself hold "]"; the timestamp after it is
  // ignored.
  const qsizetype end = line.lastIndexOf(u']');
  if (end < 1)
    return {};
  QString name;
  const QStringView inner = line.sliced(1, end - 1);
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] == u'\\' && i + 1 < inner.size())
      ++i;
    name += inner[i];
  }
  return name;
}

} // namespace

std::vector<RegistryValue> ReadWineRegistryKey(QByteArrayView file, QStringView key) {
  std::vector<RegistryValue> values;
  const QString text = QString::fromUtf8(file);
  bool inKey = false;
  for (QStringView line : QStringView(text).split(u'\n')) {
    if (line.endsWith(u'\r'))
      line.chop(1);
    if (line.startsWith(u'[')) {
      // Each section line decides anew, so values of subkeys, which have sections of their own,
      // stay out.
      inKey = SectionName(line).compare(key, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inKey || !line.startsWith(u'"'))
      continue;
    RegistryValue value;
    qsizetype at = 0;
    if (!TakeQuoted(line, at, value.name) || at >= line.size() || line[at] != u'=')
      continue;
    ++at;
    const QStringView expandKind(u"str(2):");
    if (line.sliced(at).startsWith(expandKind))
      at += expandKind.size();
    // Kinds such as dword: or hex: have no quote at this point, so TakeQuoted refuses them and the
    // value is left out.
    if (TakeQuoted(line, at, value.data))
      values.push_back(std::move(value));
  }
  return values;
}

QString WinePrefix() {
  const QString prefix = qEnvironmentVariable("WINEPREFIX");
  return prefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : prefix;
}

QString MapWinePath(const QString &prefix, const QString &windowsPath) {
  if (windowsPath.size() < 2 || windowsPath[1] != u':' || !windowsPath[0].isLetter() ||
      (windowsPath.size() > 2 && windowsPath[2] != u'\\'))
    return {};
  // Skips "X:\"; for a bare "X:" nothing remains and the drive's root results. "C:\Games\KOLP\"
  // becomes "dosdevices/c:/Games/KOLP/" under the prefix.
  QString rest = windowsPath.mid(3);
  rest.replace(u'\\', u'/');
  const QString drive = QStringLiteral("dosdevices/") + windowsPath[0].toLower() + u':';
  return GamePath(prefix + u'/', rest.isEmpty() ? drive + u'/' : drive + u'/' + rest);
}

QString WindowsPathOf(const QString &prefix, const QString &folder) {
  // Links are resolved on both sides, since the drives are links themselves. A folder that does
  // not exist has no canonical path and gives an empty result.
  const QString target = QFileInfo(folder).canonicalFilePath();
  if (target.isEmpty())
    return {};
  const QDir devices(prefix + QStringLiteral("/dosdevices"));
  static const QRegularExpression driveName(QStringLiteral("^[a-z]:$"));
  QString best;
  QChar bestDrive;
  for (const QFileInfo &drive : devices.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!driveName.match(drive.fileName()).hasMatch())
      continue;
    const QString root = drive.canonicalFilePath();
    // Only a longer root replaces the best one, so a drive mapped to a subfolder of another drive
    // is preferred.
    if (root.isEmpty() || root == QStringLiteral("/") || root.size() <= best.size())
      continue;
    // The added "/" keeps root "/a/b" from matching "/a/bc".
    if (target == root || target.startsWith(root + u'/')) {
      best = root;
      bestDrive = drive.fileName()[0].toUpper();
    }
  }
  if (best.isEmpty())
    return {};
  QString rest = target.mid(best.size());
  rest.replace(u'/', u'\\');
  // The canonical path has lost its trailing separator, but file names are glued to installation
  // folders, so it is put back when `folder` had one. A drive's root always gets it: "C:\".
  if (!rest.endsWith(u'\\') && (folder.endsWith(u'/') || folder.endsWith(u'\\') || rest.isEmpty()))
    rest += u'\\';
  return QString(bestDrive) + u':' + rest;
}

#ifdef Q_OS_WIN

QString ShownInstallationFolder(const QString &folder) { return folder; }

std::vector<RegistryValue> GameRegistryValues() {
  std::vector<RegistryValue> values;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(GameRegistryKey), 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return values;
  DWORD count = 0, maxName = 0, maxData = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxName,
                       &maxData, nullptr, nullptr) == ERROR_SUCCESS) {
    // The reported name length leaves out the terminator, hence one more; the data buffer gets a
    // spare character that RegEnumValueW is not told about.
    std::vector<wchar_t> name(maxName + 1);
    std::vector<BYTE> data(maxData + sizeof(wchar_t));
    for (DWORD i = 0; i < count; ++i) {
      DWORD nameLength = DWORD(name.size());
      DWORD dataBytes = DWORD(data.size() - sizeof(wchar_t));
      DWORD type = 0;
      if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(),
                        &dataBytes) != ERROR_SUCCESS ||
          (type != REG_SZ && type != REG_EXPAND_SZ))
        continue;
      QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()),
                                             dataBytes / sizeof(wchar_t));
      // Registry strings may be stored with or without terminating nulls, and these would
      // otherwise become part of the path.
      while (text.endsWith(QChar(0)))
        text.chop(1);
      values.push_back({QString::fromWCharArray(name.data(), nameLength), text});
    }
  }
  RegCloseKey(key);
  return values;
}

#else

std::vector<RegistryValue> GameRegistryValues() {
  const QString prefix = WinePrefix();
  const FileBytes file = ReadGameFile(prefix + QStringLiteral("/user.reg"), MaxGameTextFileBytes);
  if (file.problem != FileProblem::None)
    return {};
  std::vector<RegistryValue> values = ReadWineRegistryKey(file.bytes, GameRegistryKey);
  for (RegistryValue &value : values) {
    // The Windows spelling is kept before `data` is overwritten. Data without a drive letter maps
    // to an empty path, which does not pass as an installation folder.
    value.shown = value.data;
    value.data = MapWinePath(prefix, value.data);
  }
  return values;
}

QString ShownInstallationFolder(const QString &folder) {
  const QString windows = WindowsPathOf(WinePrefix(), folder);
  return windows.isEmpty() ? folder : windows;
}

#endif

} // namespace kwy
