#include "app_fixture.h"

#include "render/png_bytes.h"
#include "render/train_picture.h"
#include "support/model_samples.h"
#include "support/tool_run.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"
#include "ui/editor/view_box.h"
#include "ui/preview/train_form.h"
#include "ui/preview/train_view.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

#include <vector>

using namespace kwy;
using namespace kwy::test;

namespace {

constexpr PixelWord Red = 0x000000FF;

// The example document (a passenger train whose first coach has a zoom 2
// layer, and a freight train), opened with its first fleet's window.
class TrainFormTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    for (const char *name : {"example.kwy", "example-00-01.fz2"})
      ASSERT_TRUE(
          QFile::copy(qEnvironmentVariable("KWY_SOURCE_DIR") + "/examples/" + name, Path(name)));
    file = Open(Path("example.kwy"));
    ASSERT_TRUE(file);
    fleet = OpenFleet(*file, 0);
    ASSERT_TRUE(fleet);
  }

  // Ctrl+T in the fleet window's list.
  TTrainForm *OpenPreview() {
    QTest::keyClick(fleet->VehicleBox, Qt::Key_T, Qt::ControlModifier);
    Flush();
    return file->TrainForms().isEmpty() ? nullptr : file->TrainForms().last();
  }

  std::vector<const TVehicle *> Vehicles(int index) const {
    std::vector<const TVehicle *> vehicles;
    for (const auto &v : file->Document().Fleets[std::size_t(index)]->Vehicles)
      vehicles.push_back(v.get());
    return vehicles;
  }

  static void Choose(QComboBox *box, int value) {
    box->setCurrentIndex(box->findData(value));
    Flush();
  }

  // What the preview's picture box shows, where the picture is.
  static QImage Shown(TTrainForm &preview) {
    preview.TrainBox->repaint();
    return preview.TrainBox->grab().toImage();
  }

  // Every pixel the preview shows is the picture's, or the panel colour
  // where the picture is transparent.
  static void ExpectShows(TTrainForm &preview, const QImage &picture) {
    const QImage shown = Shown(preview);
    ASSERT_EQ(shown.size(), picture.size());
    const QRgb background = TrainView::Background().rgb();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, y);
        ASSERT_EQ(shown.pixel(x, y), qAlpha(p) == 0 ? background : p) << x << "," << y;
      }
  }

  TFileForm *file = nullptr;
  TFleetForm *fleet = nullptr;
};

} // namespace

TEST_F(TrainFormTest, OpensOncePerFleetFromEitherWindow) {
  TTrainForm *preview = OpenPreview();
  ASSERT_TRUE(preview);
  EXPECT_EQ(&preview->Fleet(), file->Document().Fleets[0].get());
  EXPECT_EQ(preview->windowTitle(), "Train: [example.kwy] - Passenger train");
  EXPECT_EQ(Form().ActiveChild(), preview);
  EXPECT_EQ(Form().ActiveFileForm(), file);
  // Again, from the fleet window's Edit menu: the same window.
  QAction *item = fleet->EditMenu()->findChild<QAction *>("pTrain", Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->text().contains("Ctrl+T")) << item->text().toStdString();
  item->trigger();
  Flush();
  EXPECT_EQ(file->TrainForms().size(), 1);
  // The file window's popup opens the selected fleet's; without a selection
  // it is disabled.
  file->FleetBox->SelectNone();
  emit file->FilePopupMenu->aboutToShow();
  EXPECT_FALSE(file->pTrain->isEnabled());
  file->FleetBox->SelectIndex(1);
  QTest::keyClick(file->FleetBox, Qt::Key_T, Qt::ControlModifier);
  Flush();
  ASSERT_EQ(file->TrainForms().size(), 2);
  EXPECT_EQ(&file->TrainForms()[1]->Fleet(), file->Document().Fleets[1].get());
}

TEST_F(TrainFormTest, ShowsTheTrainAsTheRendererPaintsItWithEveryChoice) {
  TTrainForm *preview = OpenPreview();
  ASSERT_TRUE(preview);
  struct Case {
    int layer, zoom, gap;
    NightMode night;
    int display;
  };
  const Case cases[] = {
      {LayerNormal, TTrainForm::DefaultZoom, DefaultTrainGap, NightMode::Daylight, DisplayNormal},
      {LayerZoom2, 3, 0, NightMode::Night012, DisplayDoors},
      {LayerZoom4, 1, 6, NightMode::Night0, DisplayBoth},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.layer);
    Choose(preview->cbScale, c.layer);
    preview->udZoom->setValue(c.zoom);
    preview->udGap->setValue(c.gap);
    Choose(preview->cbNight, int(c.night));
    Choose(preview->cbDisplay, c.display);
    const TrainSettings settings{c.layer, c.zoom, c.gap, c.night, c.display};
    const TrainPicture expected(Vehicles(0), settings);
    ExpectShows(*preview, expected.Paint());
    // The status line names the vehicles and the size, and those that lack
    // the scale: in zoom 2 the locomotive and the second coach.
    const QString status = preview->LabStatus->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("3 vehicles, %1 × %2 pixels.")
                                      .arg(expected.Size().width())
                                      .arg(expected.Size().height())))
        << status.toStdString();
    EXPECT_EQ(status.contains("2 of the 3 vehicles lack this scale"), c.layer == LayerZoom2)
        << status.toStdString();
  }
}

