// The Edit menu's redraw of the layer shown from another scale: its item,
// the dialog it opens, and what Apply does to the pixels, the history and
// the zoom file.
#include "editor_fixture.h"

#include "core/lang/texts/scale.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/scaling/layer_scaling.h"
#include "support/model_samples.h"
#include "ui/dialogs/scale_form.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace kwy::test {
namespace {

const PixelWord Blue = MakePixelWord(ColorNormal, 0x336699);
const PixelWord Lamp = MakePixelWord(ColorLampRed, 0xFFFFC0);

// A staircase of four cells up to the right from (x, bottom row) of a view's
// extent: doubled it stays stairs, smoothed its corners fill in.
void DrawStairs(TVehicle &vehicle, int view, int layer, int x, PixelWord word) {
  PixelGrid grid = ViewGrid(vehicle, view, layer);
  for (int i = 0; i < 4; ++i)
    grid.Set(x + i, grid.height - 1 - i, word);
  PutViewGrid(vehicle, view, layer, grid);
}

std::vector<PixelWord> LayerWordsOf(const TVehicle &vehicle, int layer) {
  const PixelWord *pixels = vehicle.LayerPixels(layer);
  return {pixels, pixels + LayerWords(layer)};
}

class EditorRedrawTest : public EditorFixture {
protected:
  QAction *Item(TVehicleForm *form) {
    emit form->EditMenu()->aboutToShow();
    return Find<QAction>(form, "iRedrawScale");
  }

  // Opens the dialog from the Edit menu.
  TScaleForm *OpenDialog(TVehicleForm *form) {
    QAction *item = Item(form);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    return form->findChild<TScaleForm *>();
  }

  // Applies the dialog and lets it go.
  void Apply(TScaleForm *dialog) {
    QPointer<TScaleForm> held(dialog);
    dialog->bApply->click();
    Flush();
    EXPECT_FALSE(held) << "the dialog closes and goes";
  }

  // A vehicle whose normal scale has stairs in the left side and the front,
  // and whose zoom 2 layer, read from its file, holds them doubled.
  TVehicle &ZoomedVehicle() {
    TVehicle &v = NewVehicle();
    DrawStairs(v, 1, LayerNormal, 3, Blue);
    DrawStairs(v, 3, LayerNormal, 2, Lamp);
    v.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
    v.ZoomModified[LayerZoom2] = false;
    return v;
  }
};

TEST_F(EditorRedrawTest, TheItemSaysWhatItDrawsFromAndNeedsALayerToDrawFrom) {
  TVehicle &v = NewVehicle();
  TVehicleForm *form = Open(v);
  EXPECT_EQ(Item(form)->text(), Text(texts::scale::MakeNormal));
  EXPECT_FALSE(Item(form)->isEnabled());

  struct Case {
    int zoomAdded;
    int layer;
    int caption;
  } cases[] = {
      {LayerZoom4, LayerZoom4, texts::scale::RedrawFromSmaller},
      {LayerZoom4, LayerNormal, texts::scale::MakeNormal},
      {LayerZoom2, LayerZoom2, texts::scale::RedrawFromNormal},
      {LayerZoom2, LayerZoom4, texts::scale::RedrawFromSmaller},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.layer);
    v.CreateLayer(c.zoomAdded, LayerFill::ScaledUp);
    form->UpdateLayerTabs();
    form->ShowLayer(c.layer);
    ASSERT_EQ(form->Layer(), c.layer);
    EXPECT_EQ(Item(form)->text(), Text(c.caption));
    EXPECT_TRUE(Item(form)->isEnabled());
  }
}

// The dialog is made long after start-up, when the dialogs made then have
// consumed their texts: it finds every one of its own.
TEST_F(EditorRedrawTest, TheDialogFindsItsTextsInTheProgramsLanguage) {
  Form().CreateEditorDialogs(); // as the program starts
  TVehicleForm *form = Open(ZoomedVehicle());
  form->ShowLayer(LayerZoom2);
  prompter.ClearRecords();
  TScaleForm *dialog = OpenDialog(form);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(prompter.Records().empty()) << prompter.Records()[0].text.toStdString();
  for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
    EXPECT_FALSE(button->text().isEmpty() || button->text().startsWith(u'#'))
        << button->objectName().toStdString();
  EXPECT_EQ(dialog->CloseBtn->text(), Text(texts::scale::Close));
  dialog->close();
}

