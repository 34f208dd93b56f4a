/*
 * Tests the document format in both directions: DocumentBytes writes a model to bytes and
 * ParseDocument reads them back. The writer tests look at exact bytes and at round trips. The
 * reader tests mostly build their input with RawFile, which can lay out versions, flags, counts
 * and tags of the test's choice, and then compare the model read. The last two damage or cut good
 * files and expect a refusal that leaves the document empty.
 */
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

const QByteArray Head = QByteArray("\x1A\x46\x5A\xC7\x38", 5);

// A vehicle of the smallest useful sizes: 2 x 1 sides, 2 x 1 roofs, 2 x 1
// fronts, so the test can spell out its graphics: twelve pixels in six views.
struct RawVehicle {
  std::uint8_t number = 0;
  std::uint32_t flags = FlagRunCoded;
  std::uint16_t a = 901, b = 3;
  // Not derived from steam: the test must supply three values for each point counted, or the
  // records after it are read out of step.
  std::uint8_t steamCount = 0;
  std::vector<std::int16_t> steam;
  std::vector<std::uint32_t> words = std::vector<std::uint32_t>(6, 0xC0010000u);
  QByteArray bytes; // legacy graphics, used when flags lack 0x200
  std::uint16_t length = 2, side = 1, width = 2, front = 1;
};

// Writes a file the way other versions and other writers lay it out.
struct RawFile {
  std::uint8_t version = 83;
  QByteArray text = "info";
  struct Fleet {
    QString name;
    std::vector<RawVehicle> vehicles;
    std::vector<std::array<QString, 5>> infos;
    std::uint16_t blockTag = 0; // 0: the table's tag
  };
  std::vector<Fleet> fleets;

  // Lays out text, signature, version, fleet table and then one block for each fleet; the table is
  // filled in as the position of each block becomes known.
  QByteArray Bytes() const {
    ByteWriter out;
    out.Bytes(text);
    out.Bytes(Head);
    out.U8(version);
    const qsizetype table = out.Pos();
    // An entry is a tag of two bytes and an offset of four; the two zero bytes more end the table.
    out.Bytes(QByteArray(qsizetype(6 * fleets.size() + 2), '\0'));
    for (std::size_t i = 0; i < fleets.size(); ++i) {
      const Fleet &f = fleets[i];
      const auto tag = std::uint16_t(4000 + i);
      out.PatchU16(table + 6 * qsizetype(i), tag);
      // The offset counts from the end of its own entry. With two fleets the first block starts 14
      // bytes after the table's start, so the first entry holds 14 - 6 = 8.
      out.PatchU32(table + 6 * qsizetype(i) + 2, std::uint32_t(out.Pos() - table - 6 * (i + 1)));
      out.U16(f.blockTag ? f.blockTag : tag);
      out.U16(std::uint16_t(f.vehicles.size()));
      // DocumentBytes puts 0x8000 and the length of the strings in these two fields; files with
      // these values parse as well, so the reader does not rely on them.
      out.U32(0x12345678);
      out.U32(0xDEADBEEF);
      String(out, f.name);
      for (std::size_t v = 0; v < f.vehicles.size(); ++v)
        for (int k = 0; k < 5; ++k)
          String(out, v < f.infos.size() ? f.infos[v][std::size_t(k)] : QString());
      for (const RawVehicle &v : f.vehicles) {
        out.U8(v.number);
        out.U16(v.length);
        out.U16(v.side);
        out.U16(v.width);
        out.U16(v.front);
        out.U32(v.flags);
        if (version >= 85) {
          out.U16(v.a);
          out.U16(v.b);
        }
        out.U8(v.steamCount);
        for (auto s : v.steam)
          out.I16(s);
        if (v.flags & FlagRunCoded)
          for (auto w : v.words)
            out.U32(w);
        else
          out.Bytes(v.bytes);
      }
    }
    return out.Take();
  }

  void String(ByteWriter &out, const QString &s) const {
    // Names and vehicle texts take 16-bit units from version 80 on and ANSI bytes before; the info
    // text does not pass through here.
    if (version >= 80)
      out.String16(s);
    else
      out.String8(s, CodePage::Ansi);
  }
};

