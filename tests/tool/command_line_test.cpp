/*
 * Runs the command line tool the way a user or a script would and checks its exit status, its two
 * output streams and the files it leaves. KwyTool makes a run and hands back a ToolRun; the
 * fixture wraps it so that the run works in a temporary folder holding a fresh copy of the
 * example. Statuses tell the kind of failure apart: 1 for files and output, 2 for a wrong command
 * line, with diff keeping meanings of its own. Where output is large or binary, it is compared
 * with that of an equivalent run instead of with text kept in the test.
 */
#include "core/save/journal_file.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#endif

using namespace kwy;

namespace {

// Both help tests loop over this list, so a command that is not entered here has its help
// unchecked, and nothing fails to say so.
const QStringList CommandNames = {
    "info",      "dump",       "diff",       "convert",   "resave",     "render",    "render-train",
    "thumbnail", "export-png", "import-png", "check-lng", "import-ufg", "game-sets", "game-import"};

// The folder comes from the environment variable KWY_SOURCE_DIR. Without it the path starts at
// "/examples/", and the copying in SetUp is where that shows.
QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

// The example document (with its zoom file) in a folder of its own, which the
// tool runs in, so that paths can be given as a user types them.
class CommandLineTest : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running, so the tests may take both files for
  // granted. The zoom file must lie beside the document under its own name to be found as vehicle
  // 1 of fleet 0.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const QString name : {"example.kwy", "example-00-01.fz2"})
      ASSERT_TRUE(QFile::copy(Example(name), dir.filePath(name)));
  }
  // The braces are, in order, what the tool reads from standard input, its working directory and a
  // wrapper to run it under, which stays empty here. The permission test fills in the third.
  ToolRun Run(const QStringList &args, const QByteArray &input = {}) const {
    return KwyTool(args, {input, dir.path(), {}});
  }
  QString Path(const QString &name) const { return dir.filePath(name); }
  // Gives raw bytes, so two outputs can be compared without decoding them.
  QByteArray Read(const QString &name) const { return kwy::test::ReadWholeFile(Path(name)); }

  // Made anew for each test and deleted with its contents when the test object goes, so a test may
  // overwrite or remove the example freely.
  QTemporaryDir dir;
};

// Compared with endsWith, so it must match the tool's text to the last newline, and no help text
// may go on after it.
const QString ExitStatusLine = QStringLiteral(
    "Exit status: 0 success, 1 a file error (a file that cannot be read or written,\n"
    "or that lacks what was named), 2 a usage error.\n");

// diff uses 1 for "they differ", which is no error, so its file errors move to 2 and its help
// needs another ending.
const QString DiffStatusLine = QStringLiteral(
    "Exit status: 0 the documents are the same, 1 they differ, 2 trouble (a document that\n"
    "cannot be read, a picture that cannot be written, a usage error).\n");

} // namespace

TEST(CommandHelp, EachCommandsHelpGoesToStandardOutputWithStatusZero) {
  for (const QString &name : CommandNames) {
    SCOPED_TRACE(name.toStdString());
    const ToolRun help = KwyTool({name, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    // The space after the name matters: without it the help of render-train would also pass as the
    // help of render.
    EXPECT_TRUE(help.out.startsWith("Usage: kwytool " + name + ' ')) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("\nOptions:\n"));
    // diff is the one command with a status text of its own; the other names in the list share the
    // general one.
    EXPECT_TRUE(help.out.endsWith(name == "diff" ? DiffStatusLine : ExitStatusLine));
    // Help wins over everything else on the line, even a missing argument.
    for (const QStringList &same : {QStringList{"help", name}, QStringList{name, "-h"},
                                    QStringList{name, "x", "--help", "y", "z"}}) {
      // The three spellings must give the same text as NAME --help. In the last one x, y and z
      // would be stray or missing files if the arguments were looked at before the help option.
      const ToolRun again = KwyTool(same);
      EXPECT_EQ(again.exitCode, 0) << same.join(' ').toStdString();
      EXPECT_EQ(again.out, help.out) << same.join(' ').toStdString();
    }
  }
}

// Asked for, the help is a success on standard output. The same text after an empty command line
// is a usage error on standard error, so a script that loses its arguments does not carry on.
TEST(CommandHelp, TheToolsHelpListsEveryCommandAndTheStatuses) {
  const ToolRun help = KwyTool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(KwyTool({"help"}).out, help.out);
  // Two spaces in front and one behind tie the match to a line of the list, so that "render" is
  // not found by way of "render-train".
  for (const QString &name : CommandNames)
    EXPECT_TRUE(help.out.contains("  kwytool " + name + ' ')) << name.toStdString();
  EXPECT_TRUE(help.out.endsWith(ExitStatusLine));

  // No arguments at all: status 2, and standard output stays empty so that nothing is mistaken for
  // a result.
  const ToolRun bare = KwyTool({});
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_EQ(bare.err, help.out);
  EXPECT_TRUE(bare.out.isEmpty());
  // The unknown name is reported alike whether it stands as the command or as the topic of help.
  // The newline in the expected text ends the first line; what follows it is left open.
  for (const QStringList &args : {QStringList{"nope"}, QStringList{"help", "nope"}}) {
    const ToolRun unknown = KwyTool(args);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith("kwytool: unknown command 'nope'\n"));
  }
}

