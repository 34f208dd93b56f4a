/*
 * Checks that labels and buttons are wide enough for their texts under two language files, and
 * that two lists use a font of even pitch. Each width test loads a language first, then opens its
 * windows or dialogs, lets the layout settle and passes the root widget to the shared search. That
 * search returns the cut texts themselves, so comparing with an empty list makes a failure name
 * each one.
 */
#include "editor_fixture.h"
#include "fixed_pitch_check.h"

#include "core/lang/texts/message.h"
#include "ui/dialogs/input_text_dialog.h"
#include "ui/dialogs/move_form.h"
#include "ui/dialogs/steam_form.h"
#include "ui/import/import_form.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <array>

namespace kwy::test {
namespace {

class TextFitTest : public EditorFixture {
protected:
  void UseLanguage(const char *file) {
    // The answer has to be queued before the click, which takes the file's path from the prompter.
    prompter_.AnswerText(QDir(Form().Lang().Folder()).filePath(file));
    Form().iLanguageClick();
    // A fatal assertion leaves only this helper, so after a mismatch the calling test still runs
    // on.
    ASSERT_EQ(Form().Lang().LangFileName(), file);
  }

  // The width a control needs to show its text whole. A push button's size
  // hint has a minimum of the style's that is no part of the text.
  static int NeededWidth(QWidget *control, const QString &text) {
    if (!qobject_cast<QPushButton *>(control))
      return control->sizeHint().width();
    const QStyle *style = control->style();
    // Margin and frame count once for each side. With a text of 50 pixels, a margin of 6 and a
    // frame of 2, the button needs 50 + 12 + 4 = 66: a width of 66 passes, 65 is reported.
    return control->fontMetrics().horizontalAdvance(text) +
           2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
  }

  // The names and texts of the labels and buttons under `root` that are
  // narrower than their texts.
  static QStringList CutTexts(QWidget *root) {
    QStringList cut;
    const auto check = [&](QWidget *control, const QString &text) {
      // Visibility is judged relative to `root`, so controls hidden beneath it are skipped even if
      // `root` itself is not on screen.
      if (!text.isEmpty() && control->isVisibleTo(root) &&
          control->width() < NeededWidth(control, text))
        cut << control->objectName() + ": " + text;
    };
    // A wrapping label may break its text over several lines, so its hinted width does not show
    // whether the text is cut.
    for (QLabel *label : root->findChildren<QLabel *>())
      if (!label->wordWrap())
        check(label, label->text());
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
      check(button, button->text());
    return cut;
  }
};

TEST_F(TextFitTest, PanelAndPropertyPagesShowTheirTextsWholeInEachLanguage) {
  // The largest sizes of the zoom 4 layer write the widest size labels.
  TVehicle &vehicle = NewVehicle();
  vehicle.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  vehicle.Length = MaxLength;
  vehicle.SideHeight[LayerZoom4] = 4 * MaxHeight;
  vehicle.FrontHeight[LayerZoom4] = 4 * MaxHeight;
  vehicle.Width[LayerZoom4] = 4 * MaxWidth;
  for (const char *file : {"kwy31b0.lng", "kwy31b0_de.lng"}) {
    UseLanguage(file);
    TVehicleForm *form = Open(vehicle);
    form->ShowLayer(LayerZoom4);
    auto *pages = Find<QTabWidget>(form, "PageControl");
    // A tab page is laid out when it becomes current, so each one is selected and flushed before
    // it is measured.
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      Flush();
      EXPECT_EQ(CutTexts(pages->currentWidget()), QStringList()) << file;
    }
    EXPECT_EQ(CutTexts(panel), QStringList()) << file;
    // Closed before the next round, so that no form with the earlier language's texts stays open.
    form->close();
    Flush();
  }
}

TEST_F(TextFitTest, DialogsShowTheirTextsWholeInEachLanguage) {
  const LangLookup text = [this](int number, LangEntry entry) {
    return Form().GetLangText(number, entry);
  };
  const std::vector<RegistryValue> noGame;
  for (const char *file : {"kwy31b0.lng", "kwy31b0_de.lng"}) {
    UseLanguage(file);
    // The dialogs take their texts once, when they are made after a load,
    // in the program's order: the steam dialog consumes a text the others
    // read.
    TImportForm importForm(Form().Context());
    // An empty registry keeps the form independent of what is installed on the machine. The lambda
    // holds a reference, so `noGame` is declared outside the loop and outlives each form.
    importForm.RegistrySource = [&noGame] { return noGame; };
    TMoveForm moveForm(text, prompter, &Form());
    TSteamForm steamForm(text, prompter, &Form());
    TInputTextDialog input(Text(texts::message::NewFleetCaption),
                           Text(texts::message::FleetNamePrompt), Text(texts::message::NewName),
                           MaxFleetNameLength, Text(texts::message::InputCancel));
    const std::array<QDialog *, 4> dialogs{&importForm, &moveForm, &steamForm, &input};
    for (QDialog *dialog : dialogs) {
      dialog->show();
      Flush();
      const QStringList cut = CutTexts(dialog);
      EXPECT_EQ(cut, QStringList()) << file << " " << dialog->metaObject()->className() << ": "
                                    << cut.join(u'|').toStdString();
      dialog->hide();
    }
  }
}

TEST_F(TextFitTest, DocumentWindowsShowTheirTextsWholeInEachLanguage) {
  const QString path = MakeDocument("fit.kwy", {{"Fleet", {"Vehicle"}}});
  for (const char *file : {"kwy31b0.lng", "kwy31b0_de.lng"}) {
    UseLanguage(file);
    // The qualified name picks the overload that takes a path; plain `Open` in this fixture is
    // used with a vehicle.
    TFileForm *document = AppTest::Open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(OpenFleet(*document, 0), nullptr);
    Flush();
    EXPECT_EQ(CutTexts(&Form()), QStringList()) << file;
    document->close();
    Flush();
  }
}

TEST_F(TextFitTest, FixedPitchListsLineTheirCharactersUp) {
  TImportForm importForm(Form().Context());
  TFileForm *document = AppTest::Open(MakeDocument("fixed.kwy", {{"Fleet", {"Vehicle"}}}));
  ASSERT_NE(document, nullptr);
  const struct {
    QWidget *list;
    int pixels;
    QFont::Weight weight;
  } lists[] = {
      {document->FleetBox, 13, QFont::Bold},
      {importForm.SetList, 13, QFont::Normal},
  };
  for (const auto &[list, pixels, weight] : lists) {
    SCOPED_TRACE(list->objectName().toStdString());
    EXPECT_TRUE(DrawsCharactersAlike(list->font()));
    // QFontInfo describes the font actually matched, not the one requested, so a substituted size
    // or weight shows up here.
    const QFontInfo face(list->font());
    EXPECT_EQ(face.pixelSize(), pixels);
    EXPECT_EQ(face.weight(), weight);
  }
}

} // namespace
} // namespace kwy::test
