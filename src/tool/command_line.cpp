#include "tool/command_line.h"

#include "core/platform/standard_streams.h"
#include "tool/code_page_option.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstring>
#include <optional>

namespace kwy::tool {

namespace {

const QString HelpName = QStringLiteral("help");

const char ExitStatuses[] =
    "Exit status: 0 success, 1 a file error (a file that cannot be read or written,\n"
    "or that lacks what was named), 2 a usage error.\n";

// "--fleet", or "-o" for a one-letter name.
QString Dashed(const QString &name) {
  // A single letter gets one dash and longer names two, so an unknown "-pixel" is reported as
  // "--pixel".
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString Dashed(const ToolOption &option) { return Dashed(QLatin1String(option.name)); }

// "--fleet F", "--pixels", "-o OUT"
QString OptionSyntax(const ToolOption &option) {
  QString syntax = Dashed(option);
  // Flags take no value and so have no value name to show.
  if (option.kind != OptionKind::Flag)
    syntax += u' ' + QLatin1String(option.valueName);
  return syntax;
}

// The syntax with the long name beside the letter: "-o, --output OUT".
QString FullSyntax(const ToolOption &option) {
  if (!option.longName)
    return OptionSyntax(option);
  return Dashed(option) + QStringLiteral(", ") +
         OptionSyntax({.name = option.longName,
                       .description = "",
                       .kind = option.kind,
                       .valueName = option.valueName});
}

QStringList Names(const ToolOption &option) {
  QStringList names{QLatin1String(option.name)};
  if (option.longName)
    names << QLatin1String(option.longName);
  return names;
}

bool TakesValue(const ToolOption &option) { return option.kind != OptionKind::Flag; }

const QString EndOfOptions = QStringLiteral("--");

// The arguments with every "-oVALUE" of a one-letter option that takes a
// value split into "-o" and "VALUE", as the parser, which reads a word after
// a single dash as one name, would not.
QStringList SplitJoinedValues(const ToolCommand &command, const QStringList &args) {
  // Whether `arg` names an option that takes the next argument as its value.
  const auto takesNext = [&](const QString &arg) {
    for (const ToolOption &o : command.options)
      for (const QString &name : Names(o))
        if (TakesValue(o) && (arg == Dashed(name) || arg == QStringLiteral("--") + name))
          return true;
    return false;
  };
  QStringList split;
  bool optionsEnded = false;
  bool value = false; // `arg` is the value of the option before it
  for (const QString &arg : args) {
    if (arg == EndOfOptions && !value)
      optionsEnded = true;
    const bool joined = !optionsEnded && !value && arg.size() > 2 && arg[0] == u'-' &&
                        arg[1] != u'-' && arg[2] != u'=';
    const auto letter = [&](const ToolOption &o) {
      return TakesValue(o) && std::strlen(o.name) == 1 && arg[1] == QLatin1Char(o.name[0]);
    };
    if (joined && std::any_of(command.options.begin(), command.options.end(), letter))
      split << arg.left(2) << arg.mid(2);
    else
      split << arg;
    value = !optionsEnded && !value && takesNext(arg);
  }
  return split;
}

// The option the parser did not know, as it was typed: "-dash.kwy",
// "--pixel". The parser gives its name only, without the dashes that say
// how it was typed.
QString TypedOption(const QString &name, const QStringList &args) {
  for (const QString &arg : args) {
    if (arg == EndOfOptions)
      break;
    QString typed = arg.section(u'=', 0, 0);
    const qsizetype dashes = typed.startsWith(EndOfOptions) ? 2 : typed.startsWith(u'-') ? 1 : 0;
    if (dashes > 0 && typed.mid(dashes) == name)
      return typed;
  }
  return Dashed(name);
}

std::optional<int> ParseNumber(const QString &text, int low, int high) {
  bool ok = false;
  // Base 10 is fixed, so "0x10" is refused; a number too large for int clears `ok` as well.
  const int value = text.toInt(&ok, 10);
  if (!ok || value < low || value > high)
    return std::nullopt;
  return value;
}

QString DashRefused(const QString &what) {
  return QStringLiteral("%1 cannot be - here (standard input or output)").arg(what);
}

// The values of the options, checked; an error message in `error` otherwise.
QHash<QString, QString> OptionValues(const ToolCommand &command, const QCommandLineParser &parser,
                                     QString &error) {
  QHash<QString, QString> values;
  const QStringList given = parser.optionNames();
  for (const ToolOption &option : command.options) {
    const QString name = QLatin1String(option.name);
    qsizetype times = 0;
    for (const QString &each : Names(option))
      times += given.count(each);
    if (times > 1) {
      error = QStringLiteral("%1 is given %2 times").arg(Dashed(option)).arg(times);
      return {};
    }
    if (option.kind == OptionKind::Flag) {
      if (times == 1)
        values.insert(name, QStringLiteral("1"));
      continue;
    }
    if (times == 0 && option.use == OptionUse::Required) {
      error = QStringLiteral("%1 is missing").arg(OptionSyntax(option));
      return {};
    }
    if (times == 0) {
      if (option.fallback)
        values.insert(name, QString::number(*option.fallback));
      continue;
    }
    const QString value = parser.value(name);
    if (option.kind == OptionKind::Number && !ParseNumber(value, option.low, option.high)) {
      error = QStringLiteral("%1 must be %2 to %3, not '%4'")
                  .arg(Dashed(option))
                  .arg(option.low)
                  .arg(option.high)
                  .arg(value);
      return {};
    }
    if (value == u'-' && option.dash == Dash::FileName) {
      error = DashRefused(Dashed(option));
      return {};
    }
    values.insert(name, value);
  }
  return values;
}

// The positional arguments, checked; an error message in `error` otherwise.
QStringList Arguments(const ToolCommand &command, const QCommandLineParser &parser,
                      QString &error) {
  const QStringList given = parser.positionalArguments();
  const qsizetype expected = qsizetype(command.arguments.size());
  if (given.size() < expected) {
    // The number of arguments given is also the index of the first missing one: convert with one
    // argument reports "OUT.kwy is missing".
    error = QStringLiteral("%1 is missing")
                .arg(QLatin1String(command.arguments[std::size_t(given.size())].name));
    return {};
  }
  if (given.size() > expected) {
    // The index `expected` is that of the first surplus argument.
    error = QStringLiteral("unexpected argument '%1'").arg(given[expected]);
    return {};
  }
  // The counts are equal by now, so one index fits both lists.
  for (qsizetype i = 0; i < expected; ++i)
    if (given[i] == u'-' && command.arguments[std::size_t(i)].dash == Dash::FileName) {
      error = DashRefused(QLatin1String(command.arguments[std::size_t(i)].name));
      return {};
    }
  return given;
}

QString ParseError(const QCommandLineParser &parser, const QStringList &args) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString typed = TypedOption(unknown.first(), args);
    QString message = QStringLiteral("unknown option %1").arg(typed);
    // A name with a dot or a folder in it was more likely meant as a file.
    if (typed.contains(u'.') || typed.contains(u'/'))
      message += QStringLiteral(" (a file whose name starts with - goes after --)");
    return message;
  }
  QString text = parser.errorText();
  if (!text.isEmpty())
    text[0] = text[0].toLower();
  if (text.endsWith(u'.'))
    text.chop(1);
  return text;
}

void Print(FILE *to, const QString &text) {
  const QByteArray bytes = text.toLocal8Bit();
  if (to == stdout)
    WriteStandardOutput(bytes);
  else
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

// The width help text is wrapped to.
constexpr qsizetype HelpWidth = 79;

// `text` broken into lines at blanks so that, after `indent` blanks, they fit
// the help's width; every line but the first starts with the indent.
QString Wrap(const QString &text, qsizetype indent) {
  // At least 20 columns stay for text however deep the indent; an indent of 6 leaves 73.
  const qsizetype room = std::max<qsizetype>(HelpWidth - indent, 20);
  QString wrapped;
  qsizetype lineLength = 0;
  for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
    // The 1 is the blank before the word. A word longer than the room is not broken: it gets a
    // line of its own and sticks out.
    if (lineLength > 0 && lineLength + 1 + word.size() > room) {
      wrapped += u'\n' + QString(indent, u' ');
      // Counts text without the indent, as `room` does; zero also keeps a blank from being put
      // before the first word.
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped += u' ';
      ++lineLength;
    }
    wrapped += word;
    lineLength += word.size();
  }
  return wrapped;
}

// "  NAME  description" lines with the descriptions in one column.
QString Table(const QList<std::pair<QString, QString>> &rows) {
  // The longest name sets the column for all rows, so it has to be known before the first row is
  // written.
  qsizetype width = 0;
  for (const auto &[name, description] : rows)
    width = std::max(width, name.size());
  QString text;
  // A negative field width pads on the right. Two blanks on both sides of the name put
  // descriptions at width + 4: for a longest name of 12, continuation lines are indented by 16 and
  // have 63 columns.
  for (const auto &[name, description] : rows)
    text += QStringLiteral("  %1  %2\n").arg(name, -int(width)).arg(Wrap(description, width + 4));
  return text;
}

} // namespace

