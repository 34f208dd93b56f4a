/*
 * Makes throwaway game folders and registry data, and checks how the game's files are found in any
 * letter case, which text table is chosen, and how registry values become a list of installations.
 * The folder strings end in a separator because file names are joined straight to them. Loading
 * goes in two stages: the texts first, then the sets, which take their names from those texts. The
 * Wine test also changes an environment variable of the whole process and puts it back at its end.
 */
#include "core/import/game_installation.h"
#include "core/import/game_paths.h"
#include "core/import/game_registry.h"

#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kwy;

namespace {

// An installation folder whose file names are written in the letter case a
// Windows program might use; `folder` ends in a separator.
struct Installation {
  // Deletes the folder on disk when the Installation goes, so the paths made from it are of use
  // only while the object lives.
  QTemporaryDir dir;
  QString folder;

  // The game folder lies one level below the temporary one, so a file written to "../" still lands
  // in a place that is cleaned up.
  explicit Installation(const QString &sub = QStringLiteral("Game")) {
    folder = dir.path() + u'/' + sub + u'/';
    QDir().mkpath(folder);
  }
  // A failed ASSERT leaves just this function; the calling test is marked as failed but runs on.
  void Write(const QString &name, const QByteArray &bytes) const {
    ASSERT_TRUE(fixture::WriteFile(folder + name, bytes));
  }
  // Both files are needed for a folder to count as an installation; FilesFoundIgnoringLetterCase
  // has one with just the first of them refused.
  void MakeValid() const {
    Write("KOLP.FZG", fixture::Catalogue({}));
    Write("Kolp.Ini", fixture::Utf16Text({"[x]"}));
  }
};

} // namespace

TEST(GameInstallation, FilesFoundIgnoringLetterCase) {
  Installation game;
  game.MakeValid();
  game.Write("Zoom2/05000-03.FZZ", "z");
  game.Write("Zoom2/05000-03.fz2", "2"); // .fz2 before .fzz
  game.Write("Zoom2/05001-00.Fz4", "4");
  game.Write("Zoom2/05002-00.FZZ", "z");
  EXPECT_TRUE(IsInstallationFolder(game.folder));
  EXPECT_EQ(GamePath(game.folder, "kolp.fzg"), game.folder + "KOLP.FZG");
  // A file that does not exist comes back under the name asked for, so GamePath gives a usable
  // path for a message but does not tell whether the file is there.
  EXPECT_EQ(GamePath(game.folder, "kolp.lnv"), game.folder + "kolp.lnv");
  // The checks stand between the writes on purpose, as each new file changes the answer. KOLP.LNV
  // comes before Kolp.Lnv because capital letters sort before small ones.
  game.Write("Kolp.Lnv", "a");
  game.Write("KOLP.LNV", "b");
  EXPECT_EQ(GamePath(game.folder, "kolp.lnv"), game.folder + "KOLP.LNV"); // first in order
  game.Write("kolp.lnv", "c");
  EXPECT_EQ(GamePath(game.folder, "kolp.lnv"), game.folder + "kolp.lnv"); // exact wins
  // The name is the set number in five digits and the vehicle number in two, so 5000 and 3 give
  // 05000-03. Zoom 2 falls back to the older .fzz when there is no .fz2.
  EXPECT_EQ(FindAlternativeZoomFile(game.folder, 5000, 3, LayerZoom2),
            game.folder + "Zoom2/05000-03.fz2");
  EXPECT_EQ(FindAlternativeZoomFile(game.folder, 5002, 0, LayerZoom2),
            game.folder + "Zoom2/05002-00.FZZ");
  EXPECT_EQ(FindAlternativeZoomFile(game.folder, 5001, 0, LayerZoom4),
            game.folder + "Zoom2/05001-00.Fz4");
  // Set 5001 has just a zoom 4 file and vehicle 5000-03 just zoom 2 files; one layer never stands
  // in for the other.
  EXPECT_FALSE(FindAlternativeZoomFile(game.folder, 5001, 0, LayerZoom2));
  EXPECT_FALSE(FindAlternativeZoomFile(game.folder, 5000, 3, LayerZoom4));
  // The base name is put together without a look at the disk, so it says zoom2 although the folder
  // is called Zoom2.
  EXPECT_EQ(AlternativeZoomBase(game.folder, 5000, 3),
            game.folder + "zoom2" + QDir::separator() + "05000-03");

  // The names are glued to the folder as it stands.
  QString bare = game.folder;
  // Without the separator the name looked for ends in "Gamekolp.fzg", which does not exist.
  bare.chop(1);
  EXPECT_FALSE(IsInstallationFolder(bare));
  Installation half;
  half.Write("kolp.fzg", "x");
  EXPECT_FALSE(IsInstallationFolder(half.folder));
  EXPECT_FALSE(IsInstallationFolder(game.folder + "missing/"));
}

