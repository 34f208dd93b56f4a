#include "support/game_fixture.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kwy;

namespace {

// An installation whose kolp.ini names an English text table.
struct GameFolder {
  QTemporaryDir dir;
  QString folder = dir.path() + QStringLiteral("/Kolp/");

  explicit GameFolder(const std::vector<fixture::CatalogueSet> &sets) {
    fixture::WriteFile(folder + "KOLP.FZG", fixture::Catalogue(sets));
    fixture::WriteFile(folder + "kolp.ini", fixture::Utf16Text({"[lang]", "sprache_f=kolp_e.lnv"}));
    fixture::WriteFile(folder + "kolp.lnv",
                       fixture::Utf16Text({"40001", "Erste", "40002", "Zweite"}));
    fixture::WriteFile(folder + "Kolp_E.Lnv", fixture::Utf16Text({"40001", "GT6#t1925", "40002",
                                                                  "DE Tatra", "40003", "apple"}));
  }
};

} // namespace

TEST(GameSetsTool, ListsTheSetsOfACategory) {
  GameFolder game({{5002, 0x1, 40002}, {5001, 0x3, 40001}, {5003, 0x2, 40003}, {4000, 0x1, 40003}});
  const ToolRun one = KwyTool({"game-sets", game.folder, "--category", "1"});
  EXPECT_EQ(one.exitCode, 0) << one.err.toStdString();
  EXPECT_EQ(one.out.toStdString(),
            ("05001\tGT6" + QString(25, u' ') + "1925\n05002\t   Tatra\n").toStdString());
  const ToolRun two = KwyTool({"game-sets", game.dir.path() + "/Kolp", "--category", "2"});
  EXPECT_EQ(two.out.toStdString(),
            ("05003\tapple\n05001\tGT6" + QString(25, u' ') + "1925\n").toStdString());
  EXPECT_EQ(KwyTool({"game-sets", game.folder, "--category", "16"}).out, "");
}

TEST(GameSetsTool, RefusesBadArgumentsAndFolders) {
  GameFolder game({});
  for (const QStringList &args : {QStringList{"game-sets", game.folder},
                                  {"game-sets", game.folder, "--category", "0"},
                                  {"game-sets", game.folder, "--category", "17"},
                                  {"game-sets", "--category", "1"},
                                  {"game-sets", game.folder, "--category", "x"},
                                  {"game-sets", game.folder, "other", "--category", "1"}})
    EXPECT_EQ(KwyTool(args).exitCode, 2) << args.join(u' ').toStdString();
  const ToolRun notGame = KwyTool({"game-sets", game.dir.path(), "--category", "1"});
  EXPECT_EQ(notGame.exitCode, 1);
  EXPECT_EQ(notGame.err.count(u'\n'), 1);
  fixture::WriteFile(game.folder + "KOLP.FZG", "not a catalogue");
  EXPECT_EQ(KwyTool({"game-sets", game.folder, "--category", "1"}).exitCode, 1);
}