TEST_F(CommandLineTest, UsageErrorsNameTheCulprit) {
  // Complete except for the output file. A case appends what it wants refused, and the bare list
  // is itself the case where -o is missing.
  const QStringList render = {"render", "example.kwy", "--fleet", "0", "--vehicle", "0"};
  // The message is the whole first line of standard error. Several cases pin down how an option is
  // named in it: -o and --output count as one option, so giving both is "-o is given 2 times", and
  // --pixel=1 is reported without its value. Limits are tried just outside the range, such as 9
  // for 1 to 8 and 4 for 0 to 3.
  const struct {
    QStringList args;
    const char *message;
  } cases[] = {
      {{"dump", "--pixel", "example.kwy"}, "kwytool dump: unknown option --pixel"},
      {render + QStringList{"--nigth", "1", "-o", "a.png"},
       "kwytool render: unknown option --nigth"},
      {{"dump", "-pixel", "example.kwy"}, "kwytool dump: unknown option -pixel"},
      // Named as typed; what looks like a file is told where such names go.
      {{"info", "-dash.kwy"},
       "kwytool info: unknown option -dash.kwy (a file whose name starts with - goes after --)"},
      {{"info", "-ox6.png", "example.kwy"},
       "kwytool info: unknown option -ox6.png (a file whose name starts with - goes after --)"},
      {{"dump", "--pixel=1", "example.kwy"}, "kwytool dump: unknown option --pixel"},
      {render + QStringList{"-o", "a.png", "--output", "b.png"},
       "kwytool render: -o is given 2 times"},
      {render + QStringList{"--zoom", "9", "-o", "a.png"},
       "kwytool render: --zoom must be 1 to 8, not '9'"},
      {render + QStringList{"--night", "4", "-o", "a.png"},
       "kwytool render: --night must be 0 to 3, not '4'"},
      {render + QStringList{"--view", "x", "-o", "a.png"},
       "kwytool render: --view must be 0 to 15, not 'x'"},
      {{"game-sets", "game", "--category", "17"},
       "kwytool game-sets: --category must be 1 to 16, not '17'"},
      {render, "kwytool render: -o OUT is missing"},
      {{"render", "example.kwy", "--vehicle", "0", "-o", "a.png"},
       "kwytool render: --fleet F is missing"},
      {render + QStringList{"-o"}, "kwytool render: missing value after '-o'"},
      {{"dump"}, "kwytool dump: DOC.kwy is missing"},
      {{"convert", "example.kwy"}, "kwytool convert: OUT.kwy is missing"},
      {{"resave", "a.kwy", "b.kwy"}, "kwytool resave: unexpected argument 'b.kwy'"},
      {{"dump", "--pixels", "--pixels", "example.kwy"}, "kwytool dump: --pixels is given 2 times"},
      {{"dump", "--pixels=1", "example.kwy"}, "kwytool dump: unexpected value after '--pixels'"},
      {{"resave", "-"}, "kwytool resave: DOC.kwy cannot be - here (standard input or output)"},
      {{"game-import", "game", "--set", "1", "--vehicle", "0", "--into", "-", "--fleet", "0"},
       "kwytool game-import: --into cannot be - here (standard input or output)"},
  };
  // A refused command line must leave standard output empty, since a caller may be piping it on.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun usage = Run(c.args);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.out.isEmpty());
    const QStringList lines = usage.err.split('\n');
    // Fatal, because lines[1] is read below and the list might have one entry.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(), c.message);
    // The first argument is the command, so the usage line shown must be that of the command that
    // was typed.
    EXPECT_TRUE(lines[1].startsWith("Usage: kwytool " + c.args[0] + ' '))
        << usage.err.toStdString();
  }
  // The refused lines include convert and resave, which write documents; the example must still
  // equal its source byte for byte.
  EXPECT_EQ(Read("example.kwy"), kwy::test::ReadWholeFile(Example("example.kwy")));
}

