#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kwy {

// Whether an argument's text stands for what the program was given.
enum class ArgumentText {
  Faithful,
  // Elsewhere than on Windows an argument is bytes, which Qt reads as UTF-8
  // (QFile::decodeName); bytes that are not UTF-8 (a file named under another
  // encoding) come out as other text, and a file of that name would be
  // another file than the one the user named.
  Altered,
};

// An argument the program was started with.
struct ProgramArgument {
  QString text;
  ArgumentText form = ArgumentText::Faithful;
  // For messages: the text, or for an altered argument its bytes as far as
  // they are text, each other byte as \xNN (a backslash as \\).
  QString shown;
};

// The arguments the program was started with, after its own name, read
// before any application object exists. On Windows they come from the wide
// command line, so that every file name survives; elsewhere they are `argv`
// as QFile::decodeName reads it, an argument whose bytes QFile::encodeName
// does not give back from its text Altered.
std::vector<ProgramArgument> ProgramArguments(int argc, char **argv);

// A file name of bytes as messages show it: as UTF-8 text where the bytes
// are that, each other byte as \xNN, a backslash as \\.
QString ShownName(const QByteArray &bytes);

// The texts of arguments, whatever their form.
QStringList ArgumentTexts(const std::vector<ProgramArgument> &arguments);

} // namespace kwy