// The export and kwytool render-train write the same file for the same
// settings.
TEST_F(TrainFormTest, ExportsWhatKwytoolRenderTrainWrites) {
  TTrainForm *preview = OpenPreview();
  ASSERT_TRUE(preview);
  Choose(preview->cbScale, LayerZoom2);
  preview->udZoom->setValue(3);
  preview->udGap->setValue(2);
  Choose(preview->cbNight, int(NightMode::Night01));
  prompter_.AnswerText(Path("exported.png"));
  preview->bExportClick();
  ASSERT_EQ(prompter_.Records().size(), 1u);
  EXPECT_EQ(prompter_.Records()[0].kind, ScriptedPrompter::Kind::SaveFile);
  // Beside the document.
  EXPECT_EQ(QDir(prompter_.Records()[0].text), QDir(Path(".")));
  EXPECT_TRUE(prompter_.Records()[0].filter.contains("|*.png|"));

  const ToolRun run =
      KwyTool({"render-train", Path("example.kwy"), "--fleet", "0", "--layer", "1", "--zoom", "3",
               "--gap", "2", "--night", "2", "-o", Path("tool.png")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QByteArray exported = ReadWholeFile(Path("exported.png"));
  ASSERT_FALSE(exported.isEmpty());
  EXPECT_EQ(exported, ReadWholeFile(Path("tool.png")));
  EXPECT_EQ(QImage::fromData(exported).convertToFormat(QImage::Format_ARGB32_Premultiplied),
            preview->Picture().Paint());
}

// Moves, undo and strokes in an editor show at once; a fleet that leaves the
// document takes its preview with it.
TEST_F(TrainFormTest, FollowsTheFleetLive) {
  TTrainForm *preview = OpenPreview();
  ASSERT_TRUE(preview);
  const auto expect = [&] {
    ExpectShows(*preview, TrainPicture(Vehicles(0), preview->Settings()).Paint());
  };
  fleet->VehicleBox->SelectIndex(0);
  fleet->pMoveDownClick();
  EXPECT_EQ(preview->Picture().Cars()[1].vehicle, Vehicles(0)[1]);
  expect();
  file->iUndoClick();
  EXPECT_EQ(preview->Picture().Cars()[0].vehicle->Info[0], "Electric locomotive");
  expect();

  fleet->VehicleBox->SelectIndex(2);
  fleet->VehicleBoxDblClick();
  Flush();
  TVehicleForm *editor = fleet->VehicleForms().first();
  Form().Panel().SetMouseColor(0, Red, TypeList::Update);
  Form().Panel().PressTool(Tool::Pen);
  const int zoom = editor->CurrentScreenZoom();
  QTest::mouseClick(editor->Box(BoxLeft), Qt::LeftButton, {}, QPoint(zoom / 2, zoom / 2));
  Flush();
  const TrainCar &coach = preview->Picture().Cars()[2];
  EXPECT_EQ(preview->Picture().Paint().pixel(coach.rect.topLeft()), qRgb(255, 0, 0));
  expect();

  // Renamed, the caption follows; cut, the fleet's preview closes.
  prompter_.AnswerText("Express");
  file->FleetBox->SelectIndex(0);
  file->pRenameClick();
  EXPECT_EQ(preview->windowTitle(), "Train: [example.kwy] - Express");
  file->pCutClick();
  Flush();
  EXPECT_TRUE(file->TrainForms().isEmpty());
}

TEST_F(TrainFormTest, ClosesWithItsDocument) {
  ASSERT_TRUE(OpenPreview());
  file->CloseWithoutQuestion();
  Flush();
  const auto children = Form().MdiArea()->subWindowList();
  EXPECT_TRUE(std::none_of(children.begin(), children.end(), [](QMdiSubWindow *sub) {
    return qobject_cast<TTrainForm *>(sub->widget()) != nullptr;
  }));
}
