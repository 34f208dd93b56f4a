#include "tool/tool_command.h"

#include "core/model/program_info.h"
#include "core/platform/memory.h"
#include "core/platform/settings_store.h"
#include "core/settings/app_settings.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

namespace kwy::tool {

// The commands, in the order of --help. Each lives in a cmd_<name>.cpp.
extern const ToolCommand *const Commands[];
extern const int CommandCount;

namespace {

bool Incomplete = false;

// Runs a command; memory that runs out all the same, after every reader's
// own check, is the out-of-memory failure of that command.
int RunCommand(const ToolCommand &command, const QStringList &args) {
  int code = ExitFailure;
  try {
    code = command.run(args);
  } catch (const std::bad_alloc &) {
    return Fail(QStringLiteral("out of memory"));
  }
  return code == ExitOk && Incomplete ? ExitFailure : code;
}

void PrintHelp(FILE *to) {
  std::fprintf(to, "Usage: kwytool COMMAND [ARGUMENTS]\n\n"
                   "Inspects, converts and renders vehicle documents (.kwy).\n\n"
                   "Commands:\n");
  for (int i = 0; i < CommandCount; ++i)
    std::fprintf(to, "  %s %s\n      %s\n", Commands[i]->name, Commands[i]->usage,
                 Commands[i]->summary);
  std::fprintf(to, "\n  --help      show this help\n  --version   show the version\n\n"
                   "Exit status: 0 success, 1 failure, 2 bad arguments.\n");
}

} // namespace

int Fail(const QString &message) {
  std::fprintf(stderr, "kwytool: %s\n", message.toLocal8Bit().constData());
  return ExitFailure;
}

void Warn(const QString &message) {
  std::fprintf(stderr, "kwytool: warning: %s\n", message.toLocal8Bit().constData());
}

void WarnIncomplete(const QString &message) {
  Warn(message);
  Incomplete = true;
}

int UsageError(const ToolCommand &command) {
  std::fprintf(stderr, "Usage: kwytool %s %s\n", command.name, command.usage);
  return ExitUsage;
}

} // namespace kwy::tool

int main(int argc, char *argv[]) {
  using namespace kwy::tool;
  QCoreApplication app(argc, argv);
  {
    const kwy::SettingsStore store;
    if (const std::optional<int> mib = kwy::StoredMemoryBudget(store))
      kwy::SetMemoryBudget(std::uint64_t(*mib) << 20);
  }
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    PrintHelp(stderr);
    return ExitUsage;
  }
  const QString name = args.first();
  if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
    PrintHelp(stdout);
    return ExitOk;
  }
  if (name == QLatin1String("--version")) {
    std::printf("kwytool %s\n", kwy::ProgramVersion);
    return ExitOk;
  }
  for (int i = 0; i < CommandCount; ++i)
    if (name == QLatin1String(Commands[i]->name))
      return RunCommand(*Commands[i], args.mid(1));
  std::fprintf(stderr, "kwytool: unknown command '%s'\n\n", name.toLocal8Bit().constData());
  PrintHelp(stderr);
  return ExitUsage;
}
