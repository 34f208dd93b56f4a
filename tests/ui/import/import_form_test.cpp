#include "app_fixture.h"

#include "core/files/zoom_file.h"
#include "core/import/game_paths.h"
#include "core/lang/lang_format.h"
#include "core/platform/memory.h"
#include "core/save/zoom_save.h"
#include "ui/import/import_form.h"
#include "ui/import/import_widgets.h"

#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <QAccessible>
#include <QComboBox>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolTip>

using namespace kwy;
using namespace kwy::test;

namespace {

// A text table written by the tests lists a number and then its string, so T + 1 finds "40001" and
// gives "DE Tatra" from KOLP_E.LNV.
constexpr int T = 40000; // text numbers from here on are their own keys

class ImportFormTest : public AppTest {
protected:
  // An installation with three sets; set 5001 holds three vehicles:
  //   row 0, number 0: standard and alternative zoom 2, single ended, motorized
  //   row 1, number 4: alternative zoom 4 only, not motorized
  //   row 2, number 7: no zoom graphics
  QString MakeInstallation(const QString &name) {
    const QString folder = Path(name) + QDir::separator();
    painted_ = test::SampleVehicle(2);
    painted_->Flags[LayerNormal] |= FlagSingleEnded;
    plain_ = test::SampleVehicle(3);
    plain_->Flags[LayerNormal] &= ~(FlagMotorized | FlagSingleEnded);
    fixture::WriteFile(
        folder + "KOLP.FZG",
        fixture::Catalogue({{5002, 0x1, T + 2, {{painted_.get(), 0}}},
                            {5001,
                             0x3,
                             T + 1,
                             {{painted_.get(), 0, {T + 10, T + 11, T + 12, T + 13, T + 14}},
                              {plain_.get(), 4, {T + 20}},
                              {plain_.get(), 7, {T + 30}}}},
                            {5003, 0x2, T + 3, {}}}));
    fixture::WriteFile(folder + "Kolp.ini",
                       fixture::Utf16Text({"[language]", "sprache_f=kolp_e.lnv"}));
    fixture::WriteFile(folder + "kolp.lnv",
                       fixture::Utf16Text({"40001", "Zweite", "40002", "Erste", "40010", "Tw"}));
    fixture::WriteFile(
        folder + "KOLP_E.LNV",
        fixture::Utf16Text({"40001",    "DE Tatra", "40002",  "apple",   "40003", "Bus",   "40010",
                            "Tram car", "40011",    "Second", "40012",   "Third", "40013", "Fourth",
                            "40014",    "Fifth",    "40020",  "Trailer", "40030", "Plain"}));
    auto zoomed = test::SampleVehicle(2, true);
    fixture::WriteFile(folder + "kolp.fz2",
                       fixture::ZoomArchive(2, {{fixture::ZoomKey(5001, 0),
                                                 fixture::ZoomRecord(*zoomed, LayerZoom2)}}));
    fixture::WriteFile(folder + "kolp.fz4", fixture::ZoomArchive(4, {}));
    auto alternative = test::SampleVehicle(2, true, true);
    test::PaintLayer(*alternative, LayerZoom2, 55);
    auto alternative4 = test::SampleVehicle(3, false, true);
    QDir().mkpath(folder + "zoom2");
    EXPECT_TRUE(WriteZoomFile(*alternative, folder + "zoom2/05001-00.fz2", LayerZoom2));
    EXPECT_TRUE(WriteZoomFile(*alternative4, folder + "zoom2/05001-04.fz4", LayerZoom4));
    alternativePixel_ = alternative->ViewBuffer(0, LayerZoom2).At(0, 27);
    standardPixel_ = zoomed->ViewBuffer(0, LayerZoom2).At(0, 27);
    return folder;
  }

  // The dialog, made as the program makes it, after the texts it consumes
  // were noted.
  TImportForm &Import(std::vector<RegistryValue> registry = {}) {
    if (!import_) {
      for (int n = 750; n <= 787; ++n)
        texts_[n] = Text(n);
      import_ = new TImportForm(Form().Context());
      // Has to be set before show(), since the first showing asks for the list. The lambda keeps
      // its own copy of the entries.
      import_->RegistrySource = [registry] { return registry; };
    }
    return *import_;
  }
  QString Noted(int number) const { return texts_.value(number); }

