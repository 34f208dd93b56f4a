#include "core/files/zoom_file.h"
#include "core/lang/lang_format.h"
#include "core/save/zoom_save.h"
#include "ui/editor/property_pages.h"

#include "fake_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

// An editor as the property pages see it, recording what they asked of it.
class FakePropertyEditor : public PropertyEditor {
public:
  TVehicle &Vehicle() const override { return *vehicle; }
  int Layer() const override { return layer; }
  void PaintAllViews() override {}
  void MarkModified() override {
    ++modified;
    if (layer != LayerNormal)
      vehicle->ZoomModified[layer] = true;
  }
  void ArrangeViews() override { ++arranged; }
  void UpdateDisplayChoices() override { ++displayChoices; }
  void UpdateCaption() override { caption = vehicle->Info[0]; }
  void UpdateLayerTabs() override { ++tabUpdates; }
  void ShowLayer(int shown) override {
    layer = shown;
    pages->LoadProperties();
  }
  void ClearUndo() override { ++undoCleared; }
  void VehicleRenamed() override { renamed << vehicle->Info[0]; }
  QString ZoomFileBase() const override { return base; }

  std::unique_ptr<TVehicle> vehicle = std::make_unique<TVehicle>();
  PropertyPages *pages = nullptr;
  int layer = LayerNormal;
  int modified = 0;
  int arranged = 0;
  int displayChoices = 0;
  int tabUpdates = 0;
  int undoCleared = 0;
  QString caption;
  QStringList renamed;
  QString base;
};

// Boxes that take the focus as a modal box does: the field being edited loses
// it while the box is open, and its editing ends a second time.
class FocusTakingPrompter : public ScriptedPrompter {
public:
  void SetBox(QWidget *box) { box_ = box; }
  PromptAnswer Message(PromptIcon icon, PromptButtons buttons, const QString &caption,
                       const QString &text) override {
    QWidget *had = QApplication::focusWidget();
    if (box_)
      box_->setFocus();
    const PromptAnswer answer = ScriptedPrompter::Message(icon, buttons, caption, text);
    if (had)
      had->setFocus();
    return answer;
  }

private:
  QWidget *box_ = nullptr;
};

class PropertyPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto *column = new QVBoxLayout(&window_);
    for (QWidget *&sheet : sheets_) {
      sheet = new QWidget(&window_);
      column->addWidget(sheet);
    }
    for (QLineEdit *&edit : info_) {
      edit = new QLineEdit(&window_);
      column->addWidget(edit);
    }
    box_ = new QPushButton(&window_);
    box_->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(box_);
    prompter_.SetBox(box_);
    pages_ = std::make_unique<PropertyPages>(sheets_[0], sheets_[1], sheets_[2], info_, editor_,
                                             texts_.Lookup(), prompter_);
    editor_.pages = pages_.get();
    window_.show();
    QApplication::setActiveWindow(&window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // Shows a layer as the editor's tab does; the counters start afresh.
  void Show(int layer) {
    editor_.layer = layer;
    pages_->LoadProperties();
    editor_.modified = 0;
    editor_.arranged = 0;
  }

  // A click on an arrow of an up-down, press and release.
  static void Step(QSpinBox *upDown, bool up) {
    QStyleOptionSpinBox option;
    option.initFrom(upDown);
    option.rect = upDown->rect();
    option.subControls = QStyle::SC_All;
    option.frame = true;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect arrow = upDown->style()->subControlRect(
        QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, upDown);
    QTest::mousePress(upDown, Qt::LeftButton, {}, arrow.center());
    QTest::mouseRelease(upDown, Qt::LeftButton, {}, arrow.center());
  }

  // Notches of the wheel over an up-down, up (positive) or down.
  static void Wheel(QSpinBox *upDown, int notches) {
    const QPoint at = upDown->rect().center();
    QWheelEvent turn(QPointF(at), QPointF(upDown->mapToGlobal(at)), QPoint(),
                     QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(upDown, &turn);
  }

  static void Click(QCheckBox *box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }

  TVehicle &V() { return *editor_.vehicle; }

  ShippedTexts texts_;
  FocusTakingPrompter prompter_;
  FakePropertyEditor editor_;
  QWidget window_;
  // Where a box puts the focus while it is open.
  QPushButton *box_ = nullptr;
  std::array<QWidget *, 3> sheets_{};
  std::array<QLineEdit *, InfoCount> info_{};
  std::unique_ptr<PropertyPages> pages_;
};

} // namespace

