/*
 * Checks the dialog that redraws one scale of a vehicle from another. The form takes the layer,
 * the shown views and the selection from a fake editor, and Apply calls back its RedrawLayer,
 * which leaves a record for the tests to compare. Each test sets the editor's fields before it
 * builds the form, because the expected starting state of the controls depends on them.
 */
#include "ui/dialogs/scale_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

// An editor showing one layer of a vehicle whose zoom 2 layer follows the
// normal one; it records the redraw it is asked for and makes it.
class FakeEditor : public ScaleEditor {
public:
  FakeEditor() {
    vehicle.Length = 12;
    vehicle.SideHeight[LayerNormal] = 4;
    vehicle.Width[LayerNormal] = 4;
    vehicle.FrontHeight[LayerNormal] = 4;
    const ViewPixels left = vehicle.ViewBuffer(1, LayerNormal);
    // Paints a diagonal of four pixels that ends on the view's bottom row: i = 3 gives height - 1.
    // It is drawn before CreateLayer, so the normal layer already has its picture when the zoom
    // layer is made.
    for (int i = 0; i < 4; ++i)
      left.At(i, left.height - 4 + i) = MakePixelWord(ColorNormal, 0x336699);
    vehicle.CreateLayer(LayerZoom2);
  }
  TVehicle &Vehicle() const override { return vehicle; }
  int Layer() const override { return layer; }
  void PaintAllViews() override {}
  void MarkModified() override {}
  std::uint16_t ShownViews() const override { return 0x3F; }
  std::optional<SelectedViewArea> SelectedArea() const override { return selection; }
  void RedrawLayer(int from, ScaleMethod method, std::uint16_t views,
                   const std::optional<PixelRect> &area) override {
    // The record is kept before the scaling runs. The target is the editor's own layer; only the
    // source comes from the caller.
    redraws.push_back({from, method, views, area});
    ScaleLayer(vehicle, from, layer, method, views, area);
  }

  struct Redraw {
    int from;
    ScaleMethod method;
    std::uint16_t views;
    std::optional<PixelRect> area;
  };
  // Mutable because Vehicle() is const but hands out a reference that can be written through.
  mutable TVehicle vehicle;
  int layer = LayerZoom2;
  std::optional<SelectedViewArea> selection;
  std::vector<Redraw> redraws;
};

// Stands in for the language texts: number 200 becomes "T200", so the tests check which text is
// used and not its wording.
QString Text(int number, LangEntry) { return QStringLiteral("T%1").arg(number); }

} // namespace

TEST(ScaleForm, RedrawsAZoomLayerSmoothedFromTheNormalScale) {
  FakeEditor editor;
  TScaleForm form(editor, Text);
  ASSERT_EQ(form.cbFrom->count(), 1);
  EXPECT_EQ(form.cbFrom->itemText(0), "T200");
  EXPECT_TRUE(form.rbSmooth->isChecked());
  EXPECT_FALSE(form.rbSmooth->isHidden());
  EXPECT_TRUE(form.rbMajority->isHidden());
  EXPECT_FALSE(form.rbSelection->isEnabled());
  EXPECT_FALSE(form.PreviewAfter->pixmap().isNull());
  EXPECT_TRUE(form.bApply->isEnabled());

  form.bApply->click();
  ASSERT_EQ(editor.redraws.size(), 1u);
  EXPECT_EQ(editor.redraws[0].from, LayerNormal);
  EXPECT_EQ(editor.redraws[0].method, ScaleMethod::Smooth);
  // With no selection the mask is the editor's ShownViews() unchanged.
  EXPECT_EQ(editor.redraws[0].views, 0x3F);
  EXPECT_FALSE(editor.redraws[0].area);
  // Compares the pixels too: the zoom layer must equal the normal view scaled by 2.
  EXPECT_EQ(ViewGrid(editor.vehicle, 1, LayerZoom2),
            ScaleGrid(ViewGrid(editor.vehicle, 1, LayerNormal), 2, ScaleMethod::Smooth));
}

TEST(ScaleForm, TheNormalScaleIsMadeByBlocksAndASelectionByItself) {
  FakeEditor editor;
  editor.layer = LayerNormal;
  editor.selection = SelectedViewArea{1, PixelRect{0, 0, 1, 1}};
  TScaleForm form(editor, Text);
  EXPECT_EQ(form.cbFrom->itemText(0), "T201");
  EXPECT_TRUE(form.rbMajority->isChecked());
  EXPECT_TRUE(form.rbDoubled->isHidden());
  EXPECT_TRUE(form.rbSelection->isChecked());
  // Moves off the preselected majority method, so the recorded method can only come from this
  // click.
  form.rbTopLeft->click();
  form.bApply->click();
  ASSERT_EQ(editor.redraws.size(), 1u);
  EXPECT_EQ(editor.redraws[0].method, ScaleMethod::TopLeft);
  // The selection lies in view 1, so just bit 1 is set (mask 2) instead of the 0x3F of all shown
  // views.
  EXPECT_EQ(editor.redraws[0].views, 1u << 1);
  EXPECT_EQ(editor.redraws[0].area, (PixelRect{0, 0, 1, 1}));
}

TEST(ScaleForm, SizesChangedByHandAreSaidAndNothingIsApplied) {
  FakeEditor editor;
  // The normal side height is 4, which doubled is 8, so 7 no longer fits and the form offers
  // neither a preview nor Apply.
  editor.vehicle.SideHeight[LayerZoom2] = 7;
  TScaleForm form(editor, Text);
  EXPECT_FALSE(form.bApply->isEnabled());
  EXPECT_EQ(form.LabProblem->text(), "T692");
  EXPECT_TRUE(form.PreviewAfter->pixmap().isNull());
}