  static void Choose(QComboBox *box, int item) {
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted by hand.
    box->setCurrentIndex(item);
    emit box->activated(item);
  }
  // One space joins number and name, so the four in "5001    Tatra" mean a name with three leading
  // spaces where the table has "DE ".
  static QStringList SetLines(const TImportForm &form) {
    QStringList lines;
    for (const GameSet &set : form.Sets())
      lines << QString::number(set.Number) + " " + set.Name;
    return lines;
  }

  std::unique_ptr<TVehicle> painted_;
  std::unique_ptr<TVehicle> plain_;
  PixelWord alternativePixel_ = 0;
  PixelWord standardPixel_ = 0;
  TImportForm *import_ = nullptr;
  QHash<int, QString> texts_;
};

} // namespace

TEST_F(ImportFormTest, ControlsAndTextsAtCreation) {
  TImportForm &form = Import();
  EXPECT_EQ(form.size(), QSize(617, 637));
  EXPECT_EQ(form.windowTitle(), Noted(750));
  for (const char *name :
       {"Label1",   "InstallBox", "BrowseBtn",   "Label2",     "CatBox",      "Label3",
        "Label4",   "SetList",    "Label5",      "VehicleBox", "Info0",       "Info4",
        "LabZ2",    "LabZ4",      "rbStandard2", "rbAlter2",   "rbStandard4", "rbAlter4",
        "MotLabel", "ImageBD",    "ImageSD",     "Status",     "InsertBtn",   "CloseBtn"})
    EXPECT_TRUE(form.findChild<QWidget *>(name)) << name;
  for (QWidget *painted :
       {static_cast<QWidget *>(form.SetList), static_cast<QWidget *>(form.VehicleBox),
        static_cast<QWidget *>(form.Status)})
    EXPECT_EQ(painted->accessibleName(), painted->objectName());
  ASSERT_EQ(form.CatBox->count(), 17);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(form.CatBox->itemText(i), Noted(755 + i));
  EXPECT_EQ(form.CatBox->currentIndex(), 0);
  EXPECT_FALSE(form.CatBox->isEnabled());
  EXPECT_EQ(form.InsertBtn->text(), Noted(777));
  EXPECT_FALSE(form.InsertBtn->isEnabled());
  EXPECT_TRUE(form.rbStandard4->isChecked());
  EXPECT_EQ(form.rbAlter4->text(), Noted(786));
  EXPECT_EQ(form.GameTextFile(), "kolp.lnv");
  // Consumed texts are gone from the table; the others stay.
  EXPECT_NE(Text(750), Noted(750));
  EXPECT_EQ(Text(781), Noted(781));

  form.show();
  QTest::keyClick(&form, Qt::Key_Escape); // Close is the cancel button
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ImportFormTest, FirstShowingFindsTheRegistryInstallations) {
  const QString folder = MakeInstallation("Game");
  // Three of the four entries hold the same string and B_PFAD lacks the closing separator;
  // together they make the two rows counted below.
  QString bare = folder;
  bare.chop(1);
  TImportForm &form =
      Import({{"A_PFAD", folder}, {"a_pfad", folder}, {"B_PFAD", bare}, {"C_PFAD", folder}});
  form.show();
  EXPECT_EQ(form.InstallBox->count(), 2); // the same folder twice
  EXPECT_EQ(form.InstallationFolder(), folder);
  EXPECT_TRUE(form.CatBox->isEnabled());
  // The first table read is the one kolp.ini names, as for every later
  // choice: the sets are named from it at once.
  EXPECT_EQ(form.GameTextFile(), "kolp_e.lnv");
  EXPECT_EQ(form.Texts().GameText(T + 1), "DE Tatra");
  EXPECT_TRUE(Messages().isEmpty());
  Choose(form.CatBox, 1);
  EXPECT_EQ(SetLines(form), QStringList({"5002 apple", "5001    Tatra"}));
  form.hide();
  form.show(); // later showings change nothing
  EXPECT_EQ(form.InstallBox->count(), 2);

  // Choosing the installation reads kolp.ini and its table again.
  Choose(form.InstallBox, 1);
  EXPECT_EQ(form.GameTextFile(), "kolp_e.lnv");
  EXPECT_EQ(form.Texts().GameText(T + 1), "DE Tatra");
  // Choosing an installation goes back to the first category and drops the sets that were listed.
  EXPECT_EQ(form.CatBox->currentIndex(), 0);
  EXPECT_TRUE(form.Sets().empty());

  // Without a language entry: the warning and kolp.lnv.
  fixture::WriteFile(folder + "Kolp.ini", fixture::Utf16Text({"[language]"}));
  // Both rows name the same folder, so row 0 reads the rewritten kolp.ini too.
  Choose(form.InstallBox, 0);
  EXPECT_EQ(Messages(), QStringList({Text(544) + "|" + Text(566)}));
  EXPECT_EQ(form.GameTextFile(), "kolp.lnv");
}

