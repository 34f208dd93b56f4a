/*
 * Checks the pictures that the vehicle and fleet lists draw beside their lines, for each size
 * setting. The fixture saves a small document, opens it and keeps its file window and first fleet
 * window; the tests then switch the size through the main form's menu actions and compare the
 * lists with images rendered directly from the open document's data. Comparison happens at two
 * levels: the image stored in a line's item data, and the pixels grabbed from the list on screen.
 * Later tests cover what must stay the same around the pictures (plain look, mouse and keys) and
 * when they must be renewed (stroke end, undo, moved lines).
 */
#include "app_fixture.h"

#include "render/list_pictures.h"
#include "support/model_samples.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"
#include "ui/editor/view_box.h"

#include <QMenu>
#include <QTest>

using namespace kwy;
using namespace kwy::test;

namespace {

// Red sits in the low byte here, unlike in a QRgb, so the stroke test compares the painted result
// with qRgb(255, 0, 0) and not with this value.
constexpr PixelWord Red = 0x000000FF;

// A document of two fleets of drawn vehicles (every colour type, of
// different lengths and heights), opened with its first fleet's window.
class ListPicturesTest : public AppTest {
protected:
  // The document goes through a save and a reopen, so the tests must read vehicles from
  // `file->Document()`; the local `doc` is gone when this returns.
  void SetUp() override {
    AppTest::SetUp();
    TDocument doc;
    doc.FileName = Path("drawn.kwy");
    // Seeds 1, 2, 3 make the first fleet and 5, 6, 7 the second, so no seed occurs twice and a
    // picture on the wrong line can be told apart.
    for (const int first : {1, 5}) {
      auto fleet = std::make_unique<TFleet>();
      fleet->Name = QStringLiteral("Fleet %1").arg(first);
      for (int seed = first; seed < first + 3; ++seed) {
        fleet->Vehicles.push_back(SampleVehicle(seed));
        fleet->Vehicles.back()->SteamCount = 0;
      }
      doc.Fleets.push_back(std::move(fleet));
    }
    ASSERT_TRUE(SaveDocument(doc).ok);
    file = Open(doc.FileName);
    ASSERT_TRUE(file);
    fleet = OpenFleet(*file, 0);
    ASSERT_TRUE(fleet);
    Flush();
  }

  // Picks the size as a user does, through the menu action, then flushes so that the lists have
  // settled before a test looks at them. The enum value indexes `names`, so the names must stay in
  // the order of ListPictures. A failed assertion here leaves only this helper, not the calling
  // test.
  void Choose(ListPictures size) {
    const char *names[] = {"iPicturesOff", "iPicturesSmall", "iPicturesLarge"};
    QAction *item = Form().findChild<QAction *>(names[int(size)]);
    ASSERT_TRUE(item);
    item->trigger();
    Flush();
  }

  const TVehicle &Vehicle(int fleetIndex, int vehicle) const {
    return *file->Document().Fleets[std::size_t(fleetIndex)]->Vehicles[std::size_t(vehicle)];
  }
  static QImage Picture(const DocumentListBox &box, int line) {
    return box.item(line)->data(LinePictureRole).value<QImage>();
  }
  static int RowHeight(const DocumentListBox &box) {
    return box.visualItemRect(box.item(0)).height();
  }

  // Every opaque pixel of `picture` where the list shows it in line `line`:
  // `x` screen pixels into the line, standing on the line's bottom margin.
  static void ExpectShown(DocumentListBox &box, int line, int x, const QImage &picture) {
    ASSERT_FALSE(picture.isNull());
    const QImage shown = box.viewport()->grab().toImage();
    const QRect row = box.visualItemRect(box.item(line));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a bottom of 29, a
    // margin of 2 and a picture 20 high, the top is 29 - 2 + 1 - 20 = 8 and the last picture row
    // is 27, just above the margin.
    const QPoint at(row.left() + x,
                    row.bottom() - LinePictureDelegate::Margin + 1 - picture.height());
    // Counts the compared pixels, so that a fully transparent picture fails instead of passing
    // with nothing checked.
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int px = 0; px < picture.width() && at.x() + px < shown.width(); ++px)
        if (qAlpha(picture.pixel(px, y)) == 255) {
          ++opaque;
          ASSERT_EQ(shown.pixel(at + QPoint(px, y)), picture.pixel(px, y)) << px << "," << y;
        }
    EXPECT_GT(opaque, 0);
  }

