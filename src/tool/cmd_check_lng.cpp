/*
 * Runs the language file check and prints its findings, problems before notes, with the file's
 * path in front so that a line makes sense on its own. The strict flag is handed to CheckLangFile,
 * which sorts the findings into the two lists; Run then just prints them.
 */
#include "core/platform/standard_streams.h"
#include "tool/tool_command.h"

#include "core/lang/lang_check.h"

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand CheckLngCommand;

namespace {

constexpr char StrictFlag[] = "strict";

// One line per problem, then one per note, on stdout, so that the list can be
// read or filtered.
int Run(const ToolArgs &args) {
  const QString &path = args.Argument(0);
  const LangCheck check =
      CheckLangFile(path, args.Flag(StrictFlag) ? AddedTexts::AsProblems : AddedTexts::AsNotes);
  for (const QString &problem : check.problems)
    WriteStandardOutput((path + QStringLiteral(": ") + problem + u'\n').toLocal8Bit());
  for (const QString &note : check.notes)
    WriteStandardOutput((path + QStringLiteral(": note: ") + note + u'\n').toLocal8Bit());
  // Notes leave the exit status alone. Under strict, a missing added text arrives as a problem and
  // so makes the command fail.
  return check.problems.isEmpty() ? ExitOk : ExitFailure;
}

const ToolArgument Arguments[] = {{"FILE.lng", "the language file"}};

const ToolOption Options[] = {
    FlagOption(StrictFlag, "count a missing text that the program added beyond the designed "
                           "catalogue as a problem, not as a note"),
};

} // namespace

const ToolCommand CheckLngCommand = {
    "check-lng",
    "Checks that a language file holds every text the program uses, with the right placeholders; "
    "prints one line per problem. A text the program added beyond the designed catalogue that "
    "the file lacks is a note: the program shows its English.",
    Arguments, Options, Run};

} // namespace kwy::tool
