/*
 * Checks that settings, the window rectangle and the recent file list come back as they were
 * written, and that stored values of the wrong kind count as not set. The fixture points
 * SettingsStore at a temporary folder; tests then write through WriteSettings or plant values in
 * the file with Raw(), and read them with ReadSettings, which takes a function giving the values
 * for a first start. Whatever writes is destroyed before the reading store is made, hence the
 * inner blocks. The WindowPlacement and RecentFiles tests work on plain values and need no store.
 */
#include "core/platform/memory.h"
#include "core/platform/settings_store.h"
#include "core/settings/app_settings.h"
#include "core/settings/recent_files.h"
#include "core/settings/window_placement.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

// Every test gets a store of its own in a temporary folder.
class SettingsTest : public ::testing::Test {
protected:
  // The folder is static state of SettingsStore, not of one object, so it has to be set before a
  // test constructs a store.
  void SetUp() override { SettingsStore::UseFolder(folder_.path()); }
  // Runs while folder_ still exists; its destructor deletes the directory, and the shared path
  // must not go on naming it.
  void TearDown() override { SettingsStore::UseFolder(QString()); }

  // The raw file behind the store, to plant values a user or another version
  // might have left.
  QSettings Raw() { return QSettings(folder_.filePath("MQT/KWY 3.1.ini"), QSettings::IniFormat); }

  QTemporaryDir folder_;
};

// Slots beyond the given paths stay empty, so Entries({}) is a history without entries. At most
// HistorySize paths may be given, since i is not checked against the array's end.
std::array<QString, HistorySize> Entries(std::initializer_list<const char *> paths) {
  std::array<QString, HistorySize> entries;
  int i = 0;
  for (const char *p : paths)
    entries[std::size_t(i++)] = QString::fromUtf8(p);
  return entries;
}

FirstValues SomeFirstValues() { return {"/opt/kwy", "kwy31b0.lng"}; }

} // namespace

