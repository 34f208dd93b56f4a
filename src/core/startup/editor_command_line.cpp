/*
 * Takes the editor's command line through three stages: the arguments become a request, the
 * request becomes a text with a stream and an exit status, and that answer is printed. The stages
 * share no state; each works from the previous one's result. A start request leads to an empty
 * answer.
 */
#include "core/startup/editor_command_line.h"

#include "core/model/program_info.h"
#include "core/platform/standard_streams.h"

#include <cstdio>

namespace kwy {

namespace {

const QString EndOfOptions = QStringLiteral("--");

const char Usage[] = "Usage: kwyedit [OPTION]... [--] [DOCUMENT]\n"
                     "\n"
                     "Edits vehicle documents (.kwy). DOCUMENT is opened at start-up.\n"
                     "\n"
                     "Options:\n"
                     "  -h, --help   show this help\n"
                     "  --version    show the version\n"
                     "  --           end of the options: what follows is the document,\n"
                     "               even if its name starts with \"-\"\n"
                     "\n"
                     "Exit status: 2 for bad arguments.\n";

constexpr int ExitOutputFailed = 1;

// A lone "-" and an empty argument are too short to be options and count as plain arguments.
bool IsOption(const QString &argument) { return argument.size() > 1 && argument.startsWith(u'-'); }

} // namespace

EditorCommandLine ReadEditorCommandLine(const QStringList &arguments) {
  EditorCommandLine line;
  // Kept apart from the document's text, since an empty argument also takes the place: after it, a
  // second name is ignored.
  bool documentGiven = false;
  bool optionsEnded = false;
  for (const QString &argument : arguments) {
    // Only the first "--" is dropped; in "-- --" the second one becomes the document.
    if (!optionsEnded && argument == EndOfOptions) {
      optionsEnded = true;
    } else if (!optionsEnded && IsOption(argument)) {
      if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
        line.request = CommandLineRequest::Help;
      } else if (argument == QLatin1String("--version")) {
        if (line.request != CommandLineRequest::Help)
          line.request = CommandLineRequest::Version;
      } else {
        // Returning at once discards a document or help request already read, and names the first
        // unknown option.
        return {CommandLineRequest::Refused, {}, argument};
      }
    } else if (!documentGiven) {
      line.document = argument;
      documentGiven = true;
    }
  }
  if (line.request != CommandLineRequest::Start)
    line.document.clear();
  return line;
}

CommandLineAnswer AnswerCommandLine(const EditorCommandLine &line) {
  switch (line.request) {
  case CommandLineRequest::Start: break;
  case CommandLineRequest::Help: return {AnswerStream::Out, QString::fromLatin1(Usage), 0};
  case CommandLineRequest::Version:
    return {AnswerStream::Out, QStringLiteral("kwyedit %1\n").arg(QLatin1String(ProgramVersion)),
            0};
  case CommandLineRequest::Refused:
    return {AnswerStream::Err,
            QStringLiteral("kwyedit: unknown option '%1'\nTry 'kwyedit --help'.\n")
                .arg(line.refusedOption),
            ExitBadArguments};
  }
  return {};
}

int PrintCommandLineAnswer(const CommandLineAnswer &answer) {
  const QByteArray bytes = answer.text.toLocal8Bit();
  if (answer.stream == AnswerStream::Out)
    WriteStandardOutput(bytes);
  else
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
  // The exit status is settled only after the flush, since buffered text can still fail to arrive
  // then; a problem here replaces the answer's own status.
  const StreamProblem problem = FlushStandardOutput();
  if (problem == StreamProblem::None)
    return answer.exitStatus;
  std::fprintf(stderr, "kwyedit: %s\n",
               StandardOutputFailureText(problem).toLocal8Bit().constData());
  return ExitOutputFailed;
}

} // namespace kwy
