/*
 * Runs kwytool as a separate program against a made-up game folder and checks its exit status, its
 * output and what it leaves on disk. GameFolder writes the catalogue and text tables that both
 * commands read. The listing tests look only at printed lines and status codes. The import test
 * first saves a document, then lets several runs change that same file in turn, so their order
 * matters, and finally loads it again to compare vehicles and zoom pixels.
 */
#include "core/files/document_file.h"

#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/zoom_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kwy;

namespace {

// An installation whose kolp.ini names an English text table.
struct GameFolder {
  // Must stay declared before folder, whose initializer calls dir.path(); members are initialized
  // in declaration order.
  QTemporaryDir dir;
  QString folder = dir.path() + QStringLiteral("/Kolp/");

  explicit GameFolder(const std::vector<fixture::CatalogueSet> &sets) {
    fixture::WriteFile(folder + "KOLP.FZG", fixture::Catalogue(sets));
    fixture::WriteFile(folder + "kolp.ini", fixture::Utf16Text({"[lang]", "sprache_f=kolp_e.lnv"}));
    // The same ids with other texts: a tool that ignored kolp.ini would print "Erste" where the
    // tests expect "GT6".
    fixture::WriteFile(folder + "kolp.lnv",
                       fixture::Utf16Text({"40001", "Erste", "40002", "Zweite"}));
    // Spelled in another case than in kolp.ini, so on a case-sensitive file system the table is
    // found only if case is ignored.
    fixture::WriteFile(folder + "Kolp_E.Lnv", fixture::Utf16Text({"40001", "GT6#t1925", "40002",
                                                                  "DE Tatra", "40003", "apple"}));
  }
};

} // namespace

TEST(GameSetsTool, ListsTheSetsOfACategory) {
  // The second value is a bit mask in which category n is bit n-1, so 0x3 puts 5001 in both
  // categories 1 and 2. Set 4000 has bit 0 too, yet is expected to be left out.
  GameFolder game({{5002, 0x1, 40002}, {5001, 0x3, 40001}, {5003, 0x2, 40003}, {4000, 0x1, 40003}});
  const ToolRun one = KwyTool({"game-sets", game.folder, "--category", "1"});
  EXPECT_EQ(one.exitCode, 0) << one.err.toStdString();
  EXPECT_EQ(one.out.toStdString(),
            ("05001\tGT6" + QString(25, u' ') + "1925\n05002\t   Tatra\n").toStdString());
  // No trailing slash this time. "apple" has to come before "GT6", against both catalogue order
  // and plain character-code order.
  const ToolRun two = KwyTool({"game-sets", game.dir.path() + "/Kolp", "--category", "2"});
  EXPECT_EQ(two.out.toStdString(),
            ("05003\tapple\n05001\tGT6" + QString(25, u' ') + "1925\n").toStdString());
  // 16 is the highest category accepted, so an empty one prints nothing; 17 is refused in the next
  // test.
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
  // Status 2 is for bad arguments; well-formed ones that name an unusable folder or catalogue give
  // 1. This is the parent folder, which holds no catalogue itself.
  const ToolRun notGame = KwyTool({"game-sets", game.dir.path(), "--category", "1"});
  EXPECT_EQ(notGame.exitCode, 1);
  EXPECT_EQ(notGame.err.count(u'\n'), 1);
  fixture::WriteFile(game.folder + "KOLP.FZG", "not a catalogue");
  EXPECT_EQ(KwyTool({"game-sets", game.folder, "--category", "1"}).exitCode, 1);
}

namespace {

// Samples the left pixel of the last row of view 0 to tell zoom pictures apart; 0 also stands for
// a view without pixels.
PixelWord FirstZoom2Pixel(const TVehicle &v) {
  const ConstViewPixels side = v.ViewBuffer(0, LayerZoom2);
  return side.pixels ? side.At(0, side.height - 1) : 0;
}

} // namespace