TEST_F(PropertyPagesTest, ControlsCarryTheirNamesAndTexts) {
  Show(LayerNormal);
  const std::pair<QWidget *, const char *> names[] = {
      {pages_->ud0, "ud0"},
      {pages_->ud3, "ud3"},
      {pages_->labLength, "labLength"},
      {pages_->labHeightF, "labHeightF"},
      {pages_->cbSE, "cbSE"},
      {pages_->cbZoom4, "cbZoom4"},
      {pages_->cbExtraBack, "cbExtraBack"},
      {pages_->cbDoorsLeft, "cbDoorsLeft"},
  };
  for (const auto &[widget, name] : names)
    EXPECT_EQ(widget->objectName(), name);
  EXPECT_EQ(pages_->cbExtraBack->text(), texts_(221));
  EXPECT_EQ(pages_->cbMotor->text(), texts_(216));
  EXPECT_EQ(pages_->labLength->text(), texts_(210) + " = 32 (= 14944 mm)");
  EXPECT_EQ(pages_->labWidth->text(), texts_(212) + " = 8 (= 3736 mm)");
  EXPECT_EQ(info_[3]->maxLength(), MaxInfoLength);
  // The first load sets controls without writing anything back.
  EXPECT_EQ(editor_.modified, 0);
  EXPECT_FALSE(pages_->Guard());
}

TEST_F(PropertyPagesTest, LimitsAndStepsFollowTheLayer) {
  V().CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  V().ZoomText[LayerZoom4] = "four";
  V().Info = {"name", "one", "two", "three", "four"};
  struct Case {
    int layer;
    std::array<std::array<int, 3>, 4> ranges; // minimum, maximum, step per up-down
  } cases[] = {
      {LayerNormal, {{{8, 256, 2}, {2, 14, 1}, {4, 16, 2}, {2, 14, 1}}}},
      {LayerZoom4, {{{32, 1024, 2}, {8, 56, 1}, {16, 64, 2}, {8, 56, 1}}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.layer);
    Show(c.layer);
    const auto upDowns = pages_->UpDowns();
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(upDowns[k]->minimum(), c.ranges[k][0]) << k;
      EXPECT_EQ(upDowns[k]->maximum(), c.ranges[k][1]) << k;
      EXPECT_EQ(upDowns[k]->singleStep(), c.ranges[k][2]) << k;
    }
  }
  // Zoom 4: the length shows 4 x 32, cannot change and reads the same millimetres.
  EXPECT_EQ(pages_->ud0->value(), 128);
  EXPECT_FALSE(pages_->ud0->isEnabled());
  EXPECT_EQ(pages_->labLength->text(), texts_(210) + " = 128 (= 14944 mm)");
  EXPECT_EQ(info_[0]->text(), "four");
  for (int i = 1; i < InfoCount; ++i) {
    EXPECT_FALSE(info_[i]->isEnabled());
    EXPECT_TRUE(info_[i]->text().isEmpty());
  }
  EXPECT_EQ(V().Info[1], "one"); // emptying the edits changes no string
  EXPECT_EQ(editor_.modified, 0);
  Show(LayerNormal);
  EXPECT_TRUE(info_[1]->isEnabled());
  EXPECT_EQ(info_[1]->text(), "one");
}

TEST_F(PropertyPagesTest, SizesOutsideTheLimitsComeIntoRange) {
  V().Length = 300;
  V().SideHeight[LayerNormal] = 20;
  editor_.layer = LayerNormal;
  pages_->LoadProperties();
  EXPECT_EQ(V().Length, 256);
  EXPECT_EQ(V().SideHeight[LayerNormal], 14);
  EXPECT_EQ(pages_->ud0->value(), 256);
  EXPECT_EQ(editor_.modified, 1);
}