TEST_F(CommandLineTest, ValuesAfterAnEqualsSignAndArgumentsAfterADoubleDash) {
  // Path puts the folder in front, so the copying itself has no trouble with the dash. The name
  // becomes a matter of options only when the tool is given it bare.
  ASSERT_TRUE(QFile::copy(Path("example.kwy"), Path("-dash.kwy")));
  // Three options are given with an equals sign here and as separate words in the next run. Equal
  // pictures show that the values arrived the same; spaced.png then serves as the reference for
  // the rest of the test.
  const ToolRun equals =
      Run({"render", "example.kwy", "--fleet=0", "--vehicle=1", "--zoom=2", "-o", "equals.png"});
  ASSERT_EQ(equals.exitCode, 0) << equals.err.toStdString();
  const ToolRun spaced = Run({"render", "example.kwy", "--fleet", "0", "--vehicle", "1", "--zoom",
                              "2", "-o", "spaced.png"});
  ASSERT_EQ(spaced.exitCode, 0) << spaced.err.toStdString();
  EXPECT_EQ(Read("equals.png"), Read("spaced.png"));

  // The output file joined to its letter, and by its long name.
  const struct {
    QStringList output;
    const char *file;
  } outputs[] = {{{"-ojoined.png"}, "joined.png"},
                 {{"--output", "long.png"}, "long.png"},
                 {{"--output=long-equals.png"}, "long-equals.png"}};
  // These forms differ just in how the output name is attached, so the file must appear under the
  // expected name with the reference's bytes.
  for (const auto &o : outputs) {
    SCOPED_TRACE(o.file);
    const ToolRun run =
        Run(QStringList{"render", "example.kwy", "--fleet", "0", "--vehicle", "1", "--zoom", "2"} +
            o.output);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Read(o.file), Read("spaced.png"));
  }
  // A value that looks like a joined one is the value of the option before it.
  const ToolRun valueLikeJoined = Run({"render", "example.kwy", "--fleet", "0", "--vehicle", "1",
                                       "--zoom", "2", "--output", "-ovalue.png"});
  ASSERT_EQ(valueLikeJoined.exitCode, 0) << valueLikeJoined.err.toStdString();
  EXPECT_EQ(Read("-ovalue.png"), Read("spaced.png"));
  // Joined to its letter, the dash still means standard output, which is also where dump writes
  // without -o.
  const ToolRun dumped = Run({"dump", "example.kwy", "-o-"});
  ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
  EXPECT_EQ(dumped.outBytes, Run({"dump", "example.kwy"}).outBytes);

  // After "--" a name that starts with a dash is a file, not an option.
  const ToolRun dashed = Run({"info", "--", "-dash.kwy"});
  ASSERT_EQ(dashed.exitCode, 0) << dashed.err.toStdString();
  // The file was given by its bare name, yet info heads its summary with the path including the
  // folder.
  EXPECT_TRUE(dashed.out.startsWith(Path("-dash.kwy") + '\n'));
  // The counterpart without "--": the same name is then an unknown option.
  EXPECT_EQ(Run({"info", "-dash.kwy"}).exitCode, 2);
  // One "--" covers both names after it, the source and the target.
  EXPECT_EQ(Run({"convert", "--", "-dash.kwy", "-copy.kwy"}).exitCode, 0);
  EXPECT_EQ(Read("-copy.kwy"), Read("example.kwy"));
}