std::unique_ptr<TDocument> Parse(const QByteArray &bytes) {
  auto doc = std::make_unique<TDocument>();
  if (!ParseDocument(bytes, *doc))
    return nullptr;
  return doc;
}

class DocumentFileTest : public ::testing::Test {
protected:
  QString Path(const QString &name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

} // namespace

TEST(DocumentBytes, EmptyDocumentIsTextSignatureVersionAndTableEnd) {
  TDocument doc;
  doc.InfoText = QStringLiteral("Ab");
  // Two bytes of text, 0x1A with four signature bytes, version 83 (0x53) and the two zero bytes of
  // a table without entries make ten.
  EXPECT_EQ(DocumentBytes(doc), QByteArray("Ab\x1A\x46\x5A\xC7\x38\x53\x00\x00", 10));
  const auto back = Parse(DocumentBytes(doc));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->InfoText, QStringLiteral("Ab"));
  EXPECT_TRUE(back->Fleets.empty());
}

TEST(DocumentBytes, TableOffsetsAndStringUnits) {
  TDocument doc;
  for (int f = 0; f < 2; ++f) {
    auto fleet = std::make_unique<TFleet>();
    fleet->Name = QStringLiteral("F");
    fleet->Vehicles.push_back(std::make_unique<TVehicle>());
    fleet->Vehicles.back()->Info[0] = QStringLiteral("x");
    doc.Fleets.push_back(std::move(fleet));
  }
  const QByteArray bytes = DocumentBytes(doc);
  ByteReader in(bytes);
  in.Skip(6); // 0x1A, signature, version
  EXPECT_EQ(in.U16(), 4000);
  const std::uint32_t first = in.U32();
  EXPECT_EQ(first, 8u); // the second entry and the table end lie between
  EXPECT_EQ(in.U16(), 4001);
  const std::uint32_t second = in.U32();
  EXPECT_EQ(in.U16(), 0);

  // The first entry ends at byte 6 + 6 = 12 and the second at 18, the points their offsets count
  // from.
  in.Seek(12 + first);
  EXPECT_EQ(in.U16(), 4000);
  EXPECT_EQ(in.U16(), 1);
  EXPECT_EQ(in.U32(), 0x8000u);
  EXPECT_EQ(in.U32(), 8u); // name 2 units, strings 2 + 1 + 1 + 1 + 1
  in.Skip(16);
  EXPECT_EQ(in.U8(), 0); // number: the index in the fleet
  in.Skip(8);
  EXPECT_EQ(in.U32(), 0x8201u);
  EXPECT_EQ(in.U8(), 0); // steam count, then no extension words: graphics follow
  EXPECT_EQ(in.U32(), 0xC00100FEu);
  in.Seek(18 + second);
  EXPECT_EQ(in.U16(), 4001);

  // With a single fleet the first block follows the table end directly.
  doc.Fleets.pop_back();
  const QByteArray oneFleet = DocumentBytes(doc);
  ByteReader one(oneFleet);
  one.Skip(8);
  EXPECT_EQ(one.U32(), 2u);
}

TEST(DocumentBytes, RoundTripKeepsEveryFieldAndIsStable) {
  TDocument doc;
  FillSampleDocument(doc);
  std::uint32_t &flags = doc.Fleets[0]->Vehicles[1]->Flags[LayerNormal];
  flags &= ~FlagRunCoded; // read back with 0x200 added
  const QByteArray bytes = DocumentBytes(doc);
  const auto back = Parse(bytes);
  ASSERT_TRUE(back);
  ExpectSameDocument(doc, *back, false);
  EXPECT_EQ(back->Fleets[0]->Vehicles[1]->Flags[LayerNormal], flags | FlagRunCoded);
  // The two documents differ in the run flag and still give the same bytes: the writer sets it
  // whatever the model holds.
  EXPECT_EQ(DocumentBytes(*back), bytes);
}

