#include "ui/dialogs/qt_prompter.h"

#include "app_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace kwy::test {
namespace {

TEST(QtPrompterTest, FiltersNameEachPatternOnce) {
  const struct {
    const char *filter;
    const char *expected;
  } cases[] = {
      // The language files' descriptions carry their patterns already.
      {"KWY vehicle files (*.kwy)|*.kwy|All files (*.*)|*.*",
       "KWY vehicle files (*.kwy);;All files (*.*)"},
      {"Language files (*.lng)|*.lng", "Language files (*.lng)"},
      {"Documents|*.kwy|All files|*.*", "Documents (*.kwy);;All files (*.*)"},
      // Several patterns: Qt separates them with blanks.
      {"Pictures (*.ufg)|*.ufg;*.uzz", "Pictures (*.ufg) (*.ufg *.uzz)"},
      {"Older files (*.ufg *.uzz)|*.ufg;*.uzz", "Older files (*.ufg *.uzz)"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(QtPrompter::QtFilter(c.filter).toStdString(), c.expected) << c.filter;
}

// The boxes of the program, shown for real over the main window.
class QtPrompterBoxTest : public AppTest {
protected:
  void UseLanguage(const char *file) {
    Form().Lang().setLangFile(file);
    Form().Lang().LoadLanguage(LangSource::Chosen);
    ASSERT_EQ(Form().Lang().langFile(), file);
  }
  // The buttons' captions of the box `buttons` shows, which is then answered
  // with its last button.
  QStringList ButtonsOfABox(PromptButtons buttons) {
    QtPrompter prompter(&Form());
    QStringList captions;
    // Runs inside the box's own event loop, once it is shown.
    QMetaObject::invokeMethod(
        &Form(),
        [&captions] {
          auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
          if (!box)
            return;
          const QList<QAbstractButton *> shown = box->buttons();
          for (QAbstractButton *button : shown)
            captions << button->text();
          shown.back()->click();
        },
        Qt::QueuedConnection);
    prompter.message(PromptIcon::Question, buttons, QStringLiteral("Caption"),
                     QStringLiteral("Text"));
    captions.sort();
    return captions;
  }
};

TEST_F(QtPrompterBoxTest, MessageBoxButtonsSpeakTheChosenLanguage) {
  Form();
  const QStringList english({"&No", "&Yes", "Cancel"});
  EXPECT_EQ(ButtonsOfABox(PromptButtons::YesNoCancel), english);
  UseLanguage("kwy31b0_de.lng");
  EXPECT_EQ(ButtonsOfABox(PromptButtons::YesNoCancel), QStringList({"&Ja", "&Nein", "Abbrechen"}));
  EXPECT_EQ(ButtonsOfABox(PromptButtons::OkCancel), QStringList({"Abbrechen", "OK"}));
  // And back, with the language.
  UseLanguage("kwy31b0.lng");
  EXPECT_EQ(ButtonsOfABox(PromptButtons::YesNoCancel), english);
}

} // namespace
} // namespace kwy::test
