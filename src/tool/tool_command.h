#pragma once

#include "tool/tool_messages.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>

namespace kwy::tool {

// Exit statuses of every command, listed in every --help and in docs/kwytool.md.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure =
    1;                              // a file could not be read or written, or lacks what was named
inline constexpr int ExitUsage = 2; // bad arguments

// What "-" stands for where a command takes a file name.
enum class Dash : std::uint8_t {
  FileName,       // nothing: "-" is refused, so that no file named "-" appears by mistake
  StandardInput,  // the file's bytes come from standard input
  StandardOutput, // the output goes to standard output
};

// A positional argument. A command takes exactly its arguments, in order.
struct ToolArgument {
  const char *name;        // as the usage shows it: "DOC.kwy"
  const char *description; // one line for --help
  Dash dash = Dash::FileName;
};

enum class OptionKind : std::uint8_t {
  Flag,   // --pixels
  Text,   // -o OUT.png: any value
  Number, // --zoom 2: a whole number in [low, high]
};

enum class OptionUse : std::uint8_t { Optional, Required };

// An option, given as "--name VALUE", "--name=VALUE" or, for a one-letter
// name, "-n VALUE" and "-nVALUE"; one with a long name beside its letter also
// as "--long VALUE" and "--long=VALUE".
struct ToolOption {
  const char *name;        // without dashes: "fleet", or "o" for -o
  const char *description; // one line for --help
  OptionKind kind = OptionKind::Flag;
  const char *valueName = nullptr; // Text and Number: "F" in "--fleet F"
  OptionUse use = OptionUse::Optional;
  int low = 0; // Number: the range of values
  int high = 0;
  std::optional<int> fallback = std::nullopt; // Number: the value of an Optional one left out
  Dash dash = Dash::FileName;                 // Text: what "-" means
  const char *longName = nullptr;             // a one-letter option's other name: "output"
};

// The options of each kind, as the commands list them.
constexpr ToolOption FlagOption(const char *name, const char *description) {
  return {.name = name, .description = description};
}
constexpr ToolOption RequiredNumber(const char *name, const char *valueName, int low, int high,
                                    const char *description) {
  return {.name = name,
          .description = description,
          .kind = OptionKind::Number,
          .valueName = valueName,
          .use = OptionUse::Required,
          .low = low,
          .high = high};
}
constexpr ToolOption OptionalNumber(const char *name, const char *valueName, int low, int high,
                                    int fallback, const char *description) {
  return {.name = name,
          .description = description,
          .kind = OptionKind::Number,
          .valueName = valueName,
          .low = low,
          .high = high,
          .fallback = fallback};
}
constexpr ToolOption TextOption(const char *name, const char *valueName, OptionUse use,
                                const char *description, Dash dash = Dash::FileName) {
  return {.name = name,
          .description = description,
          .kind = OptionKind::Text,
          .valueName = valueName,
          .use = use,
          .dash = dash};
}

// The output file of a command, -o FILE, also --output FILE.
inline constexpr char OutputName[] = "o";
constexpr ToolOption OutputOption(const char *valueName, OptionUse use, const char *description,
                                  Dash dash = Dash::FileName) {
  ToolOption option = TextOption(OutputName, valueName, use, description, dash);
  option.longName = "output";
  return option;
}

// A command's arguments as the parser checked them: every argument present,
// every Number in its range, no option twice.
struct ToolArgs {
  QStringList arguments;          // in the order of ToolCommand::arguments
  QHash<QString, QString> values; // by option name; a given flag holds "1"

  const QString &Argument(qsizetype index) const { return arguments[index]; }
  bool Flag(const char *name) const { return values.contains(QLatin1String(name)); }
  // A Text's value; empty when it is not given.
  QString Text(const char *name) const { return values.value(QLatin1String(name)); }
  // A Number's value or its fallback; 0 for an Optional one without either.
  int Number(const char *name) const { return values.value(QLatin1String(name)).toInt(); }
};

// One command of kwytool, defined in its own cmd_<name>.cpp. To add one:
//
//   1. In cmd_<name>.cpp, list its arguments and options and define it:
//
//        const ToolArgument Arguments[] = {
//            {"DOC.kwy", "the document", Dash::FileName}};
//        const ToolOption Options[] = {
//            RequiredNumber("fleet", "F", 0, 0xFFFF, "the fleet, from 0"),
//            OptionalNumber("zoom", "Z", 1, 8, 1, "screen pixels per pixel"),
//            FlagOption("pixels", "add the pixels"),
//            TextOption("o", "OUT", OptionUse::Required,
//                       "the output file; - for standard output", Dash::StandardOutput)};
//        extern const ToolCommand ExampleCommand = {
//            "example", "What it does, in a sentence.", Arguments, Options, Run};
//
//   2. Declare it in commands.cpp and add it to the table there, in the
//      place --help is to list it.
//
// The parser (command_line.h) checks everything the lists say and prints
// --help from them; `run` gets the checked arguments, reports failures itself
// as one line on stderr (Fail, Warn) and returns an exit status.
struct ToolCommand {
  const char *name;
  const char *summary; // what it does, for --help
  std::span<const ToolArgument> arguments;
  std::span<const ToolOption> options;
  int (*run)(const ToolArgs &args);
  // The statuses for --help when they are not the tool's usual ones.
  const char *exitStatuses = nullptr;
};

} // namespace kwy::tool