TEST(DocumentBytes, TextsWithTerminatorsCannotBreakTheFile) {
  TDocument doc;
  // The literal is split because b is a hex digit and would otherwise become part of the escape.
  doc.InfoText = QStringLiteral("a\x1A"
                                "b");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Name = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
  doc.Fleets[0]->Vehicles.push_back(std::make_unique<TVehicle>());
  doc.Fleets[0]->Vehicles[0]->Info[1] = QStringLiteral("x") + QChar(0) + QStringLiteral("y");
  const auto back = Parse(DocumentBytes(doc));
  ASSERT_TRUE(back);
  // The info text loses the 0x1A and keeps what follows, while names and vehicle texts end at the
  // zero.
  EXPECT_EQ(back->InfoText, QStringLiteral("ab"));
  EXPECT_EQ(back->Fleets[0]->Name, QStringLiteral("ab"));
  EXPECT_EQ(back->Fleets[0]->Vehicles[0]->Info[1], QStringLiteral("x"));
  EXPECT_EQ(back->Fleets[0]->Vehicles[0]->Info[2], QString());
}

TEST(ParseDocument, VersionsDecideStringsExtensionWordsAndTheRunForm) {
  struct Case {
    std::uint8_t version;
    std::uint16_t a, b;
    bool extended;
  };
  // The extended form needs version 85 or later and both words high enough: 901 with 5 has it, 900
  // with 5 and 901 with 4 do not. Rows 79 and 80 lie on either side of the change in the strings.
  const Case cases[] = {{79, 0, 0, false},   {80, 0, 0, false},   {84, 0, 0, false},
                        {85, 901, 5, true},  {85, 900, 5, false}, {85, 901, 4, false},
                        {255, 2000, 9, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.version);
    RawFile raw;
    raw.version = c.version;
    raw.text = "K\xFC"
               "hl"; // ANSI
    RawVehicle v;
    v.a = c.a;
    v.b = c.b;
    v.number = 7;
    // View 0: an extended pattern pixel (bit 18, m = 5), or in the plain form
    // a run of the next word; one spare word keeps both readings inside.
    v.words = {0xC0040500u, 0xC0010000u, 0xC0010000u, 0xC0010000u,
               0xC0010000u, 0xC0010000u, 0xC0010000u};
    raw.fleets.push_back({QStringLiteral("Zürich"), {v}, {{QStringLiteral("Ölwagen")}}});
    const auto doc = Parse(raw.Bytes());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->InfoText, QStringLiteral("Kühl"));
    EXPECT_EQ(doc->Fleets[0]->Name, QStringLiteral("Zürich"));
    const TVehicle &got = *doc->Fleets[0]->Vehicles[0];
    EXPECT_EQ(got.Info[0], QStringLiteral("Ölwagen"));
    EXPECT_EQ(got.Number, 7);
    const PixelWord first = got.ViewBuffer(0, LayerNormal).At(0, 13);
    // In the plain form the first word only announces a run, so the pixel is the word after it
    // with red and blue exchanged.
    EXPECT_EQ(first, c.extended ? 0x80050100u : SwapRedBlue(0xC0010000u));
  }
}

TEST(ParseDocument, LegacyGraphicsAreReadAndWrittenBackRunCoded) {
  RawFile raw;
  RawVehicle v;
  v.flags = FlagSingleEnded;
  v.bytes = QByteArray("\x55\x0F\xFF\xFE\x01\x02\x03\x04\x05\x06\x07\x08", 12);
  raw.fleets.push_back({QStringLiteral("old"), {v}, {}});
  const auto doc = Parse(raw.Bytes());
  ASSERT_TRUE(doc);
  const TVehicle &got = *doc->Fleets[0]->Vehicles[0];
  EXPECT_EQ(got.ViewBuffer(0, LayerNormal).At(0, 13), 0x61842C0Cu);
  EXPECT_EQ(got.ViewBuffer(0, LayerNormal).At(1, 13), 0x00FFFFFFu);
  // The file written here is run-coded, so this second reading takes the other path and must still
  // give the same pixels.
  const auto again = Parse(DocumentBytes(*doc));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Fleets[0]->Vehicles[0]->Flags[LayerNormal], FlagSingleEnded | FlagRunCoded);
  ExpectSameLayerPixels(got, *again->Fleets[0]->Vehicles[0], LayerNormal);
}