TEST(GameImportTool, InsertsAsTheDialogDoes) {
  auto catalogueVehicle = test::SampleVehicle(3);
  auto zoomed = test::SampleVehicle(3, true);
  auto alternative = test::SampleVehicle(3, true);
  test::PaintLayer(*alternative, LayerZoom2, 77);
  // If these two matched, the checks at the end could not tell the archive's picture from the one
  // in the zoom2 folder.
  ASSERT_NE(FirstZoom2Pixel(*zoomed), FirstZoom2Pixel(*alternative));
  // Vehicle 1 of set 5000 carries the number 3, and both zoom sources below are keyed by that 3,
  // not by its position 1.
  GameFolder game({{5000,
                    0x1,
                    40001,
                    {{catalogueVehicle.get(), 0, {40002}}, {catalogueVehicle.get(), 3, {40003}}}},
                   {4000, 0x1, 40001, {{catalogueVehicle.get(), 0}}}});
  fixture::WriteFile(game.folder + "kolp.fz2",
                     fixture::ZoomArchive(2, {{fixture::ZoomKey(5000, 3),
                                               fixture::ZoomRecord(*zoomed, LayerZoom2)}}));
  fixture::WriteFile(game.folder + "kolp.fz4", fixture::ZoomArchive(4, {}));
  QDir().mkpath(game.folder + "zoom2");
  ASSERT_TRUE(WriteZoomFile(*alternative, game.folder + "zoom2/05000-03.fz2", LayerZoom2));

  TDocument doc;
  doc.FileName = game.dir.path() + "/fleet.kwy";
  // Fleet 0 starts with 15 vehicles, so one import fills it to 16 and the next must fail; fleet 1
  // has room.
  for (int f = 0; f < 2; ++f) {
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets.back()->Name = QStringLiteral("F%1").arg(f);
    for (int v = 0; v < (f == 0 ? 15 : 1); ++v)
      doc.Fleets.back()->Vehicles.push_back(test::SampleVehicle(v));
  }
  ASSERT_TRUE(SaveDocument(doc).ok);
  const QString path = doc.FileName;
  const auto import = [&](const QStringList &more) {
    return KwyTool(QStringList{"game-import", game.folder} + more + QStringList{"--into", path});
  };

  const ToolRun first = import({"--set", "5000", "--vehicle", "1", "--fleet", "0"});
  EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_EQ(import({"--set", "5000", "--vehicle", "0", "--fleet", "0"}).exitCode, 1); // 16 held
  EXPECT_EQ(import({"--alt2", "--set", "5000", "--vehicle", "1", "--fleet", "1"}).exitCode, 0);
  // In turn: a set not in the catalogue, set 4000 although it is there, a vehicle past the two in
  // the set, and a fleet past the two in the document.
  for (const QStringList &missing : {QStringList{"--set", "5001", "--vehicle", "0", "--fleet", "1"},
                                     {"--set", "4000", "--vehicle", "0", "--fleet", "1"},
                                     {"--set", "5000", "--vehicle", "2", "--fleet", "1"},
                                     {"--set", "5000", "--vehicle", "0", "--fleet", "2"}}) {
    const ToolRun run = import(missing);
    EXPECT_EQ(run.exitCode, 1) << missing.join(u' ').toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
  }
  for (const QStringList &bad : {QStringList{"--set", "5000", "--vehicle", "0"},
                                 {"--set", "x", "--vehicle", "0", "--fleet", "1"},
                                 {"--set", "5000", "--vehicle", "0", "--fleet", "1", "--alt3"}})
    EXPECT_EQ(import(bad).exitCode, 2) << bad.join(u' ').toStdString();

  TDocument back;
  back.FileName = path;
  ASSERT_TRUE(LoadDocument(back).ok);
  ASSERT_EQ(back.Fleets.size(), 2u);
  // Exactly one vehicle more in each fleet shows that the refused imports added nothing; it also
  // guards the indexing below.
  ASSERT_EQ(back.Fleets[0]->Vehicles.size(), 16u);
  ASSERT_EQ(back.Fleets[1]->Vehicles.size(), 2u);
  const TVehicle &standard = *back.Fleets[0]->Vehicles[15];
  const TVehicle &chosen = *back.Fleets[1]->Vehicles[1];
  catalogueVehicle->Info = {"apple", "", "", "", ""}; // from the table kolp.ini names
  test::ExpectSameVehicle(standard, *catalogueVehicle, false);
  ASSERT_TRUE(standard.ZoomPresent[LayerZoom2]);
  // Without --alt2 the picture comes from kolp.fz2, with it from zoom2/05000-03.fz2.
  EXPECT_EQ(FirstZoom2Pixel(standard), FirstZoom2Pixel(*zoomed));
  ASSERT_TRUE(chosen.ZoomPresent[LayerZoom2]);
  EXPECT_EQ(FirstZoom2Pixel(chosen), FirstZoom2Pixel(*alternative));
  // kolp.fz4 has no entries, so the import succeeds without a zoom 4 layer.
  EXPECT_FALSE(standard.ZoomPresent[LayerZoom4]);
  EXPECT_TRUE(QFileInfo::exists(game.dir.path() + "/fleet-00-15.fz2"));
}
