/*
 * Checks the commands that read and write whole documents, info, dump, convert and resave, by
 * their effect on files. Each test starts from a copy of the example in its own folder and passes
 * full paths, so no working directory is set. dump is read back as JSON and compared with known
 * values or with the document as LoadDocument gives it. Tests that write compare file lists and
 * bytes before and after, because a file left over or rewritten for no reason is as much a failure
 * as a wrong one.
 */
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "support/game_fixture.h"
#include "support/letter_case_rename_probe.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

// The document with its one zoom file, used for setting up a test and for comparing with what the
// generator makes.
const QStringList ExampleFiles = {"example.kwy", "example-00-01.fz2"};

class DocumentCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const QString &name : ExampleFiles)
      ASSERT_TRUE(QFile::copy(Example(name), Path(name)));
  }
  QString Path(const QString &name) const { return dir.filePath(name); }
  // Uses EXPECT because a function that returns a value cannot contain ASSERT. If the run fails,
  // the caller gets whatever could be parsed, possibly an empty object, and its own checks fail
  // after it.
  QJsonObject Dump(const QStringList &extra = {}) const {
    const ToolRun run = KwyTool(QStringList{"dump", Path("example.kwy")} + extra);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
  }
  QTemporaryDir dir;
};

// Builds the array of whole numbers that a dumped list is compared with.
QJsonArray Ints(std::initializer_list<qint64> values) {
  QJsonArray a;
  for (qint64 v : values)
    a.append(v);
  return a;
}

} // namespace

// The generator runs into an empty folder and its files must equal the stored ones byte for byte.
// A change in how documents are written therefore shows here until the stored example is made
// anew.
TEST(Example, CommittedFilesAreWhatTheGeneratorWrites) {
  QTemporaryDir dir;
  const ToolRun run = RunProgram(QStringLiteral("make_example"), {dir.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"example-00-01.fz2", "example.kwy"}));
  for (const QString &name : ExampleFiles)
    EXPECT_EQ(ReadWholeFile(dir.filePath(name)), ReadWholeFile(Example(name)))
        << name.toStdString();
}