int RunCommand(const ToolCommand &command, const QStringList &args) {
  QCommandLineParser parser;
  // A single dash reads the word after it as one name: -o is an option of its
  // own, and "-pixel" one unknown option rather than five letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), HelpName});
  parser.addOption(help);
  for (const ToolOption &option : command.options) {
    QCommandLineOption o(Names(option));
    if (TakesValue(option))
      o.setValueName(QLatin1String(option.valueName));
    parser.addOption(o);
  }
  // The parser expects the program's name first.
  const QStringList split = SplitJoinedValues(command, args);
  if (!parser.parse(QStringList{QLatin1String(command.name)} + split))
    return UsageError(command, ParseError(parser, split));
  if (parser.isSet(help)) {
    PrintCommandHelp(command, stdout);
    return ExitOk;
  }
  QString error;
  ToolArgs checked;
  checked.values = OptionValues(command, parser, error);
  if (error.isEmpty())
    checked.arguments = Arguments(command, parser, error);
  if (!error.isEmpty())
    return UsageError(command, error);
  return command.run(checked);
}

QString UsageLine(const ToolCommand &command) {
  QStringList parts{QStringLiteral("kwytool"), QLatin1String(command.name)};
  for (const ToolArgument &argument : command.arguments)
    parts << QLatin1String(argument.name);
  // Optional ones stand in brackets: "--set S" is required, "[--alt2]" is not.
  for (const ToolOption &option : command.options)
    parts << (option.use == OptionUse::Required ? OptionSyntax(option)
                                                : u'[' + OptionSyntax(option) + u']');
  return parts.join(u' ');
}

