#pragma once

#include <QString>
#include <QStringList>

namespace kwy {

// What the editor's command line asks for.
enum class CommandLineRequest {
  Start,   // show the main window, opening `document` if there is one
  Help,    // -h, --help
  Version, // --version
  Refused, // an option the editor does not know
};

struct EditorCommandLine {
  CommandLineRequest request = CommandLineRequest::Start;
  QString document;      // Start: the document to open at start-up, "" for none
  QString refusedOption; // Refused: the option as it was given
};

// Reads the arguments after the program's name. Options may stand anywhere
// before "--", which ends them; any other argument starting with "-" (but
// "-" itself) is an option, so a document named like one is given after
// "--". The first plain argument is the document; further ones are ignored,
// as the editor opens one document at start-up. Help goes before version;
// an unknown option refuses the whole line, even beside --help.
EditorCommandLine ReadEditorCommandLine(const QStringList &arguments);

enum class AnswerStream { Out, Err };

// The editor's answer to a command line it answers without a window: the
// text, where it goes and the exit status. For Start, nothing.
struct CommandLineAnswer {
  AnswerStream stream = AnswerStream::Out;
  QString text;
  int exitStatus = 0;
};

inline constexpr int ExitBadArguments = 2;

CommandLineAnswer AnswerCommandLine(const EditorCommandLine &line);

// Prints `answer` where it goes and returns its exit status, or 1 with the
// reason on standard error when the text did not all arrive on standard
// output (a closed stream, a full disk).
int PrintCommandLineAnswer(const CommandLineAnswer &answer);

} // namespace kwy