TEST(ParseDocument, SteamEntriesPastTheCountAreOneAndLargeCountsKeepThree) {
  RawFile raw;
  RawVehicle one;
  one.steamCount = 1;
  // Three values for one point; the model holds nine, and the six without a point read as 1.
  one.steam = {-4, 5, 6};
  RawVehicle many; // five points: all fifteen values are read, three points kept
  many.steamCount = 5;
  // Five points of three values. A reader that stopped after the nine it keeps would take the
  // other six as graphics and lose its place for the next record.
  for (int k = 0; k < 15; ++k)
    many.steam.push_back(std::int16_t(100 + k));
  RawVehicle after;
  after.number = 9;
  raw.fleets.push_back({QStringLiteral("s"), {one, many, after}, {}});
  const auto doc = Parse(raw.Bytes());
  ASSERT_TRUE(doc);
  const auto &v = doc->Fleets[0]->Vehicles;
  EXPECT_EQ(v[0]->SteamCount, 1);
  EXPECT_EQ(v[0]->Steam, (std::array<std::int16_t, 9>{-4, 5, 6, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(v[1]->SteamCount, 3);
  EXPECT_EQ(v[1]->Steam,
            (std::array<std::int16_t, 9>{100, 101, 102, 103, 104, 105, 106, 107, 108}));
  EXPECT_EQ(v[2]->Number, 9); // the record after it is read in step
}

TEST(ParseDocument, ReadingLimitsOfTexts) {
  RawFile raw;
  raw.text = QByteArray(3000, 'x');
  raw.fleets.push_back({QString(40, u'n'), {RawVehicle()}, {{QString(100, u'i')}}});
  raw.version = 79;
  // Strings are bytes in 79 and 16-bit units in 83, yet the same limits hold, so they count
  // characters, not bytes.
  for (std::uint8_t version : {79, 83}) {
    raw.version = version;
    const auto doc = Parse(raw.Bytes());
    ASSERT_TRUE(doc);
    // The 0x1A is found after all 3000 characters although only 2047 are kept.
    EXPECT_EQ(doc->InfoText, QString(2047, u'x'));
    EXPECT_EQ(doc->Fleets[0]->Name, QString(32, u'n'));
    EXPECT_EQ(doc->Fleets[0]->Vehicles[0]->Info[0], QString(80, u'i'));
  }
}

TEST(ParseDocument, SkipsForeignEntriesReadsBeyondTheEditingLimitsAndCountsPositions) {
  RawFile raw;
  for (int f = 0; f < 12; ++f) {
    RawFile::Fleet fleet{QStringLiteral("f%1").arg(f), {}, {}};
    fleet.vehicles.resize(f == 1 ? 17 : 2);
    if (f == 2)
      fleet.blockTag = 1234; // entry whose block does not carry its tag
    raw.fleets.push_back(fleet);
  }
  const auto doc = Parse(raw.Bytes());
  ASSERT_TRUE(doc);
  // Twelve entries less the one whose block has another tag, which moves f3 to index 2.
  ASSERT_EQ(doc->Fleets.size(), 11u);
  EXPECT_EQ(doc->Fleets[1]->Vehicles.size(), 17u);
  EXPECT_EQ(doc->Fleets[2]->Name, QStringLiteral("f3"));
  // r counts the vehicles of the whole file: fleet 0 has 2, fleet 1 has 17.
  const TVehicle &v = *doc->Fleets[2]->Vehicles[1];
  // 2 + 17 + 1 = 20: the two vehicles of the skipped block are not counted, or this would be 22.
  EXPECT_EQ(v.ZoomFilePos[0], (std::array<std::int8_t, 2>{20, 1}));
  EXPECT_EQ(v.ZoomFilePos[1], (std::array<std::int8_t, 2>{20, 1}));
  EXPECT_FALSE(doc->Modified);
}

TEST(ParseDocument, DamagedFilesAreRefusedWhole) {
  RawFile raw;
  raw.fleets.push_back({QStringLiteral("a"), {RawVehicle(), RawVehicle()}, {}});
  const QByteArray good = raw.Bytes();
  ASSERT_TRUE(Parse(good));

  // Overwrites bytes of a copy in place, so the size and all other fields stay good and each such
  // case has one fault.
  auto patched = [&](qsizetype at, QByteArray bytes) {
    QByteArray b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  // Four bytes of text, five of head and one of version: the table starts at 10.
  const qsizetype table = raw.text.size() + 6;
  const qsizetype block = table + 8;
  // Tag, count and two 32-bit fields make 12 bytes, the name with its zero 4, and ten zeros of two
  // bytes 20, so the first record starts at 18 + 36 = 54.
  const qsizetype record = block + 12 + 4 + 2 * 5 * 2; // name "a", ten empty strings
  RawFile overlapping = raw;
  overlapping.fleets.push_back(raw.fleets[0]);
  QByteArray twice = overlapping.Bytes(); // the second entry points at the first block
  ByteWriter entry;
  // The tag must be that of the first block, or the entry would be skipped as foreign. The second
  // entry ends at table + 12 and the first block starts at table + 14, hence the offset 2.
  entry.U16(4000);
  entry.U32(2);
  twice.replace(table + 6, 6, entry.data());

  // The offset names the field that cannot be right: the fleet table entry's
  // offset, the block's vehicle count, the record whose sizes do not fit, the
  // block read a second time.
  constexpr FileProblem Damaged = FileProblem::Damaged;
  const struct {
    const char *what;
    QByteArray bytes;
    FileStatus status;
  } cases[] = {
      {"no end of text", QByteArray("info without end"), {FileProblem::WrongSignature}},
      {"wrong signature", patched(table - 2, QByteArray("\x39", 1)), {FileProblem::WrongSignature}},
      {"offset beyond the end",
       patched(table + 2, QByteArray("\xFF\xFF\x00\x00", 4)),
       {Damaged, table + 2}},
      {"count the bytes cannot hold",
       patched(block + 2, QByteArray("\xFF\xFF", 2)),
       {Damaged, block + 2}},
      {"length beyond the buffer",
       patched(record + 1, QByteArray("\x02\x01", 2)),
       {Damaged, record}},
      {"side height beyond the buffer",
       patched(record + 3, QByteArray("\x0F\x00", 2)),
       {Damaged, record}},
      {"width beyond the buffer",
       patched(record + 5, QByteArray("\x11\x00", 2)),
       {Damaged, record}},
      {"front height beyond the buffer",
       patched(record + 7, QByteArray("\x0F\x00", 2)),
       {Damaged, record}},
      {"one block listed twice", twice, {Damaged, table + 14}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TDocument doc;
    const FileStatus status = ParseDocument(c.bytes, doc);
    EXPECT_EQ(status.problem, c.status.problem);
    EXPECT_EQ(status.offset, c.status.offset);
    // The text comes before the damage in the file, so a reader that filled the document as it
    // went would leave it behind here.
    EXPECT_TRUE(doc.Fleets.empty());
    EXPECT_TRUE(doc.InfoText.isEmpty());
  }
}

TEST(ParseDocument, EveryTruncationIsRefused) {
  // Small vehicles, so that every part of the file is short: text, table,
  // two blocks with names and strings, records with steam, runs and literals.
  TDocument sample;
  FillSampleDocument(sample);
  for (auto &fleet : sample.Fleets) {
    fleet->Vehicles.resize(1);
    TVehicle &v = *fleet->Vehicles[0];
    v.Length = 4;
    v.SideHeight[LayerNormal] = 2;
    v.Width[LayerNormal] = 2;
    v.FrontHeight[LayerNormal] = 2;
    v.SteamCount = 1;
    PaintLayer(v, LayerNormal, 3);
  }
  const QByteArray bytes = DocumentBytes(sample);
  ASSERT_TRUE(Parse(bytes));
  // Past the signature a cut file is damaged, at a byte it still has.
  const qsizetype signatureEnd = bytes.indexOf('\x1A') + 5;
  for (qsizetype size = 0; size < bytes.size(); ++size) {
    TDocument doc;
    const FileStatus status = ParseDocument(QByteArrayView(bytes).first(size), doc);
    // A cut right after the signature already counts as damaged, for the version byte is missing.
    ASSERT_EQ(status.problem,
              size < signatureEnd ? FileProblem::WrongSignature : FileProblem::Damaged)
        << size;
    if (status.problem == FileProblem::Damaged) {
      ASSERT_GE(status.offset, signatureEnd - 1) << size;
      ASSERT_LE(status.offset, size) << size;
    }
    ASSERT_TRUE(doc.Fleets.empty()) << size;
  }
}