TEST(GameInstallation, BrowsedFolders) {
  // These are changes to the text alone, and the folders need not exist. A missing end separator
  // is added and one already there is not doubled.
  EXPECT_EQ(BrowsedInstallationFolder("c:/game", FolderCase::Upper),
            QDir::toNativeSeparators("C:/GAME/"));
  EXPECT_EQ(BrowsedInstallationFolder("/home/ä/game/", FolderCase::AsChosen),
            QDir::toNativeSeparators("/home/ä/game/"));
  // Upper raises the letters a to z but leaves the umlaut as it is.
  EXPECT_EQ(BrowsedInstallationFolder("d:/spiel/ä", FolderCase::Upper),
            QDir::toNativeSeparators("D:/SPIEL/ä/"));
}

TEST(GameInstallation, TextTableChosenByKolpIni) {
  struct Case {
    const char *name;
    QStringList ini;
    bool writeNamed;
    bool entryFound;
    QString textFile;
  };
  // An entry whose file is missing counts as found, yet the choice falls back to kolp.lnv. An
  // entry that leads out of the folder is treated as if there were none.
  const Case cases[] = {
      {"entry of an existing file", {"x=1", "SPRACHE_F=kolp_e.lnv"}, true, true, "kolp_e.lnv"},
      {"entry of a missing file", {"sprache_f=kolp_e.lnv"}, false, true, "kolp.lnv"},
      {"no entry", {"sprache=kolp_e.lnv"}, true, false, "kolp.lnv"},
      {"entry outside the folder", {"sprache_f=../kolp_e.lnv"}, true, false, "kolp.lnv"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Installation game;
    game.Write("kolp.fzg", fixture::Catalogue({}));
    // The last line is written without a line end, so the entry has to be read whole up to the end
    // of the file.
    game.Write("KOLP.INI", fixture::Utf16Text(c.ini, "\r\n", false));
    if (c.writeNamed) {
      game.Write("KOLP_E.LNV", fixture::Utf16Text({"40001", "English"}));
      // The file outside the folder really exists, so the last case is refused for its name and
      // not for want of a file.
      game.Write("../kolp_e.lnv", fixture::Utf16Text({"40001", "Outside"}));
    }
    const GameTextChoice choice = ChooseGameTextFile(game.folder);
    EXPECT_EQ(choice.iniProblem, FileProblem::None);
    EXPECT_EQ(choice.entryFound, c.entryFound);
    // The name is given as the ini file spells it, not as KOLP_E.LNV on the disk.
    EXPECT_EQ(choice.textFile, c.textFile);
  }
  Installation none;
  const GameTextChoice missing = ChooseGameTextFile(none.folder);
  EXPECT_EQ(missing.iniProblem, FileProblem::NoSuchFile);
  EXPECT_EQ(missing.iniPath, none.folder + "kolp.ini");
}

TEST(GameInstallation, LoadsTextsAndSetsOfTheFolder) {
  Installation game;
  game.Write("Kolp_E.lnv", fixture::Utf16Text({"40001", "English", "40002", "Tram"}));
  game.Write("kolp.FZG", fixture::Catalogue({{5000, 0x1, 40002, {}, {}}}));
  const GameTextsLoad texts = LoadGameTexts(game.folder, "kolp_e.lnv");
  ASSERT_TRUE(texts.ok);
  EXPECT_EQ(texts.texts.GameText(40001), "English");
  const SetsLoad sets = LoadSets(game.folder, texts.texts, 1);
  ASSERT_TRUE(sets.ok);
  ASSERT_EQ(sets.sets.size(), 1u);
  EXPECT_EQ(sets.sets[0].Name, "Tram");
  // Item 0 selects no category, but the catalogue could be read, so the load succeeds.
  EXPECT_TRUE(LoadSets(game.folder, texts.texts, 0).ok);

  // A failed load carries the path that was tried, for the message to the user.
  const GameTextsLoad missing = LoadGameTexts(game.folder, "kolp.lnv");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.path, game.folder + "kolp.lnv");
  EXPECT_TRUE(missing.texts.IsEmpty());
  Installation empty;
  const SetsLoad noCatalogue = LoadSets(empty.folder, texts.texts, 1);
  EXPECT_FALSE(noCatalogue.ok);
  EXPECT_EQ(noCatalogue.path, empty.folder + "kolp.fzg");
  EXPECT_FALSE(LoadSetVehicles(empty.folder, texts.texts, 5000).ok);
}

