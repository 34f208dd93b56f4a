/*
 * Exports the views of a layer from the editor's Edit menu to a picture sheet, imports them again
 * and checks the vehicle, the undo history, the dialogs and the status bar. The fixture keeps an
 * untouched sample and opens the editor on a copy, so a round trip can be compared word by word
 * with the original. A sheet consists of a colour picture, a type picture and a JSON description
 * with a common base name, and the tests alter or delete one of them to provoke a refusal or a
 * question. Answers for the scripted prompter must be queued before a command is triggered, and
 * its records are read afterwards.
 */
#include "editor_fixture.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/editor.h"
#include "core/lang/texts/message.h"
#include "render/sheet/sheet_files.h"
#include "support/sheet_samples.h"

#include <QAction>
#include <QImage>
#include <QStatusBar>

namespace kwy::test {
namespace {

// An editor of the sheet sample (all layers, all views, every colour type),
// exporting to and importing from the test's folder.
class ViewSheetCommandsTest : public EditorFixture {
protected:
  // The base set-up comes first, as the vehicle list and the opening of forms belong to it. The
  // copy in that list is the one edited; the sample stays as the reference.
  void SetUp() override {
    EditorFixture::SetUp();
    sample = SheetSampleVehicle();
    vehicle = &vehicles.emplace_back(*sample);
    form = Open(*vehicle);
  }
  void ExportViews(const QString &name) {
    // The answer waits in the prompter before the command runs, because the file dialog is asked
    // for during the trigger.
    prompter.AnswerText(Path(name));
    Find<QAction>(form, "iExportViews")->trigger();
  }
  void ImportViews(const QString &name) {
    prompter.AnswerText(Path(name));
    Find<QAction>(form, "iImportViews")->trigger();
  }
  // The kinds of boxes and dialogs asked since the last look.
  std::vector<ScriptedPrompter::Kind> Asked() {
    std::vector<ScriptedPrompter::Kind> kinds;
    for (const auto &record : prompter.Records())
      kinds.push_back(record.kind);
    // Clearing here makes the next call report new prompts alone.
    prompter.ClearRecords();
    return kinds;
  }

