#include "editor_fixture.h"

#include "core/clipboard/image_block.h"
#include "render/display_color.h"
#include "render/paint_view.h"
#include "ui/dialogs/steam_form.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace kwy::test {
namespace {

inline constexpr PixelWord White = 0x00FFFFFF; // the left colour at start

// A real editor driven by synthetic mouse events on its boxes.
class EditorDrawingTest : public SideViewEditorTest {
protected:
  void TearDown() override {
    // A button a test left pressed would be held in the next test's events.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (QTestPrivate::qtestMouseButtons & b)
        QTest::mouseRelease(panel, b);
    SideViewEditorTest::TearDown();
  }

  // The cells of the left side extent that are not transparent.
  std::set<std::pair<int, int>> Drawn() {
    std::set<std::pair<int, int>> cells;
    for (int row = 0; row < 10; ++row)
      for (int x = 0; x < vehicle->Length; ++x)
        if (Side(x, row) != Transparent)
          cells.insert({x, row});
    return cells;
  }
  // The colour a cell shows, beside the marker dot at its centre.
  QRgb Shown(int x, int row, int tag = BoxLeft) {
    return Box(tag)->Image().pixel(x * 4 + 1, row * 4 + 1) | 0xFF000000u;
  }
  QAction *Item(const char *name) { return form->findChild<QAction *>(name); }
  void Key(QKeySequence keys) {
    QTest::keyClick(Box(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
  }
  void Select(int tag, QPoint corner1, QPoint corner2) {
    QTest::mouseClick(Box(tag), Qt::LeftButton, Qt::ShiftModifier, corner1);
    QTest::mouseClick(Box(tag), Qt::RightButton, Qt::ShiftModifier, corner2);
  }
};

using Cells = std::set<std::pair<int, int>>;

TEST_F(EditorDrawingTest, PenStrokeLeavesTheBoxComesBackAndIsUndone) {
  QTest::mousePress(Box(), Qt::LeftButton, {}, Cell(1, 1));
  QTest::mouseMove(Box(), Cell(5, 3)); // a fast move: no gap
  QTest::mouseMove(Box(), QPoint(-30, 5));
  QTest::mouseMove(Box(BoxRoofS), Cell(1, 1)); // another box takes no part
  QTest::mouseMove(Box(), Cell(9, 2));         // back: starts afresh
  QTest::mouseRelease(Box(), Qt::LeftButton, {}, Cell(9, 2));
  EXPECT_EQ(Drawn(), (Cells{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {9, 2}}));
  EXPECT_EQ(vehicle->ViewBuffer(BoxRoofS, LayerNormal).At(1, 1), Transparent);
  EXPECT_EQ(Shown(3, 2), DisplayColor(White, NightMode::Daylight));
  EXPECT_GT(host.changes, 0);

  emit form->EditMenu()->aboutToShow();
  EXPECT_TRUE(Item("iUndo")->isEnabled());
  EXPECT_FALSE(Item("iRedo")->isEnabled());
  const int changes = host.changes;
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(Shown(3, 2), TransparentColor);
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z)); // nothing older: the key does nothing
  Key(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(Drawn().size(), 6u);
  // Undo and redo that change the vehicle mark the document; the undo that
  // found nothing older does not.
  EXPECT_EQ(host.changes, changes + 2);
  emit form->EditMenu()->aboutToShow();
  EXPECT_TRUE(Item("iUndo")->isEnabled());
  EXPECT_FALSE(Item("iRedo")->isEnabled());
  EXPECT_TRUE(prompter.Records().empty());
}

// Records the area of every paint event of a widget.
class PaintAreas : public QObject {
public:
  explicit PaintAreas(QWidget *widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      areas.push_back(static_cast<QPaintEvent *>(event)->rect());
    return false;
  }
  std::vector<QRect> areas;
};

TEST_F(EditorDrawingTest, PenMovesCopyOnlyTheirCellsAndTheScreenShowsTheWholePicture) {
  QTest::mousePress(Box(), Qt::LeftButton, {}, Cell(1, 1));
  Flush(); // the press also activates the window, which repaints more
  PaintAreas paints(Box());
  QTest::mouseMove(Box(), Cell(5, 3)); // joins (1, 1) to (5, 3)
  QTest::mouseMove(Box(), Cell(2, 0));
  QTest::mouseRelease(Box(), Qt::LeftButton, {}, Cell(2, 0));
  EXPECT_EQ(paints.areas, (std::vector<QRect>{{4, 4, 20, 12}, {8, 0, 16, 16}}));

  // What reached the screen is the whole new picture.
  QImage expected;
  ViewPaintSettings settings;
  ASSERT_EQ(PaintView(expected, *vehicle, BoxLeft, settings, ViewOverlay{}), PaintOutcome::Painted);
  const QPoint origin = Box()->mapTo(Box()->window(), QPoint(0, 0));
  const QImage screen = Box()
                            ->window()
                            ->windowHandle()
                            ->screen()
                            ->grabWindow(Box()->window()->winId(), origin.x(), origin.y(),
                                         expected.width(), expected.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(screen, expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(EditorDrawingTest, AddingAZoomLayerEmptiesTheHistory) {
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(1, 1));
  ASSERT_TRUE(form->History().CanUndo());
  prompter.Answer(PromptAnswer::Yes); // make the zoom 2 layer
  QTest::mouseClick(Find<QCheckBox>(form, "cbZoom2"), Qt::LeftButton);
  ASSERT_TRUE(vehicle->ZoomPresent[LayerZoom2]);
  EXPECT_FALSE(form->History().CanUndo());
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Side(1, 1), White);

  // The next stroke, in the new layer, is a step again.
  ASSERT_EQ(form->Layer(), LayerZoom2);
  QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_NE(vehicle->ViewBuffer(BoxLeft, LayerZoom2).At(0, 8), Transparent);
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(vehicle->ViewBuffer(BoxLeft, LayerZoom2).At(0, 8), Transparent);
  EXPECT_EQ(Side(1, 1), White); // only the layers' pixels of the history return
  EXPECT_TRUE(vehicle->ZoomModified[LayerZoom2]);
}

TEST_F(EditorDrawingTest, LinePreviewsWhileDraggedAndDrawsAtRelease) {
  panel->PressTool(Tool::Line);
  QTest::mousePress(Box(), Qt::LeftButton, {}, Cell(0, 0));
  QTest::mouseMove(Box(), Cell(3, 1));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(Shown(2, 1), DisplayColor(White, NightMode::Daylight)); // the preview
  EXPECT_EQ(Shown(2, 0), TransparentColor);
  QTest::mouseRelease(Box(), Qt::LeftButton, {}, Cell(3, 1));
  EXPECT_EQ(Drawn(), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));

  // A rectangle with the right button's colour, dragged out of the box at
  // the end: its last corner is the last one inside.
  panel->PressTool(Tool::Rect);
  panel->SetMouseColor(1, 0x00000080, TypeList::Update);
  QTest::mousePress(Box(), Qt::RightButton, {}, Cell(6, 2));
  QTest::mouseMove(Box(), Cell(8, 3));
  QTest::mouseMove(Box(), QPoint(400, 400));
  QTest::mouseRelease(Box(), Qt::RightButton, {}, QPoint(400, 400));
  EXPECT_EQ(Drawn().size(), 4u + 6u);
  EXPECT_EQ(Side(6, 2), 0x00000080u);
  EXPECT_EQ(Side(8, 3), 0x00000080u);
  EXPECT_EQ(Shown(7, 3), DisplayColor(0x00000080, NightMode::Daylight));
}

TEST_F(EditorDrawingTest, FillReplaceAndColourPick) {
  Side(4, 4) = 0x51102030; // a red lamp
  panel->PressTool(Tool::Fill);
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(0, 0));
  EXPECT_EQ(Drawn().size(), 32u * 10u);
  EXPECT_EQ(Side(4, 4), 0x51102030u);
  EXPECT_EQ(vehicle->ViewBuffer(BoxLeft, LayerNormal).At(0, shift - 1), Transparent);