TEST_F(ImportFormTest, AnInstallationIsShownAsTheGamesUserKnowsIt) {
  const QString folder = MakeInstallation("Game");
  const QString windows = "C:\\Games\\KOLP\\";
  TImportForm &form = Import({{"A_PFAD", folder, windows}, {"B_PFAD", folder}});
  form.show();
  ASSERT_EQ(form.InstallBox->count(), 2);
  EXPECT_EQ(form.InstallBox->itemText(0), windows);
  EXPECT_EQ(form.InstallationFolder(), folder) << "read where it lies";
  const QString real =
      QDir::toNativeSeparators(QFileInfo(folder).canonicalFilePath()) + QDir::separator();
  EXPECT_EQ(form.InstallBox->itemData(0, Qt::ToolTipRole).toString(), real);
  EXPECT_EQ(form.InstallBox->toolTip(), real) << "the box shows it for the chosen one";
  // A folder known by its own path needs no tooltip.
  EXPECT_EQ(form.InstallBox->itemText(1), folder);
  EXPECT_FALSE(form.InstallBox->itemData(1, Qt::ToolTipRole).isValid());
  Choose(form.InstallBox, 1);
  EXPECT_EQ(form.InstallBox->toolTip(), "");
  Choose(form.InstallBox, 0);
  EXPECT_EQ(form.GameTextFile(), "kolp_e.lnv");
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ImportFormTest, BrowsingToAListedFolderByAnotherPathChoosesIt) {
  const QString folder = MakeInstallation("Game");
  // On Windows, another path is the folder's name in other letter case
  // (links made there are shortcut files, not folders).
#ifdef Q_OS_WIN
  const QString link = Path("GAME");
#else
  const QString link = Path("Link");
  ASSERT_TRUE(QFile::link(Path("Game"), link));
#endif
  TImportForm &form = Import({{"A_PFAD", link + QDir::separator(), "C:\\Games\\KOLP\\"},
                              {"B_PFAD", MakeInstallation("Other")}});
  form.show();
  ASSERT_EQ(form.InstallBox->count(), 2);
  form.InstallBox->setCurrentIndex(1);
  prompter_.AnswerText(Path("Game"));
  EXPECT_TRUE(form.BrowseInstallation());
  EXPECT_EQ(form.InstallBox->count(), 2);
  EXPECT_EQ(form.InstallBox->currentIndex(), 0);
}

TEST_F(ImportFormTest, BrowseWhenTheRegistryHasNone) {
  // On Windows the program writes a browsed folder in capitals.
  const auto browsed = [](const QString &chosen) {
    return BrowsedInstallationFolder(chosen, BrowsedFolderCase());
  };
  const QString folder = browsed(MakeInstallation("Game"));
  const QString other = browsed(MakeInstallation("Other"));
  TImportForm &form = Import();
  prompter_.AnswerText(Path("Game"));
  form.show();
  ASSERT_EQ(form.InstallBox->count(), 1);
  EXPECT_EQ(form.InstallationFolder(), folder);
  EXPECT_TRUE(form.CatBox->isEnabled());
  ASSERT_FALSE(prompter_.Records().empty());
  EXPECT_EQ(prompter_.Records()[0].kind, ScriptedPrompter::Kind::Folder);
  EXPECT_EQ(prompter_.Records()[0].caption, Text(753));
  prompter_.ClearRecords();

  // A second Browse replaces the browsed entry.
  prompter_.AnswerText(other);
  EXPECT_TRUE(form.BrowseInstallation());
  EXPECT_EQ(form.InstallBox->count(), 1);
  EXPECT_EQ(form.InstallationFolder(), other);

  // A folder that is no installation: the error, the list unchanged.
  prompter_.AnswerText(Path("nowhere"));
  EXPECT_FALSE(form.BrowseInstallation());
  EXPECT_EQ(Messages(),
            QStringList({Text(544) + "|" + FormatLangText(Text(565), browsed(Path("nowhere")))}));
  EXPECT_EQ(form.InstallBox->count(), 1);
  EXPECT_EQ(BrowsedInstallationFolder("c:/game", FolderCase::Upper),
            QDir::toNativeSeparators("C:/GAME/"));
}