// Apply redraws the views the boxes show, as ScaleLayer makes them, in one
// step of the history that Undo takes back exactly; the document is modified
// and the zoom layer is written at the next save.
TEST_F(EditorRedrawTest, ApplyIsOneUndoStepOverTheViewsShown) {
  struct Case {
    const char *name;
    int displayMode;
    std::uint16_t shown;
  } cases[] = {
      {"normal", DisplayNormal, 0x003F},
      // Sides 8 and 9, roofs 10 and 11, and the ends.
      {"extra side views", DisplayExtraSide, 0x0F28},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TVehicle &v = NewVehicle();
    v.Flags[LayerNormal] |= FlagExtraSide;
    v.Flags[LayerZoom2] |= FlagExtraSide;
    DrawStairs(v, 1, LayerNormal, 3, Blue);
    DrawStairs(v, 8, LayerNormal, 9, Lamp);
    DrawStairs(v, 3, LayerNormal, 2, Lamp);
    v.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
    v.ZoomModified[LayerZoom2] = false;
    TVehicleForm *form = Open(v);
    form->ShowLayer(LayerZoom2);
    form->SetDisplayMode(c.displayMode);
    EXPECT_EQ(form->ShownViews(), c.shown);
    const TVehicle before(v);
    host.changes = 0;

    TScaleForm *dialog = OpenDialog(form);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(dialog->parentWidget(), form);
    EXPECT_TRUE(dialog->rbSmooth->isChecked());
    EXPECT_TRUE(dialog->rbViews->isChecked());
    Apply(dialog);

    TVehicle expected(before);
    ScaleLayer(expected, LayerNormal, LayerZoom2, ScaleMethod::Smooth, c.shown);
    EXPECT_EQ(LayerWordsOf(v, LayerZoom2), LayerWordsOf(expected, LayerZoom2));
    for (int view = 0; view < ViewCount; ++view) {
      const PixelGrid now = ViewGrid(v, view, LayerZoom2);
      if (c.shown & (1u << view))
        EXPECT_EQ(now, ScaleGrid(ViewGrid(before, view, LayerNormal), 2, ScaleMethod::Smooth))
            << view;
      else
        EXPECT_EQ(now, ViewGrid(before, view, LayerZoom2)) << view;
    }
    EXPECT_NE(LayerWordsOf(v, LayerZoom2), LayerWordsOf(before, LayerZoom2));
    EXPECT_TRUE(v.ZoomModified[LayerZoom2]);
    EXPECT_GT(host.changes, 0);
    EXPECT_FALSE(form->History().AtSavedState());

    form->iUndoClick();
    EXPECT_EQ(LayerWordsOf(v, LayerZoom2), LayerWordsOf(before, LayerZoom2));
    EXPECT_TRUE(form->History().AtSavedState());
    EXPECT_FALSE(form->History().CanUndo()) << "one step";
    form->iRedoClick();
    EXPECT_EQ(LayerWordsOf(v, LayerZoom2), LayerWordsOf(expected, LayerZoom2));
    form->close();
    Flush();
  }
}

// The selection's rows count from the top of the buffer; a side view's
// extent lies in its bottom rows. Only the selected cells are redrawn.
TEST_F(EditorRedrawTest, ASelectionLimitsTheRedrawToItsCells) {
  TVehicle &v = NewVehicle();
  v.SideHeight[LayerNormal] = 10;
  DrawStairs(v, 1, LayerNormal, 3, Blue);
  v.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  // Drawn over by hand in zoom 2: what the redraw replaces shows.
  PixelGrid drawn = ViewGrid(v, 1, LayerZoom2);
  std::fill(drawn.words.begin(), drawn.words.end(), Lamp);
  PutViewGrid(v, 1, LayerZoom2, drawn);
  TVehicleForm *form = Open(v);
  form->ShowLayer(LayerZoom2);

  // Zoom 2 sides are 20 rows high in buffers of 28: the extent begins 8
  // rows down. The selection's rows 18 to 23 are the extent's 10 to 15.
  constexpr int top = 8;
  form->SetSelection(SelectionCorners{BoxLeft, BoxLeft, 4, 18, 11, 23});
  const auto area = form->SelectedArea();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->view, 1);
  EXPECT_EQ(area->rect, (PixelRect{4, 10, 11, 15}));
  const TVehicle before(v);

  TScaleForm *dialog = OpenDialog(form);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->rbSelection->isChecked());
  Apply(dialog);

  const PixelGrid smoothed = ScaleGrid(ViewGrid(before, 1, LayerNormal), 2, ScaleMethod::Smooth);
  const PixelRect selected{4, 18, 11, 23};
  const ConstViewPixels now = std::as_const(v).ViewBuffer(1, LayerZoom2);
  const ConstViewPixels was = before.ViewBuffer(1, LayerZoom2);
  int redrawn = 0;
  for (int y = 0; y < now.height; ++y)
    for (int x = 0; x < now.width; ++x) {
      if (!selected.Contains(x, y)) {
        ASSERT_EQ(now.At(x, y), was.At(x, y)) << x << "," << y;
        continue;
      }
      ASSERT_EQ(now.At(x, y), smoothed.At(x, y - top)) << x << "," << y;
      redrawn += now.At(x, y) != Lamp;
    }
  EXPECT_GT(redrawn, 0);
  EXPECT_TRUE(form->History().CanUndo());
}

