/*
 * Checks how the editor's arguments become a request, a list of documents and an instance choice,
 * and which text, stream and exit status answer a request. ReadEditorCommandLine takes plain
 * strings, or ProgramArgument entries that also tell whether a name came through unaltered.
 * AnswerCommandLine is tested on lines built by hand with LineOf, so its results do not depend on
 * the reading.
 */
#include "core/model/program_info.h"
#include "core/startup/editor_command_line.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

EditorCommandLine LineOf(CommandLineRequest request, const QString &refusedOption = {}) {
  EditorCommandLine line;
  line.request = request;
  line.refusedOption = refusedOption;
  return line;
}

} // namespace

TEST(EditorCommandLine, OptionsAndTheDocuments) {
  using R = CommandLineRequest;
  using I = EditorInstance;
  struct Case {
    QStringList arguments;
    CommandLineRequest request;
    QStringList documents;
    QString refused;
    // Rows that give no fifth value expect the shared instance.
    EditorInstance instance = I::Shared;
  };
  // An unknown option wins over --help, --help over --version, and either over a start, whatever
  // the order; outside a start the documents stay empty. Empty arguments are dropped, and a lone -
  // is a document. Only the first -- ends the options: from --, --, b the documents are -- and b.
  const Case cases[] = {
      {{}, R::Start, {}, ""},
      {{"set1.kwy"}, R::Start, {"set1.kwy"}, ""},
      {{"a.kwy", "b.kwy"}, R::Start, {"a.kwy", "b.kwy"}, ""},
      {{"a.kwy", "", "b.kwy"}, R::Start, {"a.kwy", "b.kwy"}, ""},
      {{""}, R::Start, {}, ""},
      {{"-"}, R::Start, {"-"}, ""},
      {{"--help"}, R::Help, {}, ""},
      {{"-h"}, R::Help, {}, ""},
      {{"set1.kwy", "--help"}, R::Help, {}, ""},
      {{"--version"}, R::Version, {}, ""},
      {{"--version", "--help"}, R::Help, {}, ""},
      {{"--foo"}, R::Refused, {}, "--foo"},
      {{"-x"}, R::Refused, {}, "-x"},
      {{"--help", "--foo"}, R::Refused, {}, "--foo"},
      {{"--help=yes"}, R::Refused, {}, "--help=yes"},
      {{"-platform", "offscreen"}, R::Refused, {}, "-platform"},
      {{"--new-instance"}, R::Start, {}, "", I::Own},
      {{"a.kwy", "--new-instance", "b.kwy"}, R::Start, {"a.kwy", "b.kwy"}, "", I::Own},
      {{"--", "--new-instance"}, R::Start, {"--new-instance"}, ""},
      // "--" ends the options: what follows is taken as it is.
      {{"--", "--x"}, R::Start, {"--x"}, ""},
      {{"--", "--help"}, R::Start, {"--help"}, ""},
      {{"--", "--", "b"}, R::Start, {"--", "b"}, ""},
      {{"a.kwy", "--", "--x"}, R::Start, {"a.kwy", "--x"}, ""},
      {{"--version", "--", "-x"}, R::Version, {}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const EditorCommandLine line = ReadEditorCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.documents, c.documents);
    EXPECT_EQ(line.refusedOption, c.refused);
    EXPECT_EQ(line.instance, c.instance);
    // Plain strings carry no mark of being altered, so no name is refused here.
    EXPECT_TRUE(line.refusedNames.isEmpty());
  }
}

TEST(EditorCommandLine, NamesThatAreNotWhatWasGivenAreRefusedNotOpened) {
  const std::vector<ProgramArgument> arguments = {
      {"a.kwy", ArgumentText::Faithful, "a.kwy"},
      {"lat\uFFFDn.kwy", ArgumentText::Altered, "lat\\xe9n.kwy"},
      {"b.kwy", ArgumentText::Faithful, "b.kwy"},
  };
  const EditorCommandLine line = ReadEditorCommandLine(arguments);
  EXPECT_EQ(line.request, CommandLineRequest::Start);
  // One altered name does not keep the others from being opened; it is reported in its escaped
  // spelling, not the one with U+FFFD.
  EXPECT_EQ(line.documents, QStringList({"a.kwy", "b.kwy"}));
  EXPECT_EQ(line.refusedNames, QStringList{"lat\\xe9n.kwy"});
}

TEST(EditorCommandLine, Answers) {
  const CommandLineAnswer help = AnswerCommandLine(LineOf(CommandLineRequest::Help));
  EXPECT_EQ(help.stream, AnswerStream::Out);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.text.startsWith("Usage: kwyedit [OPTION]... [--] [DOCUMENT]...\n"));
  // The two spaces after the last -- look for its own entry in the help; a bare -- would already
  // be found in --help.
  for (const char *option : {"--help", "--version", "--new-instance", "--  "})
    EXPECT_TRUE(help.text.contains(option)) << option;

  const CommandLineAnswer version = AnswerCommandLine(LineOf(CommandLineRequest::Version));
  EXPECT_EQ(version.stream, AnswerStream::Out);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.text, QStringLiteral("kwyedit %1\n").arg(ProgramVersion));

  const CommandLineAnswer refused =
      AnswerCommandLine(LineOf(CommandLineRequest::Refused, QStringLiteral("--foo")));
  EXPECT_EQ(refused.stream, AnswerStream::Err);
  EXPECT_EQ(refused.exitStatus, ExitBadArguments);
  EXPECT_TRUE(refused.text.startsWith("kwyedit: unknown option '--foo'\n"))
      << refused.text.toStdString();
}

TEST(ProgramVersion, IsThreeNumbers) {
  // The anchors make the pattern cover the whole text, so 3.1.0 passes, while 3.1 and 3.1.0b do
  // not.
  EXPECT_TRUE(
      QString::fromLatin1(ProgramVersion).contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")))
      << ProgramVersion;
}