TEST_F(DocumentCommandsTest, DumpShowsTheDocumentAsOpenReadsIt) {
  const QJsonObject root = Dump();
  EXPECT_EQ(root["info"].toString(),
            QStringLiteral("Example vehicles\r\nA passenger train and a steam freight train."));
  const QJsonArray fleets = root["fleets"].toArray();
  ASSERT_EQ(fleets.size(), 2);
  EXPECT_EQ(fleets[0]["name"].toString(), QStringLiteral("Passenger train"));
  // The lists below are indexed by layer: 0 is zoom 4, 1 is zoom 2 and 2 the normal size. The
  // coach has no zoom 4 picture, hence the null in front, and its zoom 2 measures are twice the
  // normal ones, as 24 to 12.
  const QJsonObject coach = fleets[0]["vehicles"][1].toObject();
  EXPECT_EQ(coach["number"], 1);
  EXPECT_EQ(coach["length"], 48);
  EXPECT_EQ(coach["sideHeight"].toArray(), (QJsonArray{QJsonValue(), 24, 12}));
  EXPECT_EQ(coach["width"].toArray(), (QJsonArray{QJsonValue(), 20, 10}));
  EXPECT_EQ(coach["frontHeight"].toArray(), (QJsonArray{QJsonValue(), 22, 11}));
  EXPECT_EQ(coach["flags"].toArray(), Ints({512, 512, 512}));
  // Two entries and not three: the normal layer is no zoom layer.
  EXPECT_EQ(coach["zoomPresent"].toArray(), (QJsonArray{false, true}));
  EXPECT_EQ(coach["zoomText"].toArray(),
            (QJsonArray{QJsonValue(), QStringLiteral("Coach, second class (zoom 2)")}));
  // Zoom 4 keeps the position of the load; zoom 2 that of the file it came from.
  EXPECT_EQ(coach["zoomFilePos"].toArray(), (QJsonArray{Ints({1, 1}), Ints({0, 1})}));
  EXPECT_EQ(coach["info"].toArray(), (QJsonArray{"Coach, second class", "80 seats", "", "", ""}));
  // Pixel digests are written when --pixels asks for them and not otherwise.
  EXPECT_FALSE(coach.contains("pixels"));

  const QJsonObject steam = fleets[1]["vehicles"][0].toObject();
  EXPECT_EQ(steam["flags"].toArray(), Ints({512, 512, 0x8201}));
  EXPECT_EQ(steam["steamCount"], 1);
  // All nine numbers are dumped although the count is 1; info shows just the first three.
  EXPECT_EQ(steam["steam"].toArray(), Ints({4, 13, 2, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(steam["zoomFilePos"].toArray(), (QJsonArray{Ints({3, 0}), Ints({3, 0})}));
}

TEST_F(DocumentCommandsTest, PixelDigestsCoverEveryWordOfEveryPresentLayer) {
  // The same file is loaded through the library, and its pixels are what the tool's digests are
  // measured against.
  TDocument doc;
  doc.FileName = Path("example.kwy");
  ASSERT_TRUE(LoadDocument(doc).ok);
  const QJsonArray fleets = Dump({"--pixels"})["fleets"].toArray();
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t i = 0; i < doc.Fleets[f]->Vehicles.size(); ++i) {
      const TVehicle &v = *doc.Fleets[f]->Vehicles[i];
      const QJsonObject pixels =
          fleets[qsizetype(f)]["vehicles"][qsizetype(i)]["pixels"].toObject();
      QStringList layers;
      // Layers that are not present must have no key. The keys of a JSON object come sorted, which
      // for numbers of one digit is the order in which this loop collects them.
      for (int layer = 0; layer < LayerCount; ++layer)
        if (v.LayerPresent(layer))
          layers << QString::number(layer);
      EXPECT_EQ(pixels.keys(), layers);
      for (const QString &key : layers) {
        const QJsonArray digests = pixels[key].toArray();
        ASSERT_EQ(digests.size(), ViewCount);
        for (int view = 0; view < ViewCount; ++view) {
          const ConstViewPixels b = v.ViewBuffer(view, key.toInt());
          // The digest is taken over the words with their low byte first, whatever the machine's
          // own order: 0x00123456 goes in as 56 34 12 00. The whole buffer counts, including rows
          // that are not shown.
          QByteArray bytes;
          for (int k = 0; k < b.width * b.height; ++k)
            for (int shift = 0; shift < 32; shift += 8)
              bytes.append(char(b.pixels[k] >> shift));
          EXPECT_EQ(digests[view].toString(),
                    QString::fromLatin1(
                        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        }
      }
    }
}

TEST_F(DocumentCommandsTest, InfoSummarisesFleetsVehiclesFlagsAndZoomLayers) {
  const ToolRun run = KwyTool({"info", Path("example.kwy")});
  ASSERT_EQ(run.exitCode, 0);
  // Pieces of the summary, looked for separately so that the lines between them may change. Three
  // bits are set in 0x8201, and three words stand for them.
  for (const char *part :
       {"  | A passenger train and a steam freight train.", "fleet 1 \"Steam freight train\"",
        "vehicle 0 \"Steam locomotive\": length 40, side height 14, width 10, front height 13, "
        "flags 0x8201 (single-ended run-coded motorized)",
        "steam: (4, 13, 2)",
        "zoom 2: length 96, side height 24, width 20, front height 22, flags 0x200 (run-coded), "
        "text \"Coach, second class (zoom 2)\""})
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(part))) << part;
}

TEST_F(DocumentCommandsTest, ConvertWritesTheDocumentAndItsZoomFilesBesideTheTarget) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
  const ToolRun run = KwyTool({"convert", Path("example.kwy"), Path("out/copy.kwy")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The zoom file takes the new document's name and keeps the numbers of fleet and vehicle.
  EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files), (QStringList{"copy-00-01.fz2", "copy.kwy"}));
  EXPECT_EQ(ReadWholeFile(Path("out/copy.kwy")), ReadWholeFile(Path("example.kwy")));
  EXPECT_EQ(ReadWholeFile(Path("out/copy-00-01.fz2")), ReadWholeFile(Path("example-00-01.fz2")));
  // The source folder must be as it was, with nothing left over from the conversion.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"example-00-01.fz2", "example.kwy"}));
}

TEST_F(DocumentCommandsTest, ResaveTouchesOnlyTheZoomFilesTheRulesSay) {
  const QByteArray document = ReadWholeFile(Path("example.kwy"));
  const QByteArray zoom = ReadWholeFile(Path("example-00-01.fz2"));
  // The extra bytes at the end are a mark. A zoom file written anew would lose them, so finding
  // them after resave shows that an unchanged file was left alone.
  ASSERT_TRUE(fixture::WriteFile(Path("example-00-01.fz2"), zoom + "kept"));
  ASSERT_EQ(KwyTool({"resave", Path("example.kwy")}).exitCode, 0);
  EXPECT_EQ(ReadWholeFile(Path("example.kwy")), document);
  EXPECT_EQ(ReadWholeFile(Path("example-00-01.fz2")), zoom + "kept");

  // Under the older extension the file is read, written anew and deleted.
  ASSERT_TRUE(QFile::rename(Path("example-00-01.fz2"), Path("example-00-01.fzz")));
  ASSERT_EQ(KwyTool({"resave", Path("example.kwy")}).exitCode, 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"example-00-01.fz2", "example.kwy"}));
  // The mark is gone this time, so the file was written from what was read and not merely renamed.
  EXPECT_EQ(ReadWholeFile(Path("example-00-01.fz2")), zoom);
}