TEST_F(CommandLineTest, DashIsStandardInputForInfoAndDump) {
  // Standard input has no folder, so there are no zoom files: the same as the
  // document alone in a folder.
  ASSERT_TRUE(QDir(dir.path()).mkdir("alone"));
  ASSERT_TRUE(QFile::copy(Path("example.kwy"), Path("alone/example.kwy")));
  const QByteArray bytes = Read("example.kwy");
  // The comparison is made for the plain dump and again with pixel digests, so that what is read
  // from the pipe is checked down to the pixels.
  for (const char *extra : {"", "--pixels"}) {
    QStringList file{"dump", "alone/example.kwy"};
    QStringList piped{"dump", "-"};
    if (*extra) {
      file << extra;
      piped << extra;
    }
    const ToolRun fromFile = Run(file);
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    const ToolRun fromInput = Run(piped, bytes);
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err.toStdString();
    EXPECT_EQ(fromInput.out, fromFile.out) << extra;
  }
  const ToolRun info = Run({"info", "-"}, bytes);
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  // The two summaries may differ in the name of their source alone, so the path is replaced by the
  // words used for standard input before comparing.
  EXPECT_EQ(
      info.out,
      Run({"info", "alone/example.kwy"}).out.replace(Path("alone/example.kwy"), "standard input"));

  // Wrong content is a file error, status 1, even though no file is named; the message says
  // "standard input" where a path would stand.
  const ToolRun garbage = Run({"info", "-"}, "not a document");
  EXPECT_EQ(garbage.exitCode, 1);
  EXPECT_EQ(garbage.err,
            "kwytool: cannot read standard input: not a vehicle document (bad signature)\n");
}

TEST_F(CommandLineTest, DashIsStandardOutputForRenderAndDump) {
  // Ends with -o, so that each run below adds nothing but its target.
  const QStringList render = {"render", "example.kwy", "--fleet", "1", "--vehicle", "0", "-o"};
  ASSERT_EQ(Run(render + QStringList{"file.png"}).exitCode, 0);
  const ToolRun piped = Run(render + QStringList{"-"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
  // A picture is binary, so the comparison uses outBytes and not the text in out. Any message
  // mixed into standard output would show up here as well.
  EXPECT_EQ(piped.outBytes, Read("file.png"));
  // The dash must not also be taken as a file name.
  EXPECT_FALSE(QFile::exists(Path("-")));

  const ToolRun dumped = Run({"dump", "example.kwy"});
  ASSERT_EQ(dumped.exitCode, 0);
  EXPECT_EQ(Run({"dump", "example.kwy", "-o", "-"}).outBytes, dumped.outBytes);
  // Once the output goes to a file, standard output has to stay empty, while the file holds the
  // same bytes as the plain run.
  const ToolRun toFile = Run({"dump", "example.kwy", "-o", "dump.json"});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
  EXPECT_TRUE(toFile.out.isEmpty());
  EXPECT_EQ(Read("dump.json"), dumped.outBytes);
}

// The extension chooses the format in either letter case. One that names no writable image format
// is refused as a usage error, with no file made.
TEST_F(CommandLineTest, TheOutputFormatFollowsTheExtension) {
  const QStringList render = {"render", "example.kwy", "--fleet", "1", "--vehicle", "0", "-o"};
  const struct {
    const char *name;
    const char *format;
  } written[] = {{"a.png", "png"}, {"a.BMP", "bmp"}, {"a.jpg", "jpeg"}, {"a.ppm", "ppm"}};
  ASSERT_EQ(Run(render + QStringList{"reference.png"}).exitCode, 0);
  // Supplies the expected size. Pixels are not compared, since JPEG does not keep them exactly.
  const QImage reference(Path("reference.png"));
  for (const auto &w : written) {
    SCOPED_TRACE(w.name);
    const ToolRun out = Run(render + QStringList{w.name});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    QFile file(Path(w.name));
    // Passing an open file with a named format makes Qt decode it as that format, so a PNG stored
    // as a.jpg would fail to load.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage image;
    // Read as the format itself says, whatever the name claims.
    ASSERT_TRUE(image.load(&file, w.format));
    EXPECT_EQ(image.size(), reference.size());
  }
  // The first two letters of a BMP file, checked without Qt's reader.
  EXPECT_TRUE(Read("a.BMP").startsWith("BM"));

  for (const char *refused : {"a.xyz", "a", "a.kwy"}) {
    SCOPED_TRACE(refused);
    const ToolRun out = Run(render + QStringList{refused});
    EXPECT_EQ(out.exitCode, 2);
    // The expected text stops at the opening bracket because the list of formats depends on the
    // image plugins that Qt finds.
    EXPECT_TRUE(out.err.startsWith(QStringLiteral("kwytool render: -o %1 names no image format "
                                                  "that Qt writes (it writes ")
                                       .arg(refused)))
        << out.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path(refused)));
  }
}

