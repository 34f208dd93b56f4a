#include "core/startup/editor_command_line.h"

#include "core/model/program_info.h"
#include "core/platform/standard_streams.h"

#include <cstdio>

namespace kwy {

namespace {

const QString EndOfOptions = QStringLiteral("--");

const char Usage[] = "Usage: kwyedit [OPTION]... [--] [DOCUMENT]...\n"
                     "\n"
                     "Edits vehicle documents (.kwy). Each DOCUMENT is opened at start-up. When\n"
                     "the editor already runs in this session, the documents open there and\n"
                     "this start ends.\n"
                     "\n"
                     "Options:\n"
                     "  -h, --help       show this help\n"
                     "  --version        show the version\n"
                     "  --new-instance   start another editor even when one is running\n"
                     "  --               end of the options: what follows are documents,\n"
                     "                   even if their names start with \"-\"\n"
                     "\n"
                     "Exit status: 2 for bad arguments.\n";

constexpr int ExitOutputFailed = 1;

bool IsOption(const QString &argument) { return argument.size() > 1 && argument.startsWith(u'-'); }

} // namespace

EditorCommandLine ReadEditorCommandLine(const std::vector<ProgramArgument> &arguments) {
  EditorCommandLine line;
  bool optionsEnded = false;
  for (const ProgramArgument &given : arguments) {
    const QString &argument = given.text;
    if (!optionsEnded && argument == EndOfOptions) {
      optionsEnded = true;
    } else if (!optionsEnded && IsOption(argument)) {
      if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
        line.request = CommandLineRequest::Help;
      } else if (argument == QLatin1String("--version")) {
        if (line.request != CommandLineRequest::Help)
          line.request = CommandLineRequest::Version;
      } else if (argument == QLatin1String("--new-instance")) {
        line.instance = EditorInstance::Own;
      } else {
        return {CommandLineRequest::Refused, {}, given.shown, {}, EditorInstance::Shared};
      }
    } else if (given.form == ArgumentText::Altered) {
      line.refusedNames << given.shown;
    } else if (!argument.isEmpty()) {
      line.documents << argument;
    }
  }
  if (line.request != CommandLineRequest::Start) {
    line.documents.clear();
    line.refusedNames.clear();
  }
  return line;
}

EditorCommandLine ReadEditorCommandLine(const QStringList &arguments) {
  std::vector<ProgramArgument> given;
  for (const QString &argument : arguments)
    given.push_back({argument, ArgumentText::Faithful, argument});
  return ReadEditorCommandLine(given);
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
  const StreamProblem problem = FlushStandardOutput();
  if (problem == StreamProblem::None)
    return answer.exitStatus;
  std::fprintf(stderr, "kwyedit: %s\n",
               StandardOutputFailureText(problem).toLocal8Bit().constData());
  return ExitOutputFailed;
}

} // namespace kwy