  // Alt with the pen replaces the clicked word everywhere in the extent.
  panel->PressTool(Tool::Pen);
  QTest::mouseClick(Box(), Qt::RightButton, Qt::AltModifier, Cell(9, 9));
  EXPECT_EQ(Drawn(), (Cells{{4, 4}}));

  // Ctrl takes the pixel's word into the right slot; the pen stays pressed.
  QTest::mouseClick(Box(), Qt::RightButton, Qt::ControlModifier, Cell(4, 4));
  EXPECT_EQ(panel->MouseColor(1), 0x51102030u);
  EXPECT_EQ(Find<QComboBox>(panel, "bBG")->currentIndex(), int(ColorLampRed));
  EXPECT_EQ(panel->CurrentTool(), Tool::Pen);
  EXPECT_EQ(Drawn(), (Cells{{4, 4}}));
}

TEST_F(EditorDrawingTest, SelectionShowsOnThePanelAndBoundsTheFill) {
  panel->PressTool(Tool::Select);
  Select(BoxLeft, Cell(1, 1), Cell(3, 2));
  EXPECT_EQ(form->Tools().GetSelection(), (PixelRect{1, 1 + shift, 3, 2 + shift}));
  EXPECT_EQ(Find<QLabel>(panel, "SelLabel")->text(), Text(101) + " 3 x 2");
  EXPECT_TRUE(Find<QPushButton>(panel, "bCopy")->isEnabled());
  EXPECT_EQ(Box()->Image().pixel(4, 4) | 0xFF000000u, 0xFFFFFFFFu); // the frame's corner

  QTest::mouseClick(Box(), Qt::LeftButton, Qt::AltModifier, Cell(2, 2));
  EXPECT_EQ(Drawn().size(), 6u); // Alt replaces inside the selection only

  // The second corner in another box: no selection any more.
  QTest::mouseClick(Box(BoxRoofS), Qt::RightButton, {}, Cell(1, 1));
  EXPECT_FALSE(form->Tools().GetSelection());
  EXPECT_EQ(Find<QLabel>(panel, "SelLabel")->text(), QString());
  EXPECT_FALSE(Find<QPushButton>(panel, "bPaste")->isEnabled());
}

TEST_F(EditorDrawingTest, CopyPutsTheBlockAndAnImagePasteTakesTheBlockFirst) {
  Side(0, 0) = Transparent;
  Side(1, 0) = 0x60123456;
  Side(2, 1) = 0x000000FF;
  Select(BoxLeft, Cell(0, 0), Cell(2, 1));
  QTest::mouseClick(Find<QPushButton>(panel, "bCopy"), Qt::LeftButton);
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QByteArray block = data->data("KWY_Image");
  ASSERT_EQ(block.size(), 28);
  EXPECT_EQ(block.left(4), QByteArray("\x03\x00\x02\x00", 4));
  const QImage image = qvariant_cast<QImage>(data->imageData());
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.pixel(0, 0) | 0xFF000000u, TransparentColor);
  EXPECT_EQ(image.pixel(2, 1) | 0xFF000000u, 0xFFFF0000u); // red in memory order