TEST(GameRegistry, InstallationValueRules) {
  Installation game;
  game.MakeValid();
  QString bare = game.folder;
  bare.chop(1);
  // Two of the six are listed, KOLP_PFAD and B_PFAD_2. A name has to contain _PFAD in capitals,
  // which rules out x_pfad and Pfad; the value of X_PFAD lacks its end separator, and the folder
  // of C_PFAD does not exist.
  const std::vector<RegistryValue> values = {
      {"KOLP_PFAD", game.folder}, {"X_PFAD", bare},          {"x_pfad", game.folder},
      {"Pfad", game.folder},      {"B_PFAD_2", game.folder}, {"C_PFAD", game.folder + "nowhere/"},
  };
  // Two values with the same folder give two entries; duplicates are not merged.
  const std::vector<ListedInstallation> listed{{game.folder, game.folder},
                                               {game.folder, game.folder}};
  EXPECT_EQ(RegistryInstallations(values), listed);
  // A folder the registry holds in another form is listed by that form.
  const std::vector<ListedInstallation> shown{{game.folder, "C:\\Games\\KOLP\\"}};
  EXPECT_EQ(RegistryInstallations({{"KOLP_PFAD", game.folder, "C:\\Games\\KOLP\\"}}), shown);
}

TEST(GameRegistry, WineRegistryFileValues) {
  const QByteArray reg = "WINE REGISTRY Version 2\n"
                         "[Software\\\\TarnikZu_RuRIRo\\\\Sub] 1\n"
                         "\"SUB_PFAD\"=\"C:\\\\Sub\\\\\"\n"
                         "[software\\\\tarnikzu_ruriro] 1700000000\r\n"
                         "#time=1d9\r\n"
                         "@=\"default\"\r\n"
                         "\"B_PFAD\"=\"D:\\\\Spiele\\\\Kolp\\\\\"\r\n"
                         "\"A_PFAD\"=str(2):\"C:\\\\Quote\\\"d\\\\\\x00e4\\101\"\r\n"
                         "\"N\"=dword:00000001\r\n"
                         "\"H\"=hex:01,02,\\\r\n"
                         "  03\r\n"
                         "\"Broken\"=\"unterminated\r\n"
                         "[Software\\\\Next] 2\n"
                         "\"Z_PFAD\"=\"C:\\\\Z\\\\\"\n";
  // The key is matched in any letter case, and the values of its subkey and of the next key stay
  // out. Of its own values the default, the dword, the hex value with its second line and the
  // unterminated string are passed over.
  const std::vector<RegistryValue> values = ReadWineRegistryKey(reg, GameRegistryKey);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "B_PFAD");
  EXPECT_EQ(values[0].data, "D:\\Spiele\\Kolp\\");
  EXPECT_EQ(values[1].name, "A_PFAD");
  // The escapes in the text are undone: \x00e4 is a hexadecimal code for ä, and \101 is octal for
  // 65, the letter A.
  EXPECT_EQ(values[1].data, QString::fromUtf8("C:\\Quote\"d\\äA"));
}

