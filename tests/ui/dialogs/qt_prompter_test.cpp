#include "ui/dialogs/qt_prompter.h"

#include "app_fixture.h"
#include "ui/dialogs/input_text_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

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

// What the box the prompter shows next has: its parent and its text. The box
// is answered as soon as it runs.
struct SeenBox {
  QWidget *parent = nullptr;
  QString text;
};

template <typename Show> SeenBox ShowAndClose(Show show) {
  SeenBox seen;
  QTimer::singleShot(0, [&seen] {
    QWidget *box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    seen.parent = box->parentWidget();
    if (auto *message = qobject_cast<QMessageBox *>(box))
      seen.text = message->text();
    if (auto *input = qobject_cast<TInputTextDialog *>(box))
      seen.text = input->PromptLabel->text();
    static_cast<QDialog *>(box)->reject();
  });
  show();
  return seen;
}

TEST(QtPrompterTest, BoxesStackAboveTheWindowTheyBelongTo) {
  QWidget main;
  QDialog owner;
  QDialog modal;
  QtPrompter prompter(&main);
  const auto box = [&] { return ShowAndClose([&] { prompter.Inform("caption", "text"); }).parent; };
  EXPECT_EQ(box(), &main);
  {
    const PromptOwner scope(prompter, &owner);
    EXPECT_EQ(box(), &owner);
    // A dialog shown modally meanwhile does not take the owner's boxes.
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    EXPECT_EQ(box(), &owner);
  }
  // Without an owner, a box opened while a modal window is in front belongs
  // to that window; with none, to the main window.
  EXPECT_EQ(box(), &modal);
  const SeenBox input = ShowAndClose([&] { prompter.InputText({}); });
  EXPECT_EQ(input.parent, &modal);
  modal.hide();
  EXPECT_EQ(box(), &main);
}

TEST(QtPrompterTest, BoxesShowTheLanguageFilesLineBreaksWithoutCarriageReturns) {
  QtPrompter prompter;
  const SeenBox message = ShowAndClose([&] { prompter.Inform("caption", "one\r\ntwo\r\nthree"); });
  EXPECT_EQ(message.text, "one\ntwo\nthree");
  InputTextRequest request;
  request.prompt = "Length\r\n(1 to 9):";
  const SeenBox input = ShowAndClose([&] { prompter.InputText(request); });
  EXPECT_EQ(input.text, "Length\n(1 to 9):");
}

// The boxes of the program, shown for real over the main window.
class QtPrompterBoxTest : public AppTest {
protected:
  void UseLanguage(const char *file) {
    Form().Lang().SetLangFileName(file);
    Form().Lang().LoadLanguage(LangSource::Chosen);
    ASSERT_EQ(Form().Lang().LangFileName(), file);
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
    prompter.Message(PromptIcon::Question, buttons, QStringLiteral("Caption"),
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