// Sets renamed where names ignore letter case keep their zoom layers: the
// tool reads them, writes them beside a copy and, saving the set, gives
// them the document's spelling.
TEST_F(DocumentCommandsTest, SetsRenamedInOtherLetterCaseKeepTheirZoomLayers) {
  // Asks the folder in use instead of the platform, as the answer depends on the file system.
  if (!fixture::RenameTakesOtherLetterCase(dir.path()))
    GTEST_SKIP() << "this file system keeps the old spelling of a file renamed in other letter "
                    "case";
  const QByteArray zoom = ReadWholeFile(Path("example-00-01.fz2"));
  // The third name is what resave should leave: the document's spelling in front and the extension
  // in small letters, even beside a .KWY.
  const struct {
    const char *document, *zoomFile, *ownZoomFile;
  } cases[] = {
      {"EXAMPLE.KWY", "EXAMPLE-00-01.FZ2", "EXAMPLE-00-01.fz2"},
      {"Mixed.kwy", "mixed-00-01.fz2", "Mixed-00-01.fz2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.document);
    // A folder for each case, so that two spellings of the same name cannot meet.
    QTemporaryDir set;
    const auto in = [&](const char *name) { return set.filePath(QString::fromLatin1(name)); };
    ASSERT_TRUE(QFile::copy(Path("example.kwy"), in(c.document)));
    ASSERT_TRUE(QFile::copy(Path("example-00-01.fz2"), in(c.zoomFile)));

    const ToolRun info = KwyTool({"info", in(c.document)});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The zoom layer shows up in the summary only if the zoom file was found despite its spelling.
    EXPECT_TRUE(info.out.contains("zoom 2: length 96")) << info.out.toStdString();

    const ToolRun convert = KwyTool({"convert", in(c.document), in("OUT.KWY")});
    EXPECT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    EXPECT_EQ(ReadWholeFile(in("OUT-00-01.fz2")), zoom);

    // The name filter ignores letter case: a file left in the old spelling
    // would show beside the new one.
    const ToolRun resave = KwyTool({"resave", in(c.document)});
    EXPECT_EQ(resave.exitCode, 0) << resave.err.toStdString();
    EXPECT_EQ(
        QDir(set.path()).entryList({QString::fromLatin1(c.ownZoomFile)}, QDir::Files, QDir::Name),
        QStringList{QString::fromLatin1(c.ownZoomFile)});
    EXPECT_EQ(ReadWholeFile(in(c.ownZoomFile)), zoom);
  }
}

TEST_F(DocumentCommandsTest, ADocumentOfTheSameNameButForLetterCaseKeepsItsZoomFiles) {
  // example.kwy exists, so finding it as EXAMPLE.KWY means that the two names are one file here
  // and the situation cannot be built.
  if (QFileInfo::exists(Path("EXAMPLE.KWY")))
    GTEST_SKIP() << "file names ignore letter case here";
  // Example.kwy beside example.kwy: example-00-01.fz2 is example.kwy's.
  ASSERT_TRUE(QFile::copy(Path("example.kwy"), Path("Example.kwy")));
  const QByteArray zoom = ReadWholeFile(Path("example-00-01.fz2"));
  const ToolRun info = KwyTool({"info", Path("Example.kwy")});
  EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
  // Two documents compete for the zoom file, and the one spelled exactly like it must win; the
  // other is shown without the layer.
  EXPECT_TRUE(info.out.contains("zoom 2: absent")) << info.out.toStdString();
  EXPECT_EQ(KwyTool({"resave", Path("Example.kwy")}).exitCode, 0);
  // Saving the newcomer must neither create a zoom file for it nor take or rename its neighbour's.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
            (QStringList{"Example.kwy", "example-00-01.fz2", "example.kwy"}));
  EXPECT_EQ(ReadWholeFile(Path("example-00-01.fz2")), zoom);
  // The rightful owner still finds its layer after the other document was saved.
  EXPECT_TRUE(KwyTool({"info", Path("example.kwy")}).out.contains("zoom 2: length 96"));
}