TEST_F(ImportFormTest, CategorySetAndVehicleInformation) {
  const QString folder = MakeInstallation("Game");
  TImportForm &form = Import({{"A_PFAD", folder}});
  form.show();
  Choose(form.InstallBox, 0); // the English table
  form.Status->TakeShown();
  Choose(form.CatBox, 1);
  EXPECT_EQ(SetLines(form), QStringList({"5002 apple", "5001    Tatra"}));
  // The status line names a set while it is read and is blank again afterwards, so the passing
  // texts are checked from the record.
  const QStringList shown = form.Status->TakeShown();
  EXPECT_TRUE(shown.contains(Text(772) + " 05001")) << shown.join('|').toStdString();
  EXPECT_EQ(form.Status->Text(), "");
  EXPECT_EQ(form.SetList->model()->rowCount(), 2);

  // Takes a row of the list, not a set number: row 1 is 5001. Loading it also selects its first
  // vehicle.
  form.SelectSet(1);
  ASSERT_EQ(form.SetVehicles().size(), 3u);
  EXPECT_EQ(form.LoadedSet(), 1);
  EXPECT_EQ(form.SelectedVehicle(), 0);
  EXPECT_TRUE(form.Status->TakeShown().contains(Text(773) + " 05001"));
  EXPECT_TRUE(form.InsertBtn->isEnabled());
  EXPECT_EQ(form.MotLabel->text(), Text(778));
  EXPECT_TRUE(form.ImageSD->isVisibleTo(&form));
  EXPECT_FALSE(form.ImageBD->isVisibleTo(&form)); // single ended
  EXPECT_EQ(form.Info[0]->text(), "Tram car");
  EXPECT_EQ(form.Info[4]->text(), "Fifth");
  // Standard and alternative zoom 2: both, the alternative a little higher.
  EXPECT_EQ(form.LabZ2->text(), Text(780));
  EXPECT_TRUE(form.rbStandard2->isVisibleTo(&form));
  EXPECT_TRUE(form.rbAlter2->isVisibleTo(&form));
  EXPECT_EQ(form.rbAlter2->y(), 14);
  EXPECT_EQ(form.LabZ4->text(), Text(787));
  EXPECT_FALSE(form.rbStandard4->isVisibleTo(&form) || form.rbAlter4->isVisibleTo(&form));

  // Row 1 is vehicle number 4. Its one choice for zoom 4 is checked without a click; for zoom 2,
  // where nothing is on offer, the standard button is the checked one.
  form.SelectVehicle(1); // the alternative zoom 4 alone: chosen and on top
  EXPECT_EQ(form.MotLabel->text(), Text(779));
  EXPECT_TRUE(form.ImageBD->isVisibleTo(&form));
  EXPECT_EQ(form.LabZ4->text(), Text(784));
  EXPECT_TRUE(form.rbAlter4->isVisibleTo(&form));
  EXPECT_FALSE(form.rbStandard4->isVisibleTo(&form));
  EXPECT_TRUE(form.rbAlter4->isChecked());
  EXPECT_EQ(form.rbAlter4->y(), 0);
  EXPECT_EQ(form.LabZ2->text(), Text(783));
  EXPECT_TRUE(form.rbStandard2->isChecked());

  form.SelectVehicle(2); // nothing on offer: the standard buttons are checked again
  EXPECT_TRUE(form.rbStandard4->isChecked());
  EXPECT_EQ(form.LabZ4->text(), Text(787));

  // The loaded set again reads nothing; another category and the set again does.
  fixture::WriteFile(folder + "KOLP.FZG",
                     fixture::Catalogue({{5001, 0x3, T + 1, {{plain_.get(), 2}}}}));
  // The catalogue on disk now has one vehicle, so still finding 3 shows that the click used what
  // was loaded. Going through category 2 drops the loaded set, and the next choice reads 1.
  form.SetListClick();
  EXPECT_EQ(form.SetVehicles().size(), 3u);
  Choose(form.CatBox, 2);
  Choose(form.CatBox, 1);
  ASSERT_EQ(SetLines(form), QStringList({"5001    Tatra"}));
  form.SelectSet(0);
  EXPECT_EQ(form.SetVehicles().size(), 1u);
  EXPECT_TRUE(Messages().isEmpty());
  // A catalogue that cannot be read: the file error at every category choice.
  QFile::remove(folder + "KOLP.FZG");
  Choose(form.CatBox, 2);
  EXPECT_EQ(
      Messages(),
      QStringList({TMainForm::Title() + "|" +
                   FormatLangText(Text(555), QDir::toNativeSeparators(folder + "kolp.fzg"))}));
  EXPECT_TRUE(form.Sets().empty());
  EXPECT_FALSE(form.InsertBtn->isEnabled());
  EXPECT_EQ(form.Info[0]->text(), "");
}

