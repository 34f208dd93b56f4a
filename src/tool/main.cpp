#include "core/platform/standard_streams.h"
#include "tool/code_page_option.h"
#include "tool/command_line.h"
#include "tool/tool_command.h"
#include "tool/tool_messages.h"
#include "tool/tool_output.h"

#include "core/model/program_info.h"
#include "core/platform/memory.h"
#include "core/platform/settings_store.h"
#include "core/settings/app_settings.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>
#include <span>

namespace kwy::tool {

// The commands, in the order of --help. Each lives in a cmd_<name>.cpp.
extern const std::span<const ToolCommand *const> Commands;

namespace {

const QString HelpCommand = QStringLiteral("help");

const ToolCommand *FindCommand(const QString &name) {
  for (const ToolCommand *command : Commands)
    if (name == QLatin1String(command->name))
      return command;
  return nullptr;
}

int UnknownCommand(const QString &name) {
  std::fprintf(stderr, "kwytool: unknown command '%s'\nSee 'kwytool --help'.\n",
               name.toLocal8Bit().constData());
  return ExitUsage;
}

// Runs a command. Memory that runs out all the same, after every reader's own
// check, is the command's out-of-memory failure; a command that completed
// with part of an input unread fails too.
int RunGuarded(const ToolCommand &command, const QStringList &args) {
  int code = ExitFailure;
  try {
    code = RunCommand(command, args);
  } catch (const std::bad_alloc &) {
    // A document opens without decoding its layers; a command that needs
    // their pixels decodes them and may find no memory for them.
    return Fail(ReasonText({FileProblem::OutOfMemory}));
  }
  return code == ExitOk && RunIncomplete() ? ExitFailure : code;
}

// "help" alone is the tool's help; "help CMD" that of a command.
int Help(const QStringList &args) {
  if (args.isEmpty()) {
    PrintToolHelp(Commands, stdout);
    return ExitOk;
  }
  const ToolCommand *command = args.size() == 1 ? FindCommand(args.first()) : nullptr;
  if (!command)
    return UnknownCommand(args.join(u' '));
  PrintCommandHelp(*command, stdout);
  return ExitOk;
}

// Runs what the command line asks for and returns its exit status.
int Dispatch(const QStringList &args) {
  if (args.isEmpty()) {
    PrintToolHelp(Commands, stderr);
    return ExitUsage;
  }
  const QString &name = args.first();
  if (name == QLatin1String("--help") || name == QLatin1String("-h"))
    return Help({});
  if (name == HelpCommand)
    return Help(args.mid(1));
  if (name == QLatin1String("--version")) {
    WriteStandardOutput(QByteArrayLiteral("kwytool ") + kwy::ProgramVersion + '\n');
    return ExitOk;
  }
  if (const ToolCommand *command = FindCommand(name))
    return RunGuarded(*command, args.mid(1));
  return UnknownCommand(name);
}

} // namespace

} // namespace kwy::tool

int main(int argc, char *argv[]) {
  using namespace kwy::tool;
  kwy::ReserveClosedStandardStreams();
  kwy::UseBinaryStandardStreams();
  QCoreApplication app(argc, argv);
  {
    const kwy::SettingsStore store;
    if (const std::optional<int> mib = kwy::StoredMemoryBudget(store))
      kwy::SetMemoryBudget(std::uint64_t(*mib) << 20);
  }
  QStringList args = app.arguments().mid(1);
  const int code = TakeCodePageOption(args) ? Dispatch(args) : ExitUsage;
  // Whatever went to standard output, a summary, a help or a list, is the
  // run's result: output that did not arrive fails the run.
  return FinishStandardOutput(code);
}