TEST_F(PropertyPagesTest, FlagBoxesExcludeEachOther) {
  Show(LayerNormal);
  Click(pages_->cbRev);
  EXPECT_FALSE(pages_->cbExtraBack->isEnabled());
  Click(pages_->cbRev);
  Click(pages_->cbLwx);
  EXPECT_FALSE(pages_->cbExtraBack->isEnabled());
  Click(pages_->cbLwx);
  ASSERT_TRUE(pages_->cbExtraBack->isEnabled());
  const int arranged = editor_.arranged;
  Click(pages_->cbExtraBack);
  EXPECT_FALSE(pages_->cbRev->isEnabled());
  EXPECT_FALSE(pages_->cbLwx->isEnabled());
  EXPECT_GT(editor_.arranged, arranged); // the extra end views appear
  for (int layer : {LayerZoom4, LayerZoom2, LayerNormal})
    EXPECT_TRUE(V().Flags[layer] & FlagExtraFrontRear) << layer;
  EXPECT_EQ(editor_.modified, 5);

  V().CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  Show(LayerZoom2);
  for (QCheckBox *box : {pages_->cbRev, pages_->cbLwx, pages_->cbExtraBack, pages_->cbExtraSide})
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  for (QCheckBox *box : {pages_->cbSE, pages_->cbMotor, pages_->cbDoorsLeft})
    EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
}

TEST_F(PropertyPagesTest, FirstClickRebuildsAllFlagWords) {
  V().Flags = {0x0002, 0x1002, 0x8003};
  V().CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  V().Flags[LayerZoom2] = 0x0202;
  V().ZoomModified[LayerZoom2] = false;
  Show(LayerNormal);
  Click(pages_->cbSE); // single ended off
  EXPECT_EQ(V().Flags, (std::array<std::uint32_t, 3>{0x0200, 0x0200, 0x8200}));
  // The zoom layer's flags live in its zoom file: it is written again.
  EXPECT_TRUE(V().ZoomModified[LayerZoom2]);
  EXPECT_GE(editor_.displayChoices, 1);

  // Doors on the left in the zoom 2 layer: only there.
  Show(LayerZoom2);
  Click(pages_->cbDoorsLeft);
  EXPECT_EQ(V().Flags, (std::array<std::uint32_t, 3>{0x0200, 0x1200, 0x8200}));
  Show(LayerNormal);
  EXPECT_FALSE(pages_->cbDoorsLeft->isChecked());
}

TEST_F(PropertyPagesTest, ShorteningChecksTheSteamPoints) {
  V().Length = 40;
  V().SteamCount = 1;
  V().Steam = {36, 5, 4, 1, 1, 1, 1, 1, 1};
  V().CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  V().ZoomModified[LayerZoom2] = false;
  Show(LayerNormal);

  prompter_.Answer(PromptAnswer::No);
  Step(pages_->ud0, false);
  EXPECT_EQ(TakeMessages(prompter_), QStringList({texts_(542) + "|" + texts_(564)}));
  EXPECT_EQ(pages_->ud0->value(), 40);
  EXPECT_EQ(V().Length, 40);
  EXPECT_EQ(V().Steam[2], 4);
  EXPECT_EQ(editor_.modified, 0);
  EXPECT_FALSE(V().ZoomModified[LayerZoom2]);

  prompter_.Answer(PromptAnswer::Yes);
  Step(pages_->ud0, false);
  EXPECT_EQ(V().Length, 38);
  EXPECT_EQ(V().Steam[2], 2);
  EXPECT_EQ(editor_.modified, 1);
  // Zoom files hold the length: the zoom 2 file is written again.
  EXPECT_TRUE(V().ZoomModified[LayerZoom2]);
  EXPECT_EQ(pages_->labLength->text(), texts_(210) + " = 38 (= 17746 mm)");

  // The point itself beyond the new end: refused with a warning.
  V().Steam[0] = 37;
  V().Steam[2] = 1;
  Step(pages_->ud0, false);
  EXPECT_EQ(TakeMessages(prompter_),
            QStringList({texts_(542) + "|" + texts_(564), texts_(543) + "|" + texts_(563)}));
  EXPECT_EQ(pages_->ud0->value(), 38);
  EXPECT_EQ(V().Length, 38);
  // Growing needs no question.
  Step(pages_->ud0, true);
  EXPECT_EQ(V().Length, 40);
  EXPECT_TRUE(prompter_.Records().empty());
}

