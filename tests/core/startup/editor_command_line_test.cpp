/*
 * Checks the command line in two stages: ReadEditorCommandLine turns the arguments into a request
 * with a document or a refused option, and AnswerCommandLine turns a request into text, stream and
 * exit status. The second stage is fed hand-made requests, so its test does not depend on the
 * parsing. The version the answer prints has its format checked separately.
 */
#include "core/model/program_info.h"
#include "core/startup/editor_command_line.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kwy;

TEST(EditorCommandLine, OptionsAndTheDocument) {
  using R = CommandLineRequest;
  struct Case {
    QStringList arguments;
    CommandLineRequest request;
    QString document;
    QString refused;
  };
  // A refused option wins over help, and help wins over version, whatever their order. The
  // document is reported only for Start, so "set1.kwy --help" gives none. Of several documents the
  // first is taken, and a lone "-" is a document, not an option.
  const Case cases[] = {
      {{}, R::Start, "", ""},
      {{"set1.kwy"}, R::Start, "set1.kwy", ""},
      {{"a.kwy", "b.kwy"}, R::Start, "a.kwy", ""},
      {{""}, R::Start, "", ""},
      {{"-"}, R::Start, "-", ""},
      {{"--help"}, R::Help, "", ""},
      {{"-h"}, R::Help, "", ""},
      {{"set1.kwy", "--help"}, R::Help, "", ""},
      {{"--version"}, R::Version, "", ""},
      {{"--version", "--help"}, R::Help, "", ""},
      {{"--foo"}, R::Refused, "", "--foo"},
      {{"-x"}, R::Refused, "", "-x"},
      {{"--help", "--foo"}, R::Refused, "", "--foo"},
      {{"--help=yes"}, R::Refused, "", "--help=yes"},
      {{"-platform", "offscreen"}, R::Refused, "", "-platform"},
      // "--" ends the options: what follows is taken as it is.
      {{"--", "--x"}, R::Start, "--x", ""},
      {{"--", "--help"}, R::Start, "--help", ""},
      {{"--", "--", "b"}, R::Start, "--", ""},
      {{"a.kwy", "--", "--x"}, R::Start, "a.kwy", ""},
      {{"--version", "--", "-x"}, R::Version, "", ""},
  };
  for (const Case &c : cases) {
    // The arguments come without the program's name; the first entry is already an option or a
    // document.
    const EditorCommandLine line = ReadEditorCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.document, c.document) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.refusedOption, c.refused) << c.arguments.join(' ').toStdString();
  }
}

TEST(EditorCommandLine, Answers) {
  const CommandLineAnswer help = AnswerCommandLine({CommandLineRequest::Help, {}, {}});
  EXPECT_EQ(help.stream, AnswerStream::Out);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.text.startsWith("Usage: kwyedit [OPTION]... [--] [DOCUMENT]\n"));
  // The two spaces after the dashes match the entry for the bare "--" in the list; "--" alone
  // would also be found inside "--help".
  for (const char *option : {"--help", "--version", "--  "})
    EXPECT_TRUE(help.text.contains(option)) << option;

  const CommandLineAnswer version = AnswerCommandLine({CommandLineRequest::Version, {}, {}});
  EXPECT_EQ(version.stream, AnswerStream::Out);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.text, QStringLiteral("kwyedit %1\n").arg(ProgramVersion));

  const CommandLineAnswer refused =
      AnswerCommandLine({CommandLineRequest::Refused, {}, QStringLiteral("--foo")});
  // A refusal goes to the error stream with a failing status, and its text quotes the option as it
  // was typed.
  EXPECT_EQ(refused.stream, AnswerStream::Err);
  EXPECT_EQ(refused.exitStatus, ExitBadArguments);
  EXPECT_TRUE(refused.text.startsWith("kwyedit: unknown option '--foo'\n"))
      << refused.text.toStdString();
}

TEST(ProgramVersion, IsThreeNumbers) {
  EXPECT_TRUE(
      QString::fromLatin1(ProgramVersion).contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")))
      << ProgramVersion;
}
