#pragma once

#include "core/platform/program_arguments.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kwy {

// What the editor's command line asks for.
enum class CommandLineRequest {
  Start,   // show the main window, opening `documents`
  Help,    // -h, --help
  Version, // --version
  Refused, // an option the editor does not know
};

// Whether the documents go to an editor already running for the user.
enum class EditorInstance {
  Shared, // hand them to the running editor, if there is one, and end
  Own,    // --new-instance: start another editor all the same
};

struct EditorCommandLine {
  CommandLineRequest request = CommandLineRequest::Start;
  // Start: the documents to open, in order.
  QStringList documents;
  QString refusedOption; // Refused: the option as it was given
  // Start: the names given that are not opened, as messages show them:
  // their text is not what the user gave (ArgumentText::Altered), so a file
  // of that name would be another one.
  QStringList refusedNames;
  EditorInstance instance = EditorInstance::Shared;
};

// Reads the arguments after the program's name. Options may stand anywhere
// before "--", which ends them; any other argument starting with "-" (but
// "-" itself) is an option, so a document named like one is given after
// "--". Every other argument but an empty one is a document. Help goes
// before version; an unknown option refuses the whole line, even beside
// --help.
EditorCommandLine ReadEditorCommandLine(const std::vector<ProgramArgument> &arguments);
// The same for arguments that are all what the user gave.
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