  TFileForm *file = nullptr;
  TFleetForm *fleet = nullptr;
};

} // namespace

TEST_F(ListPicturesTest, TheListsShowTheVehiclesAsTheRendererPaintsThem) {
  for (const ListPictures size : {ListPictures::Small, ListPictures::Large}) {
    SCOPED_TRACE(int(size));
    Choose(size);
    const int height = ListPictureHeight(size) + 2 * LinePictureDelegate::Margin;
    // At least this height, not exactly: the row may be taller than its picture needs.
    EXPECT_GE(RowHeight(*fleet->VehicleBox), height);
    EXPECT_GE(RowHeight(*file->FleetBox), height);
    for (int line = 0; line < 3; ++line) {
      const QImage picture = VehicleListPicture(Vehicle(0, line), size);
      EXPECT_EQ(Picture(*fleet->VehicleBox, line), picture);
      ExpectShown(*fleet->VehicleBox, line, LinePictureDelegate::Margin, picture);
    }
    // The trains begin after the widest name.
    const auto *delegate =
        qobject_cast<const LinePictureDelegate *>(file->FleetBox->itemDelegate());
    ASSERT_TRUE(delegate);
    for (int line = 0; line < 2; ++line) {
      const QImage strip = FleetListPicture(*file->Document().Fleets[std::size_t(line)], size);
      EXPECT_EQ(Picture(*file->FleetBox, line), strip);
      ExpectShown(*file->FleetBox, line, delegate->Column() + LinePictureDelegate::Spacing, strip);
    }
  }
}

// Without pictures, the lists are as designed: the same rows, the same
// pixels, whatever was shown before.
TEST_F(ListPicturesTest, WithPicturesOffTheListsAreAsDesigned) {
  // Chosen explicitly, so the reference images don't depend on the setting the test starts with.
  Choose(ListPictures::Off);
  const QImage fleetBefore = fleet->VehicleBox->viewport()->grab().toImage();
  const QImage fileBefore = file->FleetBox->viewport()->grab().toImage();
  const int rowBefore = RowHeight(*fleet->VehicleBox);
  EXPECT_FALSE(fleet->VehicleBox->ShowsPictures());
  EXPECT_TRUE(Picture(*fleet->VehicleBox, 0).isNull());

  Choose(ListPictures::Large);
  EXPECT_GT(RowHeight(*fleet->VehicleBox), rowBefore);
  Choose(ListPictures::Off);
  EXPECT_EQ(RowHeight(*fleet->VehicleBox), rowBefore);
  EXPECT_EQ(fleet->VehicleBox->viewport()->grab().toImage(), fleetBefore);
  EXPECT_EQ(file->FleetBox->viewport()->grab().toImage(), fileBefore);
}

TEST_F(ListPicturesTest, TheChoiceIsKeptAndNewWindowsTakeIt) {
  Choose(ListPictures::Large);
  // The windows opened in SetUp belong to the old form, so `file` and `fleet` are assigned anew
  // below before they are used again.
  DestroyForm();
  EXPECT_TRUE(Form().findChild<QAction *>("iPicturesLarge")->isChecked());
  EXPECT_FALSE(Form().findChild<QAction *>("iPicturesSmall")->isChecked());
  file = Open(Path("drawn.kwy"));
  ASSERT_TRUE(file);
  // Opens the second fleet, whose window has not been shown before, so its pictures can come only
  // from the kept setting.
  fleet = OpenFleet(*file, 1);
  ASSERT_TRUE(fleet);
  EXPECT_EQ(Picture(*fleet->VehicleBox, 0), VehicleListPicture(Vehicle(1, 0), ListPictures::Large));
}

// The mouse and the keys act on the lines as they do without pictures.
TEST_F(ListPicturesTest, LinesWithPicturesKeepTheirMouseAndKeyRules) {
  for (const ListPictures size : {ListPictures::Off, ListPictures::Small, ListPictures::Large}) {
    SCOPED_TRACE(int(size));
    Choose(size);
    DocumentListBox &box = *fleet->VehicleBox;
    // Clears the selection left by the previous size, so that index 1 below must come from the
    // click.
    box.SelectNone();
    // On a line's picture: that line.
    const QRect second = box.visualItemRect(box.item(1));
    // Two pixels above the row's bottom edge, near the left: pictures stand on the bottom margin,
    // so this lands low in the row, where they are drawn.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, second.bottomLeft() + QPoint(4, -2));
    EXPECT_EQ(box.SelectedIndex(), 1);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.SelectedIndex(), 2);
    // Below the last line: none.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(5, box.viewport()->height() - 3));
    EXPECT_EQ(box.SelectedIndex(), -1);
    // Enter opens the line's vehicle.
    box.SelectIndex(0);
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(fleet->VehicleForms().size(), 1);
    // Compares addresses: the editor must work on the document's own vehicle, not on a copy.
    EXPECT_EQ(&fleet->VehicleForms().first()->Vehicle(), &Vehicle(0, 0));
    // Closed and flushed in each round, because the next size again expects exactly one open
    // vehicle form.
    fleet->VehicleForms().first()->CloseWindow();
    Flush();
  }
}