  // Into a roof: the words arrive with their types, from the selection's
  // corner on.
  panel->PressTool(Tool::Select);
  Select(BoxRoofS, Cell(4, 5), Cell(4, 5));
  Item("iPaste")->trigger();
  const ConstViewPixels roof = vehicle->ViewBuffer(BoxRoofS, LayerNormal);
  EXPECT_EQ(roof.At(5, 5), 0x60123456u);
  EXPECT_EQ(roof.At(6, 6), 0x000000FFu);
  EXPECT_EQ(roof.At(4, 5), Transparent);
  ASSERT_TRUE(form->History().CanUndo());
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(roof.At(5, 5), Transparent);
  EXPECT_TRUE(prompter.Records().empty());
}

TEST_F(EditorDrawingTest, PasteOfOtherProgramsData) {
  panel->PressTool(Tool::Select);
  Select(BoxLeft, Cell(0, 0), Cell(0, 0));
  struct Case {
    const char *name;
    QMimeData *(*make)();
    PixelWord first;
  };
  const Case cases[] = {
      // An image alone: normal colours, never transparent.
      {"image",
       [] {
         auto *data = new QMimeData;
         QImage image(2, 1, QImage::Format_RGB32);
         image.setPixel(0, 0, TransparentColor);
         image.setPixel(1, 0, 0xFF102030);
         data->setImageData(image);
         return data;
       },
       0x00007000},
      // The block as Qt hands over a format another program registered.
      {"wrapped",
       [] {
         auto *data = new QMimeData;
         data->setData("application/x-qt-windows-mime;value=\"KWY_Image\"",
                       QByteArray("\x01\x00\x01\x00\x01\x00\x00\x80", 8));
         return data;
       },
       Transparent},
      // A block shorter than it claims is refused; the image beside it is used.
      {"short block",
       [] {
         auto *data = new QMimeData;
         data->setData("KWY_Image", QByteArray("\x02\x00\x02\x00\x01\x00\x00\x00", 8));
         QImage image(1, 1, QImage::Format_RGB32);
         image.setPixel(0, 0, 0xFF0000FF);
         data->setImageData(image);
         return data;
       },
       0x00FF0000},
  };
  for (const Case &c : cases) {
    Side(0, 0) = 0x40ABCDEF;
    QGuiApplication::clipboard()->setMimeData(c.make());
    form->PasteSelection();
    EXPECT_EQ(Side(0, 0), c.first) << c.name;
  }
  EXPECT_EQ(Side(1, 0), 0x00302010u); // the image's second pixel

  // Nothing suitable: nothing happens, and nothing is said.
  Side(0, 0) = 0x40ABCDEF;
  auto *text = new QMimeData;
  text->setText("words");
  QGuiApplication::clipboard()->setMimeData(text);
  form->PasteSelection();
  EXPECT_EQ(Side(0, 0), 0x40ABCDEFu);
  QGuiApplication::clipboard()->clear();
  form->PasteSelection();
  EXPECT_EQ(Side(0, 0), 0x40ABCDEFu);
  EXPECT_TRUE(prompter.Records().empty());
}

