/*
 * Turns the program's arguments into QStrings and notes which of them lost something on the way.
 * On Windows the wide command line is split and `argv` ignored; elsewhere each argument is decoded
 * and encoded again to see whether its bytes return. Those that do not are spelled out by
 * ShownName.
 */
#include "core/platform/program_arguments.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#else
#include <QFile>
#endif

namespace kwy {

namespace {

// The longest character of UTF-8.
constexpr int MaxUtf8Bytes = 4;

} // namespace

#ifdef Q_OS_WIN

std::vector<ProgramArgument> ProgramArguments(int, char **) {
  std::vector<ProgramArgument> arguments;
  int count = 0;
  LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words)
    return arguments;
  for (int i = 1; i < count; ++i) {
    const QString text = QString::fromWCharArray(words[i]);
    arguments.push_back({text, ArgumentText::Faithful, text});
  }
  // The word list is a single allocation, freed once its texts have been copied into QStrings.
  LocalFree(words);
  return arguments;
}

#else

namespace {

bool ComesBack(const QByteArray &bytes) {
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

} // namespace

std::vector<ProgramArgument> ProgramArguments(int argc, char **argv) {
  std::vector<ProgramArgument> arguments;
  for (int i = 1; i < argc; ++i) {
    const QByteArray bytes(argv[i]);
    const QString text = QFile::decodeName(bytes);
    if (ComesBack(bytes))
      arguments.push_back({text, ArgumentText::Faithful, text});
    else
      arguments.push_back({text, ArgumentText::Altered, ShownName(bytes)});
  }
  return arguments;
}

#endif

QString ShownName(const QByteArray &bytes) {
  QString shown;
  qsizetype at = 0;
  while (at < bytes.size()) {
    // The shortest run of bytes from here that is a character.
    qsizetype length = 1;
    while (length <= MaxUtf8Bytes && at + length <= bytes.size()) {
      const QByteArray part = bytes.mid(at, length);
      // Broken or incomplete UTF-8 decodes to a replacement character, which encodes to other
      // bytes, so only whole characters pass.
      if (QString::fromUtf8(part).toUtf8() == part)
        break;
      ++length;
    }
    // No run from here is a character, so one byte is escaped and the search resumes at the next:
    // the bytes 61 FF 62 become a\xffb.
    if (length > MaxUtf8Bytes || at + length > bytes.size()) {
      shown += QStringLiteral("\\x%1").arg(std::uint8_t(bytes[at]), 2, 16, QChar(u'0'));
      ++at;
      continue;
    }
    const QString part = QString::fromUtf8(bytes.mid(at, length));
    // Doubling a real backslash keeps a name that contains the text \xff apart from an escaped
    // byte.
    shown += part == u"\\" ? QStringLiteral("\\\\") : part;
    at += length;
  }
  return shown;
}

QStringList ArgumentTexts(const std::vector<ProgramArgument> &arguments) {
  QStringList texts;
  for (const ProgramArgument &argument : arguments)
    texts << argument.text;
  return texts;
}

} // namespace kwy