// A stroke in an editor changes the pictures once it ends, not at every move.
TEST_F(ListPicturesTest, PicturesFollowAStrokeWhenItEnds) {
  Choose(ListPictures::Small);
  fleet->VehicleBox->SelectIndex(1);
  fleet->VehicleBoxDblClick();
  Flush();
  ASSERT_EQ(fleet->VehicleForms().size(), 1);
  TVehicleForm *editor = fleet->VehicleForms().first();
  Form().Panel().SetMouseColor(0, Red, TypeList::Update);
  Form().Panel().PressTool(Tool::Pen);
  // Taken before the stroke and used twice: the lists must still match them while the button is
  // down, and again after the undo.
  const QImage vehicleBefore = Picture(*fleet->VehicleBox, 1);
  const QImage stripBefore = Picture(*file->FleetBox, 0);

  ViewBox *box = editor->Box(BoxLeft);
  const int zoom = editor->CurrentScreenZoom();
  // Turns a picture cell into a point inside its zoomed square. At zoom 4, cell (6, 0) gives x = 6
  // * 4 + 2 = 26 and y = 1.
  const auto cell = [zoom](int x, int y) { return QPoint(x * zoom + zoom / 2, y * zoom + 1); };
  QTest::mousePress(box, Qt::LeftButton, {}, cell(0, 0));
  QTest::mouseMove(box, cell(6, 0));
  // Pending updates run while the button is still down, so unchanged pictures below mean that the
  // move caused no renewal, not that one was still waiting.
  Flush();
  EXPECT_EQ(Picture(*fleet->VehicleBox, 1), vehicleBefore) << "during the stroke";
  EXPECT_EQ(Picture(*file->FleetBox, 0), stripBefore) << "during the stroke";
  QTest::mouseRelease(box, Qt::LeftButton, {}, cell(6, 0));
  Flush();
  const QImage vehicleAfter = VehicleListPicture(Vehicle(0, 1), ListPictures::Small);
  EXPECT_NE(vehicleAfter, vehicleBefore);
  // Pixel 3 lies between the press at cell 0 and the release at cell 6, and no mouse event was
  // sent there, so the pen must have joined the two points.
  EXPECT_EQ(vehicleAfter.pixel(3, 0), qRgb(255, 0, 0));
  EXPECT_EQ(Picture(*fleet->VehicleBox, 1), vehicleAfter);
  EXPECT_EQ(Picture(*file->FleetBox, 0),
            FleetListPicture(*file->Document().Fleets[0], ListPictures::Small));

  // Undo in the editor takes the pictures back.
  editor->iUndoClick();
  Flush();
  EXPECT_EQ(Picture(*fleet->VehicleBox, 1), vehicleBefore);
  EXPECT_EQ(Picture(*file->FleetBox, 0), stripBefore);
}

// The expected pictures are rendered from the document after the move, so each line must show the
// vehicle now at its index. There is no Flush, so the lists must be up to date as soon as the
// click handler returns. The fleet's strip is checked too, as it follows the order of the
// vehicles.
TEST_F(ListPicturesTest, PicturesFollowTheLinesWhenTheyMove) {
  Choose(ListPictures::Small);
  fleet->VehicleBox->SelectIndex(0);
  fleet->pMoveDownClick();
  EXPECT_EQ(Picture(*fleet->VehicleBox, 0), VehicleListPicture(Vehicle(0, 0), ListPictures::Small));
  EXPECT_EQ(Picture(*fleet->VehicleBox, 1), VehicleListPicture(Vehicle(0, 1), ListPictures::Small));
  EXPECT_EQ(Picture(*file->FleetBox, 0),
            FleetListPicture(*file->Document().Fleets[0], ListPictures::Small));
}
