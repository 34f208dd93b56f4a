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
  void SetUp() override { SettingsStore::UseFolder(folder_.path()); }
  void TearDown() override { SettingsStore::UseFolder(QString()); }

  // The raw file behind the store, to plant values a user or another version
  // might have left.
  QSettings Raw() { return QSettings(folder_.filePath("MQT/KWY 3.1.ini"), QSettings::IniFormat); }

  QTemporaryDir folder_;
};

std::array<QString, HistorySize> Entries(std::initializer_list<const char *> paths) {
  std::array<QString, HistorySize> entries;
  int i = 0;
  for (const char *p : paths)
    entries[std::size_t(i++)] = QString::fromUtf8(p);
  return entries;
}

} // namespace

TEST_F(SettingsTest, FirstStartWritesTheFirstValues) {
  SettingsStore store;
  ASSERT_FALSE(store.Exists());
  const AppSettings settings = ReadSettings(store, "/opt/kwy");
  EXPECT_EQ(settings.History.Entries(), Entries({}));
  EXPECT_EQ(settings.DocumentFolder, "/opt/kwy");
  EXPECT_EQ(settings.ImportDir, "/opt/kwy");
  EXPECT_EQ(settings.LangFile, "kwy31b0.lng");
  EXPECT_FALSE(settings.WindowPos);
  EXPECT_FALSE(settings.SingleSel);

  QSettings raw = Raw();
  QStringList keys = raw.allKeys();
  keys.sort();
  EXPECT_EQ(keys, QStringList({"H0", "H1", "H2", "H3", "H4", "H5", "H6", "LangFile", "P1", "P2"}));
  EXPECT_EQ(raw.value("P2").toString(), "/opt/kwy");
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
  const AppSettings read = ReadSettings(store, "/unused");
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
      QSettings raw = Raw();
      raw.clear();
      raw.setValue("H0", "/x.kwy");
      raw.setValue(c.name, c.value);
    }
    SettingsStore store;
    const AppSettings read = ReadSettings(store, "/unused");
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
  const Case cases[] = {
      {"512", std::uint64_t(512) << 20},
      {"0", standard},
      {"-5", standard},
      {"lots", standard},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored);
    Raw().setValue("MemoryBudget", c.stored);
    SettingsStore store;
    const AppSettings settings = ReadSettings(store, "/opt/kwy");
    ApplyMemoryBudget(settings);
    EXPECT_EQ(MemoryBudget(), c.budget);
    EXPECT_EQ(StoredMemoryBudget(store), settings.MemoryBudgetMiB);
  }
  SetMemoryBudget(0);
}

TEST_F(SettingsTest, ThePixelGridIsKeptWhenSet) {
  for (const bool grid : {true, false}) {
    AppSettings written;
    written.PixelGrid = grid;
    {
      SettingsStore store;
      ASSERT_TRUE(WriteSettings(store, written));
    }
    SettingsStore store;
    EXPECT_EQ(ReadSettings(store, "/unused").PixelGrid, std::optional<bool>(grid));
    EXPECT_EQ(Raw().value("PixelGrid").toInt(), grid ? 1 : 0);
  }
  // A value that is no number leaves the switch as it starts.
  Raw().setValue("PixelGrid", QString("on"));
  SettingsStore store;
  EXPECT_FALSE(ReadSettings(store, "/unused").PixelGrid);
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
    EXPECT_EQ(ReadSettings(store, "/unused").RecoveryPause, std::optional<int>(pause));
  }
  for (const QVariant &value : {QVariant(-1), QVariant(QString("soon"))}) {
    Raw().setValue("RecoveryPause", value);
    SettingsStore store;
    EXPECT_FALSE(ReadSettings(store, "/unused").RecoveryPause) << value.toString().toStdString();
  }
}

TEST(WindowPlacement, SeventeenLittleEndianBytes) {
  const QByteArray bytes = EncodeWindowPlacement({-2, 3, 0x01020304, 5, true});
  EXPECT_EQ(bytes,
            QByteArray("\xFE\xFF\xFF\xFF\x03\x00\x00\x00\x04\x03\x02\x01\x05\x00\x00\x00\x01", 17));
  const auto back = DecodeWindowPlacement(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->left, -2);
  EXPECT_EQ(back->right, 0x01020304);
  EXPECT_TRUE(back->maximized);
  EXPECT_FALSE(DecodeWindowPlacement(bytes.left(16))->maximized);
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

  history.Remove(1);
  EXPECT_EQ(history.Entries(),
            Entries({"/5.KWY", "/7.kwy", "/6.kwy", "/4.kwy", "/3.kwy", "/2.kwy", ""}));
  history.Add("/9.kwy"); // fills the empty slot without losing an entry
  EXPECT_EQ(history.Entries(),
            Entries({"/9.kwy", "/5.KWY", "/7.kwy", "/6.kwy", "/4.kwy", "/3.kwy", "/2.kwy"}));
}