#ifndef Q_OS_WIN
TEST(GameRegistry, WinePrefixFromTheEnvironment) {
  QTemporaryDir root;
  const QString drive = root.path() + "/drive_c";
  Installation game; // the game, reached through the drive link
  game.MakeValid();
  QDir().mkpath(drive + "/Games");
  ASSERT_TRUE(QFile::link(game.folder, drive + "/Games/Kolp"));
  const QString prefix = root.path() + "/prefix";
  ASSERT_TRUE(fixture::MakeWinePrefix(prefix, QString::fromUtf16(GameRegistryKey),
                                      {{"ONE_PFAD", "C:\\Games\\Kolp\\"},
                                       {"TWO_PFAD", "C:\\GAMES\\KOLP\\"},
                                       {"BARE_PFAD", "C:\\Games\\Kolp"},
                                       {"ONE_PFAD_COPY", "C:\\Games\\Kolp\\"},
                                       {"E_PFAD", "E:\\Kolp\\"}},
                                      {{u'c', drive}, {u'z', "/"}}));
  // The variable belongs to the process and would reach later tests, so its old value is kept for
  // the end.
  const QByteArray saved = qgetenv("WINEPREFIX");
  qputenv("WINEPREFIX", prefix.toUtf8());
  EXPECT_EQ(WinePrefix(), prefix);
  const std::vector<RegistryValue> values = GameRegistryValues();
  const QString through = prefix + "/dosdevices/c:/Games/Kolp/";
  // All five values are returned, even the one on drive E:, which this prefix does not have.
  // Sorting out is left to RegistryInstallations.
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0].data, through);
  EXPECT_EQ(values[1].data, through); // Wine ignores letter case, and so do we
  EXPECT_EQ(values[2].data, prefix + "/dosdevices/c:/Games/Kolp");
  // Listed as the registry holds them, read through the drive link.
  const std::vector<ListedInstallation> listed{{through, "C:\\Games\\Kolp\\"},
                                               {through, "C:\\GAMES\\KOLP\\"},
                                               {through, "C:\\Games\\Kolp\\"}};
  // BARE_PFAD is dropped for its missing end separator and E_PFAD for its missing drive. The third
  // entry comes from ONE_PFAD_COPY.
  EXPECT_EQ(RegistryInstallations(values), listed);
  // The way back from a folder to the path programs under the prefix see,
  // through the drive that holds it.
  // through the drive that holds it; the drive of the whole file system
  // (Z:) does not count.
  EXPECT_EQ(WindowsPathOf(prefix, drive + "/Games/"), "C:\\Games\\");
  // An end separator is kept or left off as given, but the root of a drive gets one in any case.
  EXPECT_EQ(WindowsPathOf(prefix, drive + "/Games"), "C:\\Games");
  EXPECT_EQ(WindowsPathOf(prefix, drive), "C:\\");
  EXPECT_EQ(WindowsPathOf(prefix, game.folder), "") << "the link leads out of the drive";
  EXPECT_EQ(WindowsPathOf(prefix, root.path() + "/prefix/"), "");
  // This call takes no prefix and finds it through WINEPREFIX, so it has to come before the
  // variable is unset. A folder on no counted drive is shown by its own path.
  EXPECT_EQ(ShownInstallationFolder(drive + "/Games/"), "C:\\Games\\");
  EXPECT_EQ(ShownInstallationFolder(root.path() + "/"), root.path() + "/");
  // A path without a drive cannot be mapped and gives an empty string, while a bare drive stands
  // for its root.
  EXPECT_EQ(MapWinePath(prefix, "relative\\path"), "");
  EXPECT_EQ(MapWinePath(prefix, "C:"), prefix + "/dosdevices/c:/");
  qunsetenv("WINEPREFIX");
  EXPECT_EQ(WinePrefix(), QDir::homePath() + "/.wine");
  if (!saved.isEmpty())
    qputenv("WINEPREFIX", saved);
}
#endif
