/*
 * Exercises the tool panel as a user would, clicking its named child widgets or calling the panel
 * directly, then reading the result back from the labels, swatches and type lists as well as from
 * the panel. The colour tests follow a pixel word whose high byte carries the type and whose low
 * 24 bits carry the colour. Dialog answers are queued in a scripted prompter before the action
 * that needs them, and its records show what was asked. Other tests open vehicle editors or
 * another window to see the panel reach the editors and switch its controls on and off.
 */
#include "editor_fixture.h"

#include "ui/editor/color_shape.h"
#include "ui/pictures/tool_cursors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace kwy::test {
namespace {

// Slot 0 is the foreground and any other slot the background. The helpers look the widgets up by
// object name on each call, so they show the current state of the panel.
class ToolPanelTest : public EditorFixture {
protected:
  QComboBox *Types(int slot) { return Find<QComboBox>(panel, slot == 0 ? "bFG" : "bBG"); }
  QString Label(int slot) { return Find<QLabel>(panel, slot == 0 ? "FGLabel" : "BGLabel")->text(); }
  QColor Swatch(int slot) { return Find<ColorShape>(panel, slot == 0 ? "sFG" : "sBG")->Color(); }
};

// Slot 1 holds the Transparent word, yet its label and swatch must still show a displayable
// colour, 0, 112, 0, so the stored word and the colour shown are checked separately.
TEST_F(ToolPanelTest, StartsWithWhiteAndTransparentAndThePen) {
  EXPECT_EQ(panel->MouseColor(0), 0x00FFFFFFu);
  EXPECT_EQ(panel->MouseColor(1), Transparent);
  EXPECT_EQ(panel->SavedColor(0), 0x00FFFFFFu);
  EXPECT_EQ(panel->SavedColor(1), Transparent);
  EXPECT_EQ(Label(0), "RGB = 255, 255, 255");
  EXPECT_EQ(Label(1), "RGB = 0, 112, 0");
  EXPECT_EQ(Swatch(1), QColor(0, 112, 0));
  EXPECT_EQ(Types(0)->currentIndex(), ColorNormal);
  EXPECT_EQ(Types(1)->currentIndex(), ColorTransparent);
  EXPECT_EQ(Types(0)->count(), ColorTypeCount);
  EXPECT_EQ(panel->CurrentTool(), Tool::Pen);
  EXPECT_EQ(panel->Layout(), 0);
  EXPECT_EQ(panel->width(), ToolPanel::PanelWidth);
}

// Going to a transparent type replaces the mouse colour by a fixed word, so the previous colour
// has to survive in the saved one. Coming back joins the saved low 24 bits to the new type's high
// byte: 0x40123456 left as ColorLight and brought back as ColorWindow1Neon becomes 0x65123456.
TEST_F(ToolPanelTest, ColourTypeRoundTripsKeepTheSavedColour) {
  struct Case {
    PixelWord start;
    int away; // Transparent or Halftransparent
    int back;
    PixelWord expected;
  };
  const Case cases[] = {
      {0x00FFFFFFu, ColorTransparent, ColorNormal, 0x00FFFFFFu},
      {0x40123456u, ColorTransparent, ColorLight, 0x40123456u},
      {0x40123456u, ColorHalfTransparent, ColorWindow1Neon, 0x65123456u},
      // Switching between the two transparent types keeps the colour saved.
      {0x50ABCDEFu, ColorTransparent, ColorHalfTransparent, HalfTransparent},
  };
  for (const Case &c : cases) {
    panel->SetMouseColor(0, c.start, TypeList::Update);
    panel->ColorTypeChange(0, c.away);
    EXPECT_EQ(panel->MouseColor(0), c.away == ColorTransparent ? Transparent : HalfTransparent);
    EXPECT_EQ(panel->SavedColor(0), c.start);
    panel->ColorTypeChange(0, c.back);
    EXPECT_EQ(panel->MouseColor(0), c.expected) << std::hex << c.start;
  }
  // Carries on from the last case: slot 0 is half transparent and 0x50ABCDEF is still saved after
  // two transparent types in a row. The label reads the low byte first, so 0xEF, 0xCD, 0xAB appear
  // as 239, 205, 171.
  panel->ColorTypeChange(0, ColorLampRed);
  EXPECT_EQ(panel->MouseColor(0), 0x51ABCDEFu) << "the colour saved before Transparent returns";
  EXPECT_EQ(Label(0), "RGB = 239, 205, 171");
}

// A chosen colour replaces only the low 24 bits, so 0x62FFFFFF becomes 0x62102030. The two
// transparent words cannot hold a chosen colour, so they fall back to the normal type with high
// byte 0.
TEST_F(ToolPanelTest, ChosenColourKeepsTheTypeExceptTransparentOnes) {
  struct Case {
    PixelWord start;
    PixelWord expected;
  };
  // The dialog answers blue 0x102030 in memory order (red in the low byte).
  const Case cases[] = {
      {HalfTransparent, 0x00102030u},
      {Transparent, 0x00102030u},
      {0x62FFFFFFu, 0x62102030u},
  };
  for (const Case &c : cases) {
    panel->SetMouseColor(1, c.start, TypeList::Update);
    prompter.AnswerColor(0x102030u);
    panel->ChooseColor(1);
    EXPECT_EQ(panel->MouseColor(1), c.expected);
    EXPECT_EQ(Types(1)->currentIndex(), ColorTypeOf(c.expected));
    EXPECT_EQ(Label(1), "RGB = 48, 32, 16");
  }
  ASSERT_EQ(prompter.Records().size(), 3u);
  EXPECT_EQ(prompter.Records()[0].kind, ScriptedPrompter::Kind::Color);

  // Cancelling must leave the slot as the last case set it, type byte included.
  prompter.AnswerCancel();
  panel->ChooseColor(1);
  EXPECT_EQ(panel->MouseColor(1), 0x62102030u);
}

TEST_F(ToolPanelTest, ColourDialogOpensFullWithWhiteCustomColours) {
  // Keeps the request for inspection and answers as a cancelled dialog would, with no colour.
  struct Recording : ScriptedPrompter {
    ColorDialogRequest last;
    std::optional<std::uint32_t> ChooseColor(const ColorDialogRequest &request) override {
      last = request;
      return std::nullopt;
    }
  } recording;
  // A separate panel is needed because the prompter is handed over at construction; the fixture's
  // panel would not ask this one.
  ToolPanel own(recording, TestText);
  own.SetMouseColor(0, 0x64ABCDEFu, TypeList::Update);
  own.findChild<ColorShape *>("sFG")->setFocus();
  QTest::mouseClick(own.findChild<ColorShape *>("sFG"), Qt::RightButton);
  // The dialog gets the bare colour: the type byte 0x64 is stripped from 0x64ABCDEF.
  EXPECT_EQ(recording.last.color, 0xABCDEFu);
  EXPECT_TRUE(recording.last.fullOpen);
  for (std::uint32_t custom : recording.last.customColors)
    EXPECT_EQ(custom, 0xFFFFFFu);
}

// Two editors are open so that a cursor given only to the active one would be noticed. The pen,
// the starting tool, comes last, so its default cursor has to replace another tool's.
TEST_F(ToolPanelTest, ToolsGiveTheirCursorsToEveryEditor) {
  TVehicle &first = NewVehicle();
  TVehicle &second = NewVehicle();
  TVehicleForm *a = Open(first);
  TVehicleForm *b = Open(second);
  const std::pair<const char *, int> tools[] = {
      {"tbLine", CursorLine},     {"tbRect", CursorRect},       {"tbFill", CursorFill},
      {"tbSelect", CursorSelect}, {"tbColor", CursorColorPick}, {"tbPen", CursorDefault}};
  for (const auto &[name, cursor] : tools) {
    QTest::mouseClick(Find<QToolButton>(panel, name), Qt::LeftButton);
    EXPECT_EQ(panel->CurrentCursor(), cursor) << name;
    for (TVehicleForm *form : {a, b})
      for (int tag = 0; tag < BoxCount; ++tag) {
        // Cursors made from pixmaps all report the same shape, so the hot spot is compared as
        // well.
        const QCursor expected = ToolCursor(cursor);
        EXPECT_EQ(form->Box(tag)->cursor().shape(), expected.shape()) << name;
        EXPECT_EQ(form->Box(tag)->cursor().hotSpot(), expected.hotSpot()) << name;
      }
  }
  // Each checked button adds one; a sum of 1 shows that choosing a tool releases the one before.
  int pressed = 0;
  for (const char *name : {"tbPen", "tbLine", "tbRect", "tbFill", "tbSelect", "tbColor"})
    pressed += Find<QToolButton>(panel, name)->isChecked();
  EXPECT_EQ(pressed, 1);
}

TEST_F(ToolPanelTest, NightRadiosMapToNightModes) {
  const std::pair<const char *, NightMode> radios[] = {{"rbNight012", NightMode::Night012},
                                                       {"rbNight01", NightMode::Night01},
                                                       {"rbNight0", NightMode::Night0},
                                                       {"rbDaylight", NightMode::Daylight}};
  // Daylight is clicked last, when the mode is Night0, so it must come from the click and not from
  // a starting value.
  for (const auto &[name, mode] : radios) {
    Find<QRadioButton>(panel, name)->click();
    EXPECT_EQ(panel->NightMode(), mode) << name;
  }
}

TEST_F(ToolPanelTest, WithoutAnEditorTheEditorControlsAreOff) {
  TVehicle &vehicle = NewVehicle();
  // Set before the editor opens, so that rbSide2 is expected on first and its switching off below
  // is a real change.
  vehicle.Flags[LayerNormal] |= FlagExtraSide;
  Open(vehicle);
  EXPECT_TRUE(Find<QRadioButton>(panel, "rbNormal")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(panel, "rbSide2")->isEnabled());
  EXPECT_TRUE(Find<QToolButton>(panel, "tbZoomIn")->isEnabled());

  // The vehicle's editor is not closed here; another window becoming active is enough to leave the
  // panel without an active editor.
  OpenOtherWindow();
  EXPECT_EQ(panel->ActiveEditor(), nullptr);
  for (const char *name : {"rbNormal", "rbSide2", "rbDoors", "rbBoth"})
    EXPECT_FALSE(Find<QRadioButton>(panel, name)->isEnabled()) << name;
  for (const char *name : {"tbZoomIn", "tbZoomOut"})
    EXPECT_FALSE(Find<QToolButton>(panel, name)->isEnabled()) << name;
  for (const char *name : {"bCopy", "bPaste", "bMirrorHor", "bMirrorVer", "bRotate"})
    EXPECT_FALSE(Find<QPushButton>(panel, name)->isEnabled()) << name;
  EXPECT_TRUE(Find<QLabel>(panel, "SelLabel")->text().isEmpty());
}

TEST_F(ToolPanelTest, SelectionSizeEnablesTheSelectionButtons) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  EXPECT_TRUE(Find<QLabel>(panel, "SelLabel")->text().isEmpty());
  // The corners are (5, 2) and (1, 9), deliberately not in left-to-right order. Both ends count,
  // so the size is 5 - 1 + 1 = 5 by 9 - 2 + 1 = 8.
  SelectionCorners s{BoxRoofS, BoxRoofS, 5, 2, 1, 9};
  form->SetSelection(s);
  panel->UpdateSelectionInfo();
  EXPECT_EQ(Find<QLabel>(panel, "SelLabel")->text(), Text(101) + " 5 x 8");
  for (const char *name : {"bCopy", "bPaste", "bMirrorHor", "bMirrorVer", "bRotate"})
    EXPECT_TRUE(Find<QPushButton>(panel, name)->isEnabled()) << name;
  EXPECT_EQ(Find<QPushButton>(panel, "bRotate")->property("tag").toInt(), 3);
}