TEST_F(CommandLineTest, LoadFailuresGiveTheReasonAndThePathAsGiven) {
  // A table entry cut short, and one whose offset lies beyond the end; in
  // both the byte named is where the offset field starts.
  ASSERT_TRUE(fixture::WriteFile(Path("cut.kwy"), QByteArray("x\x1A\x46\x5A\xC7\x38\x53\xA0\x0F"
                                                             "\x01\x00",
                                                             11)));
  // Nine bytes of text and eight of signature make 17, the byte named below. The length of 21
  // leaves four bytes for the offset, 00 10 00 00, which in either byte order is far more than 21.
  ASSERT_TRUE(
      fixture::WriteFile(Path("beyond.kwy"), QByteArray("info text\x1A\x46\x5A\xC7\x38\x53\xA0\x0F"
                                                        "\x00\x10\x00\x00\x00\x00",
                                                        21)));
  ASSERT_TRUE(fixture::WriteFile(Path("picture.kwy"), QByteArray("\x89PNG\r\n\x1A\n....", 12)));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.kwy"));
  // The reason must be the same from each of the five commands, so the six paths make 30 runs.
  const struct {
    const char *given;
    const char *reason;
  } cases[] = {
      {"missing.kwy", "no such file or folder"},
      {"nowhere/example.kwy", "no such file or folder"},
      {"folder.kwy", "is a folder"},
      {"picture.kwy", "not a vehicle document (bad signature)"},
      {"cut.kwy", "damaged at byte 9"},
      {"beyond.kwy", "damaged at byte 17"},
  };
  for (const auto &c : cases)
    for (const char *command : {"info", "dump", "resave", "convert", "render"}) {
      SCOPED_TRACE(std::string(command) + " " + c.given);
      QStringList args{command, c.given};
      // convert and render need further arguments. Without them the run would end with 2 for usage
      // before the document was opened.
      if (QLatin1String(command) == QLatin1String("convert"))
        args << "out.kwy";
      if (QLatin1String(command) == QLatin1String("render"))
        args += QStringList{"--fleet", "0", "--vehicle", "0", "-o", "out.png"};
      const ToolRun failed = Run(args);
      EXPECT_EQ(failed.exitCode, 1);
      EXPECT_TRUE(failed.out.isEmpty());
      // The path appears as it was typed, relative to the working directory, and the message is
      // the whole of standard error.
      EXPECT_EQ(failed.err, QStringLiteral("kwytool: cannot read %1: %2\n").arg(c.given, c.reason));
    }
  // A target must not be created before the source has been read.
  EXPECT_FALSE(QFile::exists(Path("out.kwy")));
  EXPECT_FALSE(QFile::exists(Path("out.png")));
}

TEST_F(CommandLineTest, ASaveCutShortThatCannotBeCompletedNamesItsJournal) {
  // The journal of a save cut short moves a zoom file into place where a
  // folder now stands: the document, which may be part old and part new, is
  // not read.
  ASSERT_TRUE(fixture::WriteFile(Path("~example-00-01.fz2.tmp"), Read("example-00-01.fz2")));
  ASSERT_TRUE(fixture::WriteFile(
      Path("~example.journal"), JournalBytes({"example.kwy",
                                              {{JournalAction::Rename, JournalTarget::AtName,
                                                "~example-00-01.fz2.tmp", "example-00-01.fz2"}}})));
  // The real zoom file has to go first, as the folder takes its name. The inner folder keeps it
  // from being empty, so it cannot simply be deleted to make room.
  ASSERT_TRUE(QFile::remove(Path("example-00-01.fz2")));
  ASSERT_TRUE(QDir(dir.path()).mkpath("example-00-01.fz2/inside"));
  // info reads the document as a whole, render asks for one vehicle; both must stop at the
  // journal.
  for (const QStringList &args :
       {QStringList{"info", "example.kwy"},
        QStringList{"render", "example.kwy", "--fleet", "1", "--vehicle", "0", "-o", "out.png"}}) {
    SCOPED_TRACE(args.first().toStdString());
    const ToolRun failed = Run(args);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "kwytool: cannot complete the interrupted save of example.kwy in "
                          "~example.journal: is a folder\n");
  }
  EXPECT_FALSE(QFile::exists(Path("out.png")));
}