TEST_F(PropertyPagesTest, SizeChangesKeepThePixels) {
  Show(LayerNormal);
  const ViewPixels left = V().ViewBuffer(1, LayerNormal);
  // Side views keep their extent in the bottom rows: row 14 - 9 = 5 is the top one.
  V().SideHeight[LayerNormal] = 9;
  Show(LayerNormal);
  left.At(3, 5) = 0x1234;
  Step(pages_->ud1, false);
  EXPECT_EQ(V().SideHeight[LayerNormal], 8);
  EXPECT_EQ(V().ViewExtent(1, LayerNormal).height, 8);
  EXPECT_EQ(editor_.modified, 1);
  Step(pages_->ud1, true);
  EXPECT_EQ(V().SideHeight[LayerNormal], 9);
  EXPECT_EQ(left.At(3, 5), 0x1234u);
  // Releases at a limit change nothing and mark nothing.
  V().Width[LayerNormal] = 16;
  Show(LayerNormal);
  Step(pages_->ud2, true);
  EXPECT_EQ(editor_.modified, 0);
}

TEST_F(PropertyPagesTest, ZoomLayersComeAndGo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  editor_.base = dir.filePath("set-00-00");
  Show(LayerNormal);

  // No file: asked first; No leaves the box unchecked.
  prompter_.Answer(PromptAnswer::No);
  Click(pages_->cbZoom2);
  EXPECT_EQ(TakeMessages(prompter_), QStringList({texts_(542) + "|" + texts_(568)}));
  EXPECT_FALSE(V().ZoomPresent[LayerZoom2]);
  EXPECT_FALSE(pages_->cbZoom2->isChecked());
  EXPECT_EQ(editor_.undoCleared, 0);

  // Yes makes it from the normal layer and shows it.
  prompter_.Answer(PromptAnswer::Yes);
  Click(pages_->cbZoom2);
  EXPECT_EQ(TakeMessages(prompter_).size(), 1);
  EXPECT_TRUE(V().ZoomPresent[LayerZoom2]);
  EXPECT_TRUE(pages_->cbZoom2->isChecked());
  EXPECT_EQ(editor_.layer, LayerZoom2);
  EXPECT_EQ(V().SideHeight[LayerZoom2], 2 * V().SideHeight[LayerNormal]);
  EXPECT_EQ(editor_.undoCleared, 1);
  EXPECT_GE(editor_.tabUpdates, 1);
  EXPECT_GE(editor_.modified, 1);

  // Removing asks; No keeps the layer and the undo history.
  prompter_.Answer(PromptAnswer::No);
  Click(pages_->cbZoom2);
  EXPECT_TRUE(V().ZoomPresent[LayerZoom2]);
  EXPECT_TRUE(pages_->cbZoom2->isChecked());
  EXPECT_EQ(editor_.undoCleared, 1);
  EXPECT_EQ(TakeMessages(prompter_), QStringList({texts_(543) + "|" + texts_(569)}));

  // A zoom 4 file beside the document is read without a question.
  TVehicle source;
  source.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  source.ViewBuffer(3, LayerZoom4).At(0, 0) = 0x77;
  ASSERT_TRUE(WriteZoomFile(source, editor_.base + ".fz4", LayerZoom4));
  Click(pages_->cbZoom4);
  EXPECT_TRUE(prompter_.Records().empty());
  EXPECT_TRUE(V().ZoomPresent[LayerZoom4]);
  EXPECT_EQ(V().ViewBuffer(3, LayerZoom4).At(0, 0), 0x77u);
  EXPECT_TRUE(pages_->cbZoom4->isChecked());
  EXPECT_EQ(editor_.layer, LayerZoom2); // the layer shown stays

  // Yes removes the layer shown and returns to the normal layer.
  prompter_.Answer(PromptAnswer::Yes);
  Click(pages_->cbZoom2);
  EXPECT_FALSE(V().ZoomPresent[LayerZoom2]);
  EXPECT_EQ(editor_.layer, LayerNormal);
  EXPECT_FALSE(pages_->cbZoom2->isChecked());
  EXPECT_EQ(editor_.undoCleared, 3);
  prompter_.ClearRecords();

  // A zoom file that cannot be read: said so, and the box stays unchecked.
  QFile broken(editor_.base + ".fz2");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("not a zoom file");
  broken.close();
  Click(pages_->cbZoom2);
  EXPECT_EQ(
      TakeMessages(prompter_),
      QStringList({texts_(544) + "|" +
                   FormatLangText(texts_(555), QDir::toNativeSeparators(editor_.base + ".fz2"))}));
  EXPECT_FALSE(V().ZoomPresent[LayerZoom2]);
  EXPECT_FALSE(pages_->cbZoom2->isChecked());
}