TEST_F(SettingsTest, FirstStartWritesTheFirstValues) {
  SettingsStore store;
  ASSERT_FALSE(store.Exists());
  int asked = 0;
  const AppSettings settings = ReadSettings(store, [&asked] {
    ++asked;
    return FirstValues{"/home/u/Documents", "kwy31b0_de.lng"};
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(settings.History.Entries(), Entries({}));
  EXPECT_EQ(settings.DocumentFolder, "/home/u/Documents");
  // FirstValues has one folder, which is the start for both documents and imports.
  EXPECT_EQ(settings.ImportDir, "/home/u/Documents");
  EXPECT_EQ(settings.LangFile, "kwy31b0_de.lng");
  EXPECT_FALSE(settings.WindowPos);
  EXPECT_FALSE(settings.SingleSel);

  QSettings raw = Raw();
  QStringList keys = raw.allKeys();
  keys.sort();
  // Nothing in this test calls WriteSettings, so these keys come from ReadSettings itself. The
  // seven history slots are written even when empty, while the unset WindowPos and SingleSel leave
  // no key.
  EXPECT_EQ(keys, QStringList({"H0", "H1", "H2", "H3", "H4", "H5", "H6", "LangFile", "P1", "P2"}));
  EXPECT_EQ(raw.value("P2").toString(), "/home/u/Documents");

  // Only a first start asks for the first values.
  SettingsStore again;
  // This function would give an empty LangFile, so a needless call shows in the value as well as
  // in the count.
  EXPECT_EQ(ReadSettings(again,
                         [&asked] {
                           ++asked;
                           return FirstValues{};
                         })
                .LangFile,
            "kwy31b0_de.lng");
  EXPECT_EQ(asked, 1);
}

TEST_F(SettingsTest, ValuesSurviveAWriteAndARead) {
  AppSettings written;
  written.History.Add("/a/one.kwy");
  written.History.Add("/a/two.kwy");
  written.DocumentFolder = "/docs";
  written.ImportDir = "/imports";
  written.LangFile = "german.lng";
  written.WindowPos = WindowPlacement{-8, 10, 1200, 900, true};
  written.SingleSel = true;
  {
    SettingsStore store;
    ASSERT_TRUE(WriteSettings(store, written));
  }
  SettingsStore store;
  const AppSettings read = ReadSettings(store, SomeFirstValues);
  EXPECT_EQ(read.History.Entries(), Entries({"/a/two.kwy", "/a/one.kwy"}));
  EXPECT_EQ(read.DocumentFolder, "/docs");
  EXPECT_EQ(read.ImportDir, "/imports");
  EXPECT_EQ(read.LangFile, "german.lng");
  ASSERT_TRUE(read.WindowPos);
  EXPECT_EQ(read.WindowPos->left, -8);
  EXPECT_EQ(read.WindowPos->bottom, 900);
  EXPECT_TRUE(read.WindowPos->maximized);
  EXPECT_EQ(read.SingleSel, std::optional<bool>(true));
}

TEST_F(SettingsTest, ValuesOfTheWrongKindAreIgnored) {
  struct Case {
    const char *name;
    QVariant value;
    bool windowPos;
    std::optional<bool> singleSel;
  };
  // Sizes around the 17 bytes of a full placement: 18 and 15 are refused, 16 is accepted as the
  // four numbers without the maximized byte. For SingleSel the text "1" and the number 0 count,
  // while "yes" leaves it unset, which is not the same as false.
  const Case cases[] = {
      {"WindowPos", QString("not binary"), false, {}},
      {"WindowPos", QByteArray(18, '\0'), false, {}},
      {"WindowPos", QByteArray(15, '\0'), false, {}},
      {"WindowPos", QByteArray(16, '\0'), true, {}},
      {"SingleSel", QString("yes"), false, {}},
      {"SingleSel", QString("1"), false, true},
      {"SingleSel", 0, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value.toString().toStdString());
    {
      // QSettings writes its pending changes when destroyed, so this block must end before the
      // store is opened. Clearing removes the key of the previous case.
      QSettings raw = Raw();
      raw.clear();
      raw.setValue("H0", "/x.kwy");
      raw.setValue(c.name, c.value);
    }
    SettingsStore store;
    const AppSettings read = ReadSettings(store, SomeFirstValues);
    EXPECT_EQ(read.History[0], "/x.kwy");
    EXPECT_EQ(bool(read.WindowPos), c.windowPos);
    EXPECT_EQ(read.SingleSel, c.singleSel);
  }
}

TEST_F(SettingsTest, MemoryBudgetSettingSetsTheBudgetOnlyWhenAboveZero) {
  // What a user may have put there, and the budget the program then has:
  // that many MiB, or the default share of the physical memory.
  if (PhysicalMemory() == 0)
    GTEST_SKIP() << "the system does not tell its physical memory";
  const std::uint64_t standard = PhysicalMemory() / DefaultBudgetShare;
  struct Case {
    const char *stored;
    std::uint64_t budget;
  };
  // 512 MiB is 512 << 20 = 536870912 bytes; the cast comes first so that the shift is done in 64
  // bits.
  const Case cases[] = {
      {"512", std::uint64_t(512) << 20},
      {"0", standard},
      {"-5", standard},
      {"lots", standard},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored);
    // The temporary QSettings is destroyed at the end of this statement, which puts the value in
    // the file before the store is made.
    Raw().setValue("MemoryBudget", c.stored);
    SettingsStore store;
    const AppSettings settings = ReadSettings(store, SomeFirstValues);
    ApplyMemoryBudget(settings);
    EXPECT_EQ(MemoryBudget(), c.budget);
    EXPECT_EQ(StoredMemoryBudget(store), settings.MemoryBudgetMiB);
  }
  // The budget belongs to the process and not to the fixture, so the last case's value must not
  // stay behind for later tests.
  SetMemoryBudget(0);
}

TEST_F(SettingsTest, ThePixelGridIsKeptWhenSet) {
  // True comes first, so writing false has to replace a stored 1 with 0 and not just leave the key
  // out.
  for (const bool grid : {true, false}) {
    AppSettings written;
    written.PixelGrid = grid;
    {
      SettingsStore store;
      ASSERT_TRUE(WriteSettings(store, written));
    }
    SettingsStore store;
    EXPECT_EQ(ReadSettings(store, SomeFirstValues).PixelGrid, std::optional<bool>(grid));
    EXPECT_EQ(Raw().value("PixelGrid").toInt(), grid ? 1 : 0);
  }
  // A value that is no number leaves the switch as it starts.
  Raw().setValue("PixelGrid", QString("on"));
  SettingsStore store;
  EXPECT_FALSE(ReadSettings(store, SomeFirstValues).PixelGrid);
}

TEST_F(SettingsTest, TheListPicturesAreKeptWhenSet) {
  for (const ListPictures size : {ListPictures::Off, ListPictures::Small, ListPictures::Large}) {
    AppSettings written;
    written.Pictures = size;
    {
      SettingsStore store;
      ASSERT_TRUE(WriteSettings(store, written));
    }
    SettingsStore store;
    EXPECT_EQ(ReadSettings(store, SomeFirstValues).Pictures, std::optional<ListPictures>(size));
    // The enumerator's number is the stored form, so renumbering ListPictures would change the
    // meaning of existing files.
    EXPECT_EQ(Raw().value("ListPictures").toInt(), int(size));
  }
  // A number that names no size, or none at all, leaves the default.
  for (const QString &stored : {QString("3"), QString("-1"), QString("large")}) {
    Raw().setValue("ListPictures", stored);
    SettingsStore store;
    EXPECT_FALSE(ReadSettings(store, SomeFirstValues).Pictures) << stored.toStdString();
  }
}

TEST_F(SettingsTest, TheRecoveryPauseIsKeptAndOnlyAWholeNumberOfAtLeastZeroCounts) {
  for (const int pause : {0, 50, 30000}) {
    AppSettings written;
    written.RecoveryPause = pause;
    {
      SettingsStore store;
      ASSERT_TRUE(WriteSettings(store, written));
    }
    SettingsStore store;
    EXPECT_EQ(ReadSettings(store, SomeFirstValues).RecoveryPause, std::optional<int>(pause));
  }
  for (const QVariant &value : {QVariant(-1), QVariant(QString("soon"))}) {
    Raw().setValue("RecoveryPause", value);
    SettingsStore store;
    EXPECT_FALSE(ReadSettings(store, SomeFirstValues).RecoveryPause) << value.toString().toStdString();
  }
}

TEST(WindowPlacement, SeventeenLittleEndianBytes) {
  // -2 shows the sign as FE FF FF FF, and 0x01020304 has four different bytes, so its order 04 03
  // 02 01 proves that the low byte goes first.
  const QByteArray bytes = EncodeWindowPlacement({-2, 3, 0x01020304, 5, true});
  // The length 17 (4 * 4 + 1) must be given: the literal holds zero bytes, and without it the
  // array would end after the fifth byte.
  EXPECT_EQ(bytes,
            QByteArray("\xFE\xFF\xFF\xFF\x03\x00\x00\x00\x04\x03\x02\x01\x05\x00\x00\x00\x01", 17));
  const auto back = DecodeWindowPlacement(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->left, -2);
  EXPECT_EQ(back->right, 0x01020304);
  EXPECT_TRUE(back->maximized);
  EXPECT_FALSE(DecodeWindowPlacement(bytes.left(16))->maximized);
}

TEST(WindowPlacement, ARestoredWindowIsKeptWhollyOnItsScreen) {
  const QRect screen(0, 0, 1600, 1000);
  struct Case {
    QRect stored;
    QRect restored;
  };
  // These QRects are x, y, width and height, not edges. A window too far right moves to the
  // screen's right edge less its width, 1600 - 600 = 1000, and one too low likewise, 1000 - 994 =
  // 6.
  const Case cases[] = {
      {{40, 50, 600, 400}, {40, 50, 600, 400}},       // fits: as stored
      {{10, 10, 1096, 994}, {10, 6, 1096, 994}},      // reaches past the bottom: moved up
      {{1200, 900, 600, 400}, {1000, 600, 600, 400}}, // past the right and bottom edges
      {{-300, -20, 600, 400}, {0, 0, 600, 400}},      // past the left and top edges
      {{10, 10, 2000, 1200}, {0, 0, 1600, 1000}},     // larger than the screen: its size
  };
  for (const Case &c : cases)
    EXPECT_EQ(KeptOnScreen(c.stored, screen), c.restored) << c.stored.x() << "," << c.stored.y();
  // A screen to the left of the main one.
  EXPECT_EQ(KeptOnScreen({-900, 100, 1000, 500}, {-1280, 0, 1280, 1024}),
            QRect(-1000, 100, 1000, 500));
}

TEST(RecentFiles, MostRecentFirstDistinctIgnoringCase) {
  RecentFiles history;
  for (const char *p : {"/1.kwy", "/2.kwy", "/3.kwy", "/4.kwy", "/5.kwy", "/6.kwy", "/7.kwy"})
    history.Add(p);
  EXPECT_EQ(history.Entries(),
            Entries({"/7.kwy", "/6.kwy", "/5.kwy", "/4.kwy", "/3.kwy", "/2.kwy", "/1.kwy"}));

  history.Add("/8.kwy"); // the oldest drops out
  EXPECT_EQ(history.Entries(),
            Entries({"/8.kwy", "/7.kwy", "/6.kwy", "/5.kwy", "/4.kwy", "/3.kwy", "/2.kwy"}));

  history.Add("/5.KWY"); // moves to the top with the new spelling
  EXPECT_EQ(history.Entries(),
            Entries({"/5.KWY", "/8.kwy", "/7.kwy", "/6.kwy", "/4.kwy", "/3.kwy", "/2.kwy"}));

  // The index counts from 0, so this takes out /8.kwy; the entries behind it move up and the last
  // slot becomes empty.
  history.Remove(1);
  EXPECT_EQ(history.Entries(),
            Entries({"/5.KWY", "/7.kwy", "/6.kwy", "/4.kwy", "/3.kwy", "/2.kwy", ""}));
  history.Add("/9.kwy"); // fills the empty slot without losing an entry
  EXPECT_EQ(history.Entries(),
            Entries({"/9.kwy", "/5.KWY", "/7.kwy", "/6.kwy", "/4.kwy", "/3.kwy", "/2.kwy"}));
}