TEST_F(CommandLineTest, ASaveCutShortIsCompletedBeforeOneLayerIsRead) {
  // The zoom 2 file of vehicle 1 is still under its temporary name: render
  // finds the layer only once the journal has moved it into place.
  ASSERT_TRUE(QFile::rename(Path("example-00-01.fz2"), Path("~example-00-01.fz2.tmp")));
  ASSERT_TRUE(fixture::WriteFile(
      Path("~example.journal"), JournalBytes({"example.kwy",
                                              {{JournalAction::Rename, JournalTarget::AtName,
                                                "~example-00-01.fz2.tmp", "example-00-01.fz2"}}})));
  // Layer 1 of vehicle 1 is what the zoom file holds, so success means the rename took place
  // before the layer was looked for.
  const ToolRun run = Run({"render", "example.kwy", "--fleet", "0", "--vehicle", "1", "--layer",
                           "1", "-o", "zoom2.png"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(QFile::exists(Path("example-00-01.fz2")));
  // A completed journal is removed, so the next run has nothing to repeat.
  EXPECT_FALSE(QFile::exists(Path("~example.journal")));
}

TEST_F(CommandLineTest, AnUnreadableFileIsRefusedWithPermissionDenied) {
#ifdef Q_OS_WIN
  // The skip returns from the test, so the code below is compiled on Windows but not run.
  GTEST_SKIP() << "Qt takes only the write permission away here (the read-only attribute)";
#endif
  // A superuser reads files whatever their permissions say, so the tool may have to run under a
  // wrapper that makes them count. Where there is none, the test is skipped and not passed.
  const std::optional<QStringList> wrapper = PermissionsBindingWrapper();
  if (!wrapper)
    GTEST_SKIP() << "file permissions cannot be made to bind here";
  // Leaves the owner the right to write and takes away the right to read.
  ASSERT_TRUE(QFile::setPermissions(Path("example.kwy"), QFileDevice::WriteOwner));
  const ToolRun denied = KwyTool({"info", "example.kwy"}, {{}, dir.path(), *wrapper});
  EXPECT_EQ(denied.exitCode, 1);
  EXPECT_EQ(denied.err, "kwytool: cannot read example.kwy: permission denied\n");
}

TEST_F(CommandLineTest, SaveErrorsNameTheTargetAndWhy) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.kwy"));
  const struct {
    const char *target;
    const char *reason;
  } cases[] = {
      {"missing/copy.kwy", "no such file or folder"}, // not the temporary file beside it
      {"taken.kwy", "is a folder"},
  };
  // Both targets are relative, and the message must repeat them unchanged, although the save may
  // fail on another file.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.target);
    const ToolRun failed = Run({"convert", "example.kwy", c.target});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, QStringLiteral("kwytool: cannot write %1: %2\n").arg(c.target, c.reason));
  }
  // A picture's path is reported in the same words as a document's.
  const ToolRun render =
      Run({"render", "example.kwy", "--fleet", "1", "--vehicle", "0", "-o", "missing/a.png"});
  EXPECT_EQ(render.exitCode, 1);
  EXPECT_EQ(render.err, "kwytool: cannot write missing/a.png: no such file or folder\n");
}

TEST_F(CommandLineTest, OutputThatDoesNotArriveFailsTheRun) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "Windows has no device that is always full, and a program started there "
                  "cannot be given a closed standard output";