void PrintCommandHelp(const ToolCommand &command, FILE *to) {
  QString text = QStringLiteral("Usage: %1\n\n%2\n")
                     .arg(UsageLine(command), Wrap(QLatin1String(command.summary), 0));
  QList<std::pair<QString, QString>> arguments;
  for (const ToolArgument &argument : command.arguments)
    arguments.append({QLatin1String(argument.name), QLatin1String(argument.description)});
  if (!arguments.isEmpty())
    text += QStringLiteral("\nArguments:\n") + Table(arguments);
  QList<std::pair<QString, QString>> options;
  for (const ToolOption &option : command.options) {
    QString description = QLatin1String(option.description);
    if (option.fallback)
      description += QStringLiteral(" (default %1)").arg(*option.fallback);
    options.append({FullSyntax(option), description});
  }
  options.append({QStringLiteral("-h, --help"), QStringLiteral("show this help")});
  text += QStringLiteral("\nOptions:\n") + Table(options);
  Print(to,
        text + u'\n' + QLatin1String(command.exitStatuses ? command.exitStatuses : ExitStatuses));
}

void PrintToolHelp(std::span<const ToolCommand *const> commands, FILE *to) {
  QString text = QStringLiteral("Usage: kwytool COMMAND [ARGUMENTS]\n\n"
                                "Inspects, converts and renders vehicle documents (.kwy).\n\n"
                                "Commands:\n");
  for (const ToolCommand *command : commands)
    text += QStringLiteral("  %1\n      %2\n")
                .arg(UsageLine(*command), Wrap(QLatin1String(command->summary), 6));
  text +=
      QStringLiteral("\n  kwytool help COMMAND, kwytool COMMAND --help   show a command's options\n"
                     "  kwytool --help                                 show this help\n"
                     "  kwytool --version                              show the version\n\n");
  text += QLatin1String(CodePageHelp) + u'\n';
  Print(to, text + QLatin1String(ExitStatuses));
}

// Returns the exit status, so a caller can print the message and leave in one return statement.
int UsageError(const ToolCommand &command, const QString &message) {
  // One arg() call fills all three places at once, so percent signs in the message stay as they
  // are.
  Print(stderr, QStringLiteral("kwytool %1: %2\nUsage: %3\nSee 'kwytool help %1'.\n")
                    .arg(QLatin1String(command.name), message, UsageLine(command)));
  return ExitUsage;
}

} // namespace kwy::tool