TEST_F(PropertyPagesTest, TypingFollowsAtEveryKeystroke) {
  V().Info[0] = "Lok";
  Show(LayerNormal);
  info_[0]->setFocus();
  info_[0]->end(false);
  QTest::keyClicks(info_[0], "12");
  EXPECT_EQ(V().Info[0], "Lok12");
  EXPECT_EQ(editor_.renamed, QStringList({"Lok1", "Lok12"}));
  EXPECT_EQ(editor_.caption, "Lok12");
  EXPECT_EQ(editor_.modified, 2);
  QTest::keyClicks(info_[2], "b");
  EXPECT_EQ(V().Info[2], "b");
  EXPECT_EQ(editor_.renamed.size(), 2);

  // At most 80 characters.
  QTest::keyClicks(info_[1], QString(90, u'x'));
  EXPECT_EQ(V().Info[1].size(), MaxInfoLength);

  // In a zoom layer Info0 edits the layer's own text.
  V().CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  V().ZoomModified[LayerZoom2] = false;
  V().ZoomText[LayerZoom2].clear();
  Show(LayerZoom2);
  QTest::keyClicks(info_[0], "z");
  EXPECT_EQ(V().ZoomText[LayerZoom2], "z");
  EXPECT_EQ(V().Info[0], "Lok12");
  EXPECT_TRUE(V().ZoomModified[LayerZoom2]);
}

// A size typed into an up-down: the old text selected and replaced.
static void TypeSize(QSpinBox *upDown, const QString &text) {
  upDown->setFocus();
  upDown->selectAll();
  QTest::keyClicks(upDown, text);
}

TEST_F(PropertyPagesTest, TypedSizesTakeEffectOnEnterOrWhenTheFocusLeaves) {
  V().SideHeight[LayerNormal] = 10;
  Show(LayerNormal);
  TypeSize(pages_->ud0, "256");
  EXPECT_EQ(V().Length, 32) << "nothing while typing";
  QTest::keyClick(pages_->ud0, Qt::Key_Return);
  EXPECT_EQ(V().Length, 256);
  EXPECT_EQ(editor_.modified, 1);
  EXPECT_EQ(editor_.arranged, 1);

  // Leaving the field confirms too; the value is brought onto the arrows'
  // steps and into the limits.
  struct Case {
    QSpinBox *upDown;
    const char *typed;
    int expected;
  };
  const Case cases[] = {
      {pages_->ud0, "101", 100}, // the length steps by 2 from 8
      {pages_->ud2, "2", 4},     // the width's smallest
      {pages_->ud1, "15", 14},   // the side height's largest
      {pages_->ud3, "x7", 7},    // only digits go in
  };
  for (const Case &c : cases) {
    TypeSize(c.upDown, c.typed);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c.upDown, &leave);
    EXPECT_EQ(c.upDown->value(), c.expected) << c.typed;
  }
  EXPECT_EQ(V().Length, 100);
  EXPECT_EQ(V().Width[LayerNormal], 4);
  EXPECT_EQ(V().SideHeight[LayerNormal], 14);
  EXPECT_EQ(V().FrontHeight[LayerNormal], 7);
  EXPECT_EQ(editor_.modified, 5);
}

TEST_F(PropertyPagesTest, ATypedLengthAsksAboutTheSteamPointsAsTheArrowsDo) {
  V().SteamCount = 1;
  V().Steam = {30, 5, 2, 1, 1, 1, 1, 1, 1};
  Show(LayerNormal);
  TypeSize(pages_->ud0, "20"); // the point lies beyond: refused
  QTest::keyClick(pages_->ud0, Qt::Key_Return);
  EXPECT_EQ(TakeMessages(prompter_).size(), 1);
  EXPECT_EQ(V().Length, 32);
  EXPECT_EQ(pages_->ud0->value(), 32);
  EXPECT_EQ(editor_.modified, 0);
}

namespace {

// The coach of the example: length 40 here, a steam point at (36, 9) whose
// area is `area` columns wide.
class SteamSizeTest : public PropertyPagesTest {
protected:
  void Load(int area) {
    V().Length = 40;
    V().SideHeight[LayerNormal] = 12;
    V().SteamCount = 1;
    V().Steam = {36, 9, std::int16_t(area), 1, 1, 1, 1, 1, 1};
    Show(LayerNormal);
  }
};

} // namespace