#endif
  // From the shortest help text to a binary picture: whichever way a command writes to standard
  // output, the loss has to be noticed.
  const QStringList runs[] = {
      {"--help"},
      {"--version"},
      {"help", "info"},
      {"info", "--help"},
      {"info", "example.kwy"},
      {"dump", "example.kwy"},
      {"render", "example.kwy", "--fleet", "1", "--vehicle", "0", "-o", "-"},
  };
  // Seven command lines against two kinds of broken output, 14 runs. The name of the trace shows
  // the shell redirection that would do the same.
  for (const OutputTarget target : {OutputTarget::Full, OutputTarget::Closed})
    for (const QStringList &args : runs) {
      SCOPED_TRACE(args.join(' ').toStdString() +
                   (target == OutputTarget::Full ? " > /dev/full" : " >&-"));
      const ToolRun run = KwyTool(args, {.workingDirectory = dir.path(), .output = target});
      // The work itself succeeded, but the result was lost, so the status must be 1 or a script
      // would go on without it.
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.err,
                target == OutputTarget::Full
                    ? "kwytool: cannot write standard output: no space left on the device\n"
                    : "kwytool: cannot write standard output: it is closed\n");
    }
}

#ifndef Q_OS_WIN
// A pipe or a device given by its name takes the output as it comes, as
// standard output does: /dev/stdout is this test's pipe.
TEST_F(CommandLineTest, StreamedOutputGoesIntoAPipeOrDeviceGivenByName) {
  const QStringList render = {"render", "example.kwy", "--fleet", "1", "--vehicle", "0", "-o"};
  ASSERT_EQ(Run(render + QStringList{"file.png"}).exitCode, 0);
  const ToolRun piped = Run(render + QStringList{"/dev/stdout"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
  EXPECT_EQ(piped.outBytes, Read("file.png")) << "a pipe has no extension: PNG";

  // Without -o dump writes to standard output, which gives the bytes that the named device has to
  // pass on.
  const QByteArray dumped = Run({"dump", "example.kwy"}).outBytes;
  const ToolRun dumpPiped = Run({"dump", "example.kwy", "-o", "/dev/stdout"});
  ASSERT_EQ(dumpPiped.exitCode, 0) << dumpPiped.err.toStdString();
  EXPECT_EQ(dumpPiped.outBytes, dumped);

  // /dev/null takes whatever is written and /dev/full refuses it, so the pair shows that a
  // device's own answer decides the status.
  EXPECT_EQ(Run({"dump", "example.kwy", "-o", "/dev/null"}).exitCode, 0);
  const ToolRun full = Run({"dump", "example.kwy", "-o", "/dev/full"});
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_TRUE(full.err.startsWith("kwytool: cannot write /dev/full: ")) << full.err.toStdString();
}

// A terminal, the standard output one or one given by name, takes no
// picture; the refusal is a usage error, and nothing is written.
TEST_F(CommandLineTest, RenderRefusesToWriteAPictureToATerminal) {
  // Opens the controlling side of a pseudo-terminal. O_NOCTTY keeps it from becoming the terminal
  // of the test program itself.
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  // Access must be granted and the lock released before the other side can be opened by its name.
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  // ptsname may hand back a buffer that a later call overwrites, so the name is copied at once.
  const QString device = QString::fromLocal8Bit(::ptsname(terminal));
  const QStringList render = {"render", "example.kwy", "--fleet", "1", "--vehicle", "0", "-o"};
  const struct {
    const char *output;
    QString named;
  } cases[] = {{"-", "standard output"}, {"", device}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.named.toStdString());
    const QString output = *c.output ? QString::fromLatin1(c.output) : device;
    // The terminal is the tool's standard output in both runs. They differ in whether -o reaches
    // it through the dash or by the device's name, and the message must name it accordingly.
    const ToolRun run = KwyTool(
        render + QStringList{output},
        {.workingDirectory = dir.path(), .output = OutputTarget::File, .outputFile = device});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("kwytool render: %1 is a terminal; an image goes to a file or a pipe\n")
            .arg(c.named)))
        << run.err.toStdString();
  }
  // What the tool writes to the terminal becomes readable on this side. The timeout of 0 makes
  // poll return at once. Just the POLLIN bit is tested, as other bits can report that the far side
  // has been closed.
  pollfd waiting{terminal, POLLIN, 0};
  ::poll(&waiting, 1, 0);
  EXPECT_EQ(waiting.revents & POLLIN, 0) << "nothing reached the terminal";
  ::close(terminal);
}
#endif
