/*
 * Takes the property pages and the panel of a vehicle form through two language files and looks
 * for labels and buttons narrower than their size hints. UseLanguage comes before Open in each
 * pass, so the form is opened with the new language already loaded. CutTexts then gathers the
 * offenders, and an empty list passes.
 */
#include "editor_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

namespace kwy::test {
namespace {

class TextFitTest : public EditorFixture {
protected:
  void UseLanguage(const char *file) {
    prompter_.answerText(QDir(Form().Lang().folder()).filePath(file));
    Form().iLanguageClick();
    ASSERT_EQ(Form().Lang().langFile(), file);
  }

  // The names and texts of the labels and buttons under `root` that are
  // narrower than their texts.
  static QStringList CutTexts(QWidget *root) {
    QStringList cut;
    const auto check = [&](QWidget *control, const QString &text) {
      // A width equal to the hint is enough: 80 against a hint of 80 passes, 79 is listed. Empty
      // texts and controls hidden within root are skipped.
      if (!text.isEmpty() && control->isVisibleTo(root) &&
          control->width() < control->sizeHint().width())
        cut << control->objectName() + ": " + text;
    };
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
  vehicle.CreateLayer(LayerZoom4, true);
  vehicle.Length = MaxLength;
  vehicle.SideHeight[LayerZoom4] = 4 * MaxHeight;
  vehicle.FrontHeight[LayerZoom4] = 4 * MaxHeight;
  vehicle.Width[LayerZoom4] = 4 * MaxWidth;
  for (const char *file : {"kwy31b0.lng", "kwy31b0_de.lng"}) {
    UseLanguage(file);
    TVehicleForm *form = Open(vehicle);
    form->ShowLayer(LayerZoom4);
    auto *pages = Find<QTabWidget>(form, "PageControl");
    for (int page = 0; page < pages->count(); ++page) {
      // Only the current page is measured, so each one is brought forward first.
      pages->setCurrentIndex(page);
      Flush();
      EXPECT_EQ(CutTexts(pages->currentWidget()), QStringList()) << file;
    }
    EXPECT_EQ(CutTexts(panel), QStringList()) << file;
    form->close();
    Flush();
  }
}

} // namespace
} // namespace kwy::test