// However a length is typed in and confirmed, the steam points are asked
// about once, and a refusal or a No leaves the old length in the field and
// in the vehicle.
TEST_F(SteamSizeTest, ATypedLengthKeepsTheSteamRuleHoweverTheEditEnds) {
  const QString warning = texts_(543) + "|" + texts_(563);
  const QString question = texts_(542) + "|" + texts_(564);
  struct Case {
    const char *what;
    int area; // of the point at x = 36
    const char *typed;
    Qt::Key key; // that ends the typing
    std::optional<PromptAnswer> answer;
    int length, steamArea;
    QString asked;
  };
  const Case cases[] = {
      {"past the point, Tab", 1, "30", Qt::Key_Tab, {}, 40, 1, warning},
      {"past the point, Enter", 1, "34", Qt::Key_Return, {}, 40, 1, warning},
      {"into the area, Tab, No", 4, "38", Qt::Key_Tab, PromptAnswer::No, 40, 4, question},
      {"into the area, Enter, No", 4, "38", Qt::Key_Return, PromptAnswer::No, 40, 4, question},
      {"into the area, Enter, Yes", 4, "38", Qt::Key_Return, PromptAnswer::Yes, 38, 2, question},
      {"into the area, Tab, Yes", 4, "38", Qt::Key_Tab, PromptAnswer::Yes, 38, 2, question},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.area);
    if (c.answer)
      prompter_.Answer(*c.answer);
    pages_->ud0->setFocus();
    pages_->ud0->selectAll();
    QTest::keyClicks(pages_->ud0, c.typed);
    QTest::keyClick(pages_->ud0, c.key);
    // Leaving the field after Enter asks nothing more.
    box_->setFocus();
    EXPECT_EQ(TakeMessages(prompter_), QStringList{c.asked});
    EXPECT_EQ(V().Length, c.length);
    EXPECT_EQ(pages_->ud0->value(), c.length);
    EXPECT_EQ(V().Steam[2], c.steamArea);
    EXPECT_EQ(V().SideHeight[LayerNormal], 12) << "no other size is written";
    EXPECT_EQ(editor_.modified, c.length == 40 ? 0 : 1);
    EXPECT_TRUE(prompter_.ScriptUsedUp());
  }
}

// The arrows, the step keys and the wheel step the length by the same 2 and
// ask the same once.
TEST_F(SteamSizeTest, ArrowsKeysAndTheWheelAskOnceAndStepAlike) {
  const QString question = texts_(542) + "|" + texts_(564);
  const auto click = [this] { Step(pages_->ud0, false); };
  const auto keys = [this] {
    pages_->ud0->setFocus();
    QTest::keyClick(pages_->ud0, Qt::Key_Down);
  };
  const auto wheel = [this] { Wheel(pages_->ud0, -1); };
  const std::pair<const char *, std::function<void()>> ways[] = {
      {"arrow", click}, {"key", keys}, {"wheel", wheel}};
  for (const auto &[what, step] : ways) {
    SCOPED_TRACE(what);
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
      Load(4);
      prompter_.Answer(answer);
      step();
      box_->setFocus();
      EXPECT_EQ(TakeMessages(prompter_), QStringList{question});
      const int length = answer == PromptAnswer::Yes ? 38 : 40;
      EXPECT_EQ(V().Length, length);
      EXPECT_EQ(pages_->ud0->value(), length);
      EXPECT_EQ(V().Steam[2], answer == PromptAnswer::Yes ? 2 : 4);
    }
  }
  // The wheel keeps to the limits and steps of the other sizes too.
  Load(4);
  V().SideHeight[LayerNormal] = 14;
  pages_->LoadProperties();
  Wheel(pages_->ud1, 1);
  EXPECT_EQ(V().SideHeight[LayerNormal], 14);
  EXPECT_EQ(editor_.modified, 0);
  Wheel(pages_->ud1, -1);
  EXPECT_EQ(V().SideHeight[LayerNormal], 13);
  EXPECT_EQ(editor_.modified, 1);
  EXPECT_TRUE(TakeMessages(prompter_).isEmpty());
}

TEST_F(SteamSizeTest, TheUpDownsAreNamedByTheirSizes) {
  Load(4);
  const auto upDowns = pages_->UpDowns();
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(upDowns[k]->accessibleName(), texts_(210 + k)) << k;
}