TEST_F(DocumentCommandsTest, FailuresAndBadArguments) {
  const QByteArray bytes = ReadWholeFile(Path("example.kwy"));
  // From an empty file to one that lacks its last byte, so that the end comes in different parts
  // of the document.
  for (qsizetype cut :
       {qsizetype(0), qsizetype(60), qsizetype(80), bytes.size() / 2, bytes.size() - 1}) {
    ASSERT_TRUE(fixture::WriteFile(Path("cut.kwy"), bytes.first(cut)));
    for (const char *command : {"info", "dump", "resave"}) {
      const ToolRun run = KwyTool({command, Path("cut.kwy")});
      EXPECT_EQ(run.exitCode, 1) << command << " " << cut;
      // One newline means one line: a damaged file is reported without the usage text.
      EXPECT_EQ(run.err.count(u'\n'), 1) << command << " " << cut;
      EXPECT_TRUE(run.err.contains(Path("cut.kwy")));
    }
    EXPECT_EQ(ReadWholeFile(Path("cut.kwy")), bytes.first(cut)); // never modified
  }
  EXPECT_EQ(KwyTool({"dump", Path("missing.kwy")}).exitCode, 1);

  // A folder stands where the converted document must go.
  ASSERT_TRUE(QDir(dir.path()).mkpath("taken.kwy/inside"));
  const ToolRun blocked = KwyTool({"convert", Path("example.kwy"), Path("taken.kwy")});
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_TRUE(blocked.err.contains(Path("taken.kwy")));

  // The command line is judged before files are touched, so "a" and "b" need not exist for resave
  // to answer 2.
  for (const QStringList &args :
       {QStringList{"info"}, QStringList{"dump"}, QStringList{"dump", Path("example.kwy"), "-x"},
        QStringList{"dump", "--pixels"},
        QStringList{"dump", "--pixels", "--pixels", Path("example.kwy")},
        QStringList{"convert", Path("example.kwy")}, QStringList{"resave", "a", "b"}})
    EXPECT_EQ(KwyTool(args).exitCode, 2) << args.join(' ').toStdString();
  // An option may stand before or after the document with the same result.
  const ToolRun before = KwyTool({"dump", "--pixels", Path("example.kwy")});
  EXPECT_EQ(before.exitCode, 0);
  EXPECT_EQ(before.out, KwyTool({"dump", Path("example.kwy"), "--pixels"}).out);
  const ToolRun help = KwyTool({"--help"});
  for (const char *command : {"info", "dump", "convert", "resave"})
    EXPECT_TRUE(help.out.contains(QString::fromLatin1(command))) << command;
}

// A document written on a Central-European system holds its information text
// in Windows-1250; --codepage reads it so, with any command, before or after
// the command's name.
TEST_F(DocumentCommandsTest, CodePageOptionReadsTextsOfOtherSystems) {
  QByteArray bytes = ReadWholeFile(Path("example.kwy"));
  // Makes certain that the 16 bytes replaced next are the ones meant.
  ASSERT_TRUE(bytes.startsWith("Example vehicles"));
  // Sixteen bytes take the place of sixteen, so the offsets stored further on in the document
  // still hold.
  bytes.replace(0, 16, "\x50\xf8\xed\x6c\x69\x9a\x20\x9e\x6c\x75\x9d\x6f\x75\xe8\x6b\xfd");
  QFile file(Path("cz.kwy"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();

  const QString czech = QString::fromUtf8("Příliš žluťoučký");
  // Covers both positions of the option and both ways of giving its value.
  for (const QStringList &args : {QStringList{"--codepage", "1250", "info", Path("cz.kwy")},
                                  QStringList{"info", Path("cz.kwy"), "--codepage=1250"}}) {
    const ToolRun run = KwyTool(args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The summary is UTF-8 whatever the system's code page.
    const QString out = QString::fromUtf8(run.outBytes);
    EXPECT_TRUE(out.contains(czech)) << out.toStdString();
  }
  // In the Western page of this test's locale the same bytes are other letters.
  EXPECT_FALSE(QString::fromUtf8(KwyTool({"info", Path("cz.kwy")}).outBytes).contains(czech));
  // An unknown code page and a missing number are both mistakes in the command line, hence 2 and
  // not 1.
  EXPECT_EQ(KwyTool({"info", Path("cz.kwy"), "--codepage", "999"}).exitCode, 2);
  EXPECT_EQ(KwyTool({"info", Path("cz.kwy"), "--codepage"}).exitCode, 2);
}