TEST_F(ToolPanelTest, LanguageTextsAreConsumedIntoTheControls) {
  std::vector<std::pair<int, LangEntry>> asked;
  // The lookup echoes the text number, so each control's text reveals which number it was given.
  ToolPanel own(prompter, [&](int n, LangEntry entry) {
    asked.emplace_back(n, entry);
    return QStringLiteral("T%1").arg(n);
  });
  // Drops the lookups made while the panel was built, so the loop below judges only those of
  // ApplyLanguage.
  asked.clear();
  own.ApplyLanguage();
  for (const auto &[n, entry] : asked)
    EXPECT_EQ(entry, LangEntry::Consume) << n;
  EXPECT_EQ(own.findChild<QGroupBox *>("ColorGroup")->title(), " T130 ");
  EXPECT_EQ(own.findChild<QComboBox *>("bBG")->itemText(11), "T142");
  // Renaming the list's entries must not lose the chosen type, as clearing and refilling the list
  // would.
  EXPECT_EQ(own.findChild<QComboBox *>("bBG")->currentIndex(), ColorTransparent);
  EXPECT_EQ(own.findChild<QToolButton *>("tbFill")->toolTip(), "T123 (F)\nT128");
  EXPECT_EQ(own.findChild<QCheckBox *>("cbFillEverywhere")->text(), "T103");
  // The zoom buttons' hints name their keys and the wheel.
  EXPECT_EQ(own.findChild<QToolButton *>("tbZoomOut")->toolTip(), "T127 (-, Ctrl+-, T129)");
  EXPECT_EQ(own.findChild<QToolButton *>("tbZoomIn")->toolTip(), "T126 (+, Ctrl++, T129)");
  EXPECT_EQ(own.findChild<QRadioButton *>("rbNight0")->text(), "T154");
  EXPECT_EQ(own.findChild<QRadioButton *>("rbBoth")->text(), "T159");
  EXPECT_EQ(own.findChild<QCheckBox *>("cbSingleSel")->text(), "T100");
  EXPECT_EQ(own.findChild<QPushButton *>("bSave")->text(), "T110");
  EXPECT_EQ(own.findChild<QPushButton *>("bMirrorVer")->toolTip(), "T114");
}

TEST_F(ToolPanelTest, SaveButtonSavesWhileADocumentIsOpen) {
  auto *save = Find<QPushButton>(panel, "bSave");
  EXPECT_FALSE(save->isEnabled());
  OpenOtherWindow(); // an untitled document
  ASSERT_TRUE(save->isEnabled());
  // Queued before the click because the untitled document makes saving ask for a file name; the
  // cancel ends the save there, and the record shows that the dialog was reached.
  prompter.AnswerCancel();
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(prompter.Records().size(), 1u);
  EXPECT_EQ(prompter.Records()[0].kind, ScriptedPrompter::Kind::SaveFile);
}

} // namespace
} // namespace kwy::test