TEST_F(ImportFormTest, ALongInformationStringCanBeReadWhole) {
  const QString folder = MakeInstallation("Game");
  // The second string of the first vehicle of set 5001 fills its 80 characters.
  const QString whole = QString("WIDE INFORMATION ").repeated(5).left(MaxInfoLength);
  fixture::WriteFile(folder + "KOLP_E.LNV", fixture::Utf16Text({"40001", "DE Tatra", "40010",
                                                                "Tram car", "40011", whole}));
  TImportForm &form = Import({{"A_PFAD", folder}});
  form.show();
  Choose(form.CatBox, 1);
  form.SelectSet(1);
  ASSERT_EQ(form.SelectedVehicle(), 0);
  ElidedLabel &line = *form.Info[1];
  EXPECT_EQ(line.text(), whole);
  // A screen reader reads each line as its whole string, the empty ones as
  // nothing, never by the control's name.
  for (int i = 0; i < 5; ++i) {
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(form.Info[i]);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->text(QAccessible::Name), form.Info[i]->text()) << i;
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&line)->text(QAccessible::Name), whole);
  // The line shows its start and an ellipsis, and the tooltip the whole.
  const QString shown = line.ShownText();
  ASSERT_NE(shown, whole);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
  EXPECT_LE(line.fontMetrics().horizontalAdvance(shown), line.contentsRect().width());
  QHelpEvent help(QEvent::ToolTip, line.rect().center(), line.mapToGlobal(line.rect().center()));
  QCoreApplication::sendEvent(&line, &help);
  EXPECT_EQ(QToolTip::text(), whole);

  // A string that fits is shown whole, without a tooltip.
  EXPECT_EQ(form.Info[0]->ShownText(), "Tram car");
  QHelpEvent fits(QEvent::ToolTip, QPoint(1, 1), form.Info[0]->mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(form.Info[0], &fits);
  EXPECT_FALSE(fits.isAccepted());
}

TEST_F(ImportFormTest, MouseClicksChooseTheSetAndTheVehicle) {
  const QString folder = MakeInstallation("Game");
  TImportForm &form = Import({{"A_PFAD", folder}});
  form.show();
  Choose(form.CatBox, 1);
  const auto click = [](QListView *list, int row) {
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
  };
  click(form.SetList, 1);
  EXPECT_EQ(form.LoadedSet(), 1);
  ASSERT_EQ(form.SetVehicles().size(), 3u);
  EXPECT_EQ(form.SelectedVehicle(), 0);
  click(form.VehicleBox, 1);
  EXPECT_EQ(form.SelectedVehicle(), 1);
  EXPECT_EQ(form.MotLabel->text(), Text(779));
  EXPECT_TRUE(form.InsertBtn->isEnabled());
  click(form.SetList, 0);
  EXPECT_EQ(form.LoadedSet(), 0);
  EXPECT_EQ(form.SetVehicles().size(), 1u);
}