// Pixels pasted and still floating are set down before the dialog opens: a
// move afterwards lifts them anew, leaving Transparent where they lay, and
// does not bring back what they covered before the redraw.
TEST_F(EditorRedrawTest, FloatingPixelsAreSetDownFirst) {
  TVehicle &v = ZoomedVehicle();
  PixelGrid drawn = ViewGrid(v, 3, LayerZoom2);
  std::fill(drawn.words.begin(), drawn.words.end(), Lamp);
  PutViewGrid(v, 3, LayerZoom2, drawn);
  TVehicleForm *form = Open(v);
  form->ShowLayer(LayerZoom2);
  form->SetSelection(SelectionCorners{BoxFrontS, BoxFrontS, 2, 2, 3, 3});
  form->Tools().PasteAtSelection(ImageBlock{2, 2, {Blue, Blue, Blue, Blue}});

  TScaleForm *dialog = OpenDialog(form);
  ASSERT_TRUE(dialog);
  dialog->close();
  Flush();
  form->Tools().MoveSelection(QPoint(2, 0));
  const ConstViewPixels front = std::as_const(v).ViewBuffer(3, LayerZoom2);
  EXPECT_EQ(front.At(2, 2), Transparent) << "lifted anew";
  EXPECT_EQ(front.At(4, 2), Blue);
}

// Checked on, a new zoom layer asks whether to smooth it; the redraw after
// it is written by Save (F2) into the zoom file, which reads back as it was.
TEST_F(EditorRedrawTest, AfterSaveTheZoomFileHoldsTheRedrawnLayer) {
  TDocument doc;
  doc.FileName = Path("a.kwy");
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = "Coaches";
  auto &vehicle = fleet->Vehicles.emplace_back(std::make_unique<TVehicle>());
  vehicle->Info[0] = "Coach";
  DrawStairs(*vehicle, 1, LayerNormal, 3, Blue);
  DrawStairs(*vehicle, 3, LayerNormal, 2, Lamp);
  doc.Fleets.push_back(std::move(fleet));
  ASSERT_TRUE(SaveDocument(doc).ok);

  TFileForm *file = AppTest::Open(doc.FileName);
  ASSERT_TRUE(file);
  TFleetForm *fleetForm = OpenFleet(*file, 0);
  ASSERT_TRUE(fleetForm);
  fleetForm->VehicleBox->SelectIndex(0);
  fleetForm->VehicleBoxDblClick();
  Flush();
  TVehicleForm *form = fleetForm->VehicleForms().value(0);
  ASSERT_TRUE(form);
  TVehicle &edited = form->Vehicle();

  // Made doubled: Yes to the layer, No to smoothing it.
  prompter.Answer(PromptAnswer::Yes);
  prompter.Answer(PromptAnswer::No);
  Find<QCheckBox>(form, "cbZoom2")->click();
  ASSERT_TRUE(edited.ZoomPresent[LayerZoom2]);
  ASSERT_EQ(form->Layer(), LayerZoom2);
  EXPECT_EQ(ViewGrid(edited, 1, LayerZoom2),
            ScaleGrid(ViewGrid(edited, 1, LayerNormal), 2, ScaleMethod::Doubled));
  ASSERT_TRUE(Form().SaveFileForm(*file));
  EXPECT_FALSE(edited.ZoomModified[LayerZoom2]);

  Apply(OpenDialog(form));
  EXPECT_EQ(ViewGrid(edited, 1, LayerZoom2),
            ScaleGrid(ViewGrid(edited, 1, LayerNormal), 2, ScaleMethod::Smooth));
  EXPECT_TRUE(file->Modified());
  EXPECT_TRUE(file->windowTitle().endsWith(" *"));
  Form().activateWindow();
  QApplication::setActiveWindow(&Form());
  form->Box(BoxLeft)->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  QTest::keyClick(form->Box(BoxLeft), Qt::Key_F2);
  Flush();
  EXPECT_FALSE(file->Modified());

  TDocument reread;
  reread.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(reread).ok);
  const TVehicle &read = *reread.Fleets[0]->Vehicles[0];
  ASSERT_TRUE(read.ZoomPresent[LayerZoom2]);
  ExpectSameLayerPixels(read, edited, LayerZoom2);
  EXPECT_EQ(ViewGrid(read, 3, LayerZoom2),
            ScaleGrid(ViewGrid(read, 3, LayerNormal), 2, ScaleMethod::Smooth));
}

} // namespace
} // namespace kwy::test