  std::unique_ptr<TVehicle> sample;
  TVehicle *vehicle = nullptr;
  TVehicleForm *form = nullptr;
};

using Kind = ScriptedPrompter::Kind;

TEST_F(ViewSheetCommandsTest, ExportThenImportOfEachLayerGivesTheVehicleBackAsOneUndoStep) {
  for (const int layer : {LayerNormal, LayerZoom2, LayerZoom4}) {
    form->ShowLayer(layer);
    ASSERT_EQ(form->Layer(), layer);
    ExportViews("coach.png");
    // One dialog and nothing else, even in the second and third pass, which write over the files
    // of the layer before.
    EXPECT_EQ(Asked(), std::vector<Kind>{Kind::SaveFile});
    ASSERT_TRUE(QFile::exists(Path("coach.types.png")));

    // Drawn over after the export; the import brings the exported words back.
    FillExtents(*vehicle, layer, 0x00010203);
    // This copy holds the overdrawn state, which is what undoing the import has to bring back.
    const TVehicle drawn(*vehicle);
    const int changes = host.changes;
    // Reset so that a mark found after the import must come from the import itself.
    vehicle->ZoomModified = {false, false};
    ImportViews("coach.json"); // any of the three files names the sheet
    EXPECT_EQ(Asked(), std::vector<Kind>{Kind::OpenFile});
    EXPECT_EQ(ChangedWords(*sample, *vehicle, layer), std::vector<ChangedWord>{})
        << "layer " << layer;
    EXPECT_EQ(host.changes, changes + 1) << "the document is modified";
    if (layer != LayerNormal) {
      EXPECT_TRUE(vehicle->ZoomModified[std::size_t(layer)]) << "its zoom file is written";
    }

    // A single undo has to restore the overdrawn words and leave nothing more to undo, which also
    // shows that the export added no step.
    Find<QAction>(form, "iUndo")->trigger();
    EXPECT_EQ(ChangedWords(drawn, *vehicle, layer), std::vector<ChangedWord>{});
    EXPECT_FALSE(form->History().CanUndo()) << "the import was one step";
    Find<QAction>(form, "iRedo")->trigger();
    EXPECT_EQ(ChangedWords(*sample, *vehicle, layer), std::vector<ChangedWord>{});
    // Empties the history, so that the check for a single step holds for the next layer too.
    form->ClearUndo();
  }
  // The loop compares one layer at a time; this last check covers the whole vehicle after the
  // three round trips.
  ExpectSameVehicle(*sample, *vehicle);
}

TEST_F(ViewSheetCommandsTest, ARefusedSheetIsToldAndChangesNothing) {
  ExportViews("coach");
  // Taken before the length changes, since the second message gives the size of the picture as it
  // was exported.
  const SheetLayout exported = LayOutSheet(*vehicle, LayerNormal);
  vehicle->Length = std::uint16_t(vehicle->Length + 2); // the sheet no longer fits
  // The length was changed directly in the vehicle, so the form is told to read its properties
  // again.
  form->LoadProperties();
  const TVehicle before(*vehicle);
  const int changes = host.changes;
  const SheetLayout layout = LayOutSheet(*vehicle, LayerNormal);
  const SheetSizes now = SheetSizesOf(*vehicle, LayerNormal);
  SheetSizes then = now;
  // The sheet was made when the vehicle was 2 shorter, and nothing else differs.
  then.length -= 2;
  // The description names the sizes it was made from; without it, the
  // picture's size is refused.
  const QString messages[] = {
      FormatLangText(Text(texts::message::SheetDescriptionSizes), Path("coach.json"),
                     Text(texts::editor::NormalTab), then.length, then.sideHeight, then.width,
                     then.frontHeight, Text(texts::editor::NormalTab), now.length, now.sideHeight,
                     now.width, now.frontHeight),
      FormatLangText(Text(texts::message::SheetPictureSize), Path("coach.png"), exported.width,
                     exported.height, layout.width, layout.height),
  };
  // The first pass finds the description and is refused by its sizes. The pass ends by deleting
  // it, so the second one can go by the picture's size alone.
  for (const QString &message : messages) {
    prompter.ClearRecords();
    ImportViews("coach.png");
    const auto records = prompter.Records();
    // The first record is the file dialog, the second the error box.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].icon, PromptIcon::Error);
    EXPECT_EQ(records[1].text, message);
    QFile::remove(Path("coach.json"));
  }
  EXPECT_EQ(ChangedWords(before, *vehicle, LayerNormal), std::vector<ChangedWord>{});
  EXPECT_EQ(host.changes, changes);
  EXPECT_FALSE(form->History().CanUndo());

  // Cancel in the file dialog asks nothing more.
  prompter.ClearRecords();
  prompter.AnswerCancel();
  Find<QAction>(form, "iImportViews")->trigger();
  EXPECT_EQ(Asked(), std::vector<Kind>{Kind::OpenFile});
  EXPECT_EQ(host.changes, changes);
}

TEST_F(ViewSheetCommandsTest, APartlyTransparentPixelIsAskedAboutAndThresholdedOnYes) {
  const SheetRect side = LayOutSheet(*vehicle, LayerNormal).views[1];
  const ViewPixels left = vehicle->ViewBuffer(1, LayerNormal);
  // The sheet shows the lowest side.height rows of the buffer, so the top row of the view in the
  // sheet is buffer row left.height - side.height. Being a reference, first shows what an import
  // does to the vehicle.
  PixelWord &first = left.At(0, left.height - side.height);
  first = 0x40112233; // a light
  ExportViews("coach.png");
  QImage colors(Path("coach.png"));
  colors.setPixel(side.x, side.y, qRgba(40, 50, 60, 130));
  ASSERT_TRUE(colors.save(Path("coach.png")));
  const PixelWord before = first;
  prompter.ClearRecords();

  // Two answers are queued, in the order they are asked for: the file, then the question about the
  // pixel.
  prompter.AnswerText(Path("coach.png"));
  prompter.Answer(PromptAnswer::No);
  Find<QAction>(form, "iImportViews")->trigger();
  ASSERT_EQ(prompter.Records().size(), 2u);
  EXPECT_EQ(prompter.Records()[1].buttons, PromptButtons::YesNo);
  EXPECT_EQ(prompter.Records()[1].text, FormatLangText(Text(texts::message::SheetPartialAlpha),
                                                       Path("coach.png"), side.x, side.y));
  EXPECT_EQ(first, before) << "No takes nothing";
  EXPECT_FALSE(form->History().CanUndo());

  prompter.AnswerText(Path("coach.png"));
  prompter.Answer(PromptAnswer::Yes);
  Find<QAction>(form, "iImportViews")->trigger();
  // The picture's 40, 50, 60 are 28, 32, 3C in hexadecimal and sit in the word as 3C3228, red
  // lowest. The top byte 40 comes from the type and is unchanged.
  EXPECT_EQ(first, PixelWord(0x403C3228)) << "alpha 130 is opaque, the type stays";
  EXPECT_TRUE(form->History().CanUndo());
}

// Fault: in the Zoom 2 tab a refusal named the layers by number ("made from
// layer 2 with side height 12"), which read as the zoom 2 layer's sizes. The
// layers go by their tabs' captions, their sizes in their own pixels as the
// Size page shows them.
TEST_F(ViewSheetCommandsTest, ARefusalNamesTheLayersByTheirTabs) {
  ExportViews("normal.png");
  form->ShowLayer(LayerZoom2);
  prompter.ClearRecords();
  ImportViews("normal.png");
  ASSERT_EQ(prompter.Records().size(), 2u);
  const SheetSizes normal = SheetSizesOf(*vehicle, LayerNormal);
  const SheetSizes zoom2 = SheetSizesOf(*vehicle, LayerZoom2);
  // The description tells of the normal layer and the open tab is zoom 2, so the sizes do not fit.
  // The zoom 2 length is doubled to give it in that layer's own pixels.
  EXPECT_EQ(prompter.Records()[1].text,
            FormatLangText(Text(texts::message::SheetDescriptionSizes), Path("normal.json"),
                           Text(texts::editor::NormalTab), normal.length, normal.sideHeight,
                           normal.width, normal.frontHeight, Text(texts::editor::Zoom2Tab),
                           2 * zoom2.length, zoom2.sideHeight, zoom2.width, zoom2.frontHeight));
  // Were the two heights equal, a message with the layers' heights mixed up could pass unnoticed.
  EXPECT_NE(normal.sideHeight, zoom2.sideHeight);
}

// A type picture pixel of no colour type is told with the view, the cell in
// it and the colour found, not only where it lies in the sheet.
TEST_F(ViewSheetCommandsTest, AColourOfNoTypeIsToldWithItsViewCellAndColour) {
  const SheetRect roof = LayOutSheet(*vehicle, LayerNormal).views[2];
  ExportViews("coach.png");
  QImage types(Path("coach.types.png"));
  // In an indexed image setPixel takes a palette index. The conversion makes sure that the value
  // below is taken as a colour.
  types = types.convertToFormat(QImage::Format_ARGB32);
  types.setPixel(roof.x + 3, roof.y + 5, qRgba(1, 2, 3, 255));
  ASSERT_TRUE(types.save(Path("coach.types.png")));
  prompter.ClearRecords();
  ImportViews("coach.png");
  ASSERT_EQ(prompter.Records().size(), 2u);
  // The numbers are the place in the sheet, then cell (3, 5) within the roof view, then red,
  // green, blue and alpha of the colour found.
  EXPECT_EQ(prompter.Records()[1].text,
            FormatLangText(Text(texts::message::SheetTypeOutside), Path("coach.types.png"),
                           roof.x + 3, roof.y + 5, Text(texts::editor::ViewRoofS), 3, 5, 1, 2, 3,
                           255));
}

TEST_F(ViewSheetCommandsTest, ExportAndImportSayWhatTheyDidInTheStatusBar) {
  auto *status = Form().statusBar();
  ExportViews("coach.png");
  EXPECT_EQ(status->currentMessage(),
            FormatLangText(Text(texts::message::SheetExported), Path("coach.png")));
  // The message of the export has to go first, or the silence after Cancel could not be seen.
  status->clearMessage();
  prompter.AnswerCancel();
  Find<QAction>(form, "iExportViews")->trigger();
  EXPECT_TRUE(status->currentMessage().isEmpty()) << "Cancel says nothing";
  // The description is chosen here, yet the message names the colour picture of the sheet.
  ImportViews("coach.json");
  EXPECT_EQ(status->currentMessage(),
            FormatLangText(Text(texts::message::SheetImported), Path("coach.png")));
}

TEST_F(ViewSheetCommandsTest, TheEditMenuNamesBothCommands) {
  EXPECT_EQ(Find<QAction>(form, "iExportViews")->text(), Text(texts::editor::ExportViews));
  EXPECT_EQ(Find<QAction>(form, "iImportViews")->text(), Text(texts::editor::ImportViews));
  ExportViews("coach.png");
  const auto &request = prompter.Records().front();
  EXPECT_EQ(request.caption, Text(texts::dialog::ExportViewsTitle));
  // The filter is made of labels and patterns separated by bars. Its end is checked, so the
  // wording of the first label stays free.
  EXPECT_TRUE(request.filter.endsWith("|*.png|" + Text(texts::message::AnyFileFilter) + "|*.*"));
}

} // namespace
} // namespace kwy::test