TEST_F(EditorDrawingTest, WithoutSelectionCopyTellsAndTheRestIsSilent) {
  Side(0, 0) = 0x00000011;
  form->CopySelection();
  EXPECT_EQ(Messages(), QStringList({Text(540) + "|" + Text(556)}));
  const QMimeData *nothing = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(!nothing || nothing->formats().isEmpty());
  QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
  form->PasteSelection();
  for (int kind = 1; kind <= 3; ++kind)
    form->Transform(kind);
  EXPECT_EQ(Side(0, 0), 0x00000011u);
  EXPECT_TRUE(prompter.Records().empty());
  EXPECT_EQ(host.changes, 0);
}

TEST_F(EditorDrawingTest, SteamPlacementClickPlacesThePointAndShowsTheDialogAgain) {
  Form().CreateEditorDialogs();
  vehicle->SideHeight[LayerNormal] = 14;
  form->ArrangeViews();
  // Rows counted up from the bottom: y = 13 - (Y div 4).
  const auto row = [](int y) { return (13 - y) * 4 + 1; };
  form->StartSteamPlacement();
  prompter.Answer(PromptAnswer::Yes); // another try
  QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(9, row(3)));
  EXPECT_TRUE(form->Tools().SteamPlacing());
  EXPECT_EQ(Messages(), QStringList({Text(544) + "|" + Text(559)}));

  QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(9, row(13)));
  EXPECT_FALSE(form->Tools().SteamPlacing());
  ASSERT_EQ(vehicle->SteamCount, 1);
  EXPECT_EQ(vehicle->Steam[0], 2);
  EXPECT_EQ(vehicle->Steam[1], 13);
  EXPECT_EQ(host.changes, 1);
  EXPECT_TRUE(Drawn().empty());
  TSteamForm *dialog = Form().SteamForm();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->EditorForm(), form);
  dialog->hide();

  // Escape gives placement up.
  form->StartSteamPlacement();
  Key(QKeySequence(Qt::Key_Escape));
  EXPECT_FALSE(form->Tools().SteamPlacing());
  EXPECT_EQ(vehicle->SteamCount, 1);
  dialog->hide();

  // The Edit menu opens the dialog; an editor that goes away leaves it.
  Item("iSteam")->trigger();
  EXPECT_TRUE(dialog->isVisible());
  form->parentWidget()->close();
  Flush();
  EXPECT_EQ(dialog->EditorForm(), nullptr);
  EXPECT_FALSE(dialog->isVisible());
  form = nullptr;
}

} // namespace
} // namespace kwy::test