TEST_F(ImportFormTest, InsertIntoTheActiveFleetWindow) {
  const QString folder = MakeInstallation("Game");
  QStringList fifteen;
  for (int i = 0; i < 15; ++i)
    fifteen << QStringLiteral("V%1").arg(i);
  TFileForm *file = Open(MakeDocument("doc.kwy", {{"Fleet", fifteen}}));
  ASSERT_TRUE(file);
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  Flush();
  TImportForm &form = Import({{"A_PFAD", folder}});
  form.show();
  Choose(form.InstallBox, 0);
  Choose(form.CatBox, 1);
  form.SelectSet(1);
  ASSERT_EQ(form.SetVehicles().size(), 3u);
  form.rbAlter2->setChecked(true);
  fleet->VehicleBox->SelectIndex(1);
  ASSERT_EQ(Form().ActiveChild(), fleet);
  QTest::mouseClick(form.InsertBtn, Qt::LeftButton);
  ASSERT_EQ(fleet->Fleet().Vehicles.size(), 16u);
  const TVehicle &inserted = *fleet->Fleet().Vehicles[1]; // before the selected row
  EXPECT_EQ(inserted.Info[0], "Tram car");
  ASSERT_TRUE(inserted.ZoomPresent[LayerZoom2]);
  EXPECT_EQ(inserted.ViewBuffer(0, LayerZoom2).At(0, 27), alternativePixel_);
  EXPECT_TRUE(file->Modified());
  // The catalogue vehicle keeps its standard graphics; the selection stays.
  EXPECT_EQ(form.SetVehicles()[0]->ViewBuffer(0, LayerZoom2).At(0, 27), standardPixel_);
  EXPECT_EQ(form.SelectedVehicle(), 0);

  // A full fleet takes nothing, without a message.
  file->SetModified(false);
  form.InsertBtnClick();
  EXPECT_EQ(fleet->Fleet().Vehicles.size(), 16u);
  EXPECT_TRUE(file->Modified());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ImportFormTest, ThumbnailsOnDarkGreen) {
  const QString folder = MakeInstallation("Game");
  TImportForm &form = Import({{"A_PFAD", folder}});
  form.show();
  Choose(form.CatBox, 1);
  form.SelectSet(1);
  ASSERT_EQ(form.SetVehicles().size(), 3u);
  const QImage shot = form.VehicleBox->viewport()->grab().toImage();
  const QRect first = form.VehicleBox->visualRect(form.VehicleBox->model()->index(0, 0));
  EXPECT_EQ(first.height(), 31);
  int drawn = 0;
  // Counts along one pixel line, 23 below the top of the 31-pixel row, what is not background;
  // over 20 such pixels mean the vehicle was drawn.
  for (int x = 0; x < shot.width(); ++x)
    if (shot.pixel(x, first.center().y() + 8) != qRgb(0, 0x70, 0))
      ++drawn;
  EXPECT_GT(drawn, 20);
  // The selected row with the focus elsewhere is framed in grey.
  EXPECT_EQ(shot.pixel(first.center().x(), first.top()), qRgb(0xAA, 0xAA, 0xAA));

  // Set numbers in dark blue at the right of rows that are not selected.
  const QImage sets = form.SetList->viewport()->grab().toImage();
  const QRect row = form.SetList->visualRect(form.SetList->model()->index(0, 0));
  int blue = 0;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.right() - 60; x <= row.right(); ++x) {
      const QColor c = sets.pixelColor(x, y);
      // Adds 1 for a pixel that is clearly blue. The bounds are loose, as text smoothing blends
      // the colour with the background.
      blue += c.red() < 60 && c.green() < 60 && c.blue() > 120;
    }
  EXPECT_GT(blue, 5);
}

TEST_F(ImportFormTest, MemoryThatRunsOutLeavesNothingHalfRead) {
  // The game's files are read whole; with no memory to spare for them, the
  // reading ends with the out-of-memory error the application shows, and the
  // dialog offers nothing half read and shows no reading any more.
  const QString folder = MakeInstallation("Game");
  TImportForm &form = Import({{"A_PFAD", folder}});
  form.show();
  Choose(form.InstallBox, 0);
  // The budget outlives the test, so it is lifted on every way out, an early return from ASSERT_EQ
  // included; 0 means no limit.
  const auto restore = qScopeGuard([] { SetMemoryBudget(0); });
  SetMemoryBudget(1);
  EXPECT_THROW(Choose(form.CatBox, 1), std::bad_alloc);
  EXPECT_TRUE(form.Sets().empty());
  EXPECT_EQ(form.Status->Text(), "");

  // Lifted so that the sets can be read, then set again so that only the reading of the vehicles
  // fails.
  SetMemoryBudget(0);
  Choose(form.CatBox, 1);
  ASSERT_EQ(form.Sets().size(), 2u);
  SetMemoryBudget(1);
  EXPECT_THROW(form.SelectSet(1), std::bad_alloc);
  EXPECT_TRUE(form.SetVehicles().empty());
  EXPECT_EQ(form.Status->Text(), "");
  EXPECT_FALSE(form.InsertBtn->isEnabled());
  SetMemoryBudget(0);
  // The failed set must not count as loaded: a click on a loaded set reads nothing, and the list
  // would stay empty.
  form.SetListClick();
  EXPECT_EQ(form.SetVehicles().size(), 3u);
}
