// Writes the example document: two fleets of vehicles drawn like real rail
// vehicles (bodies, windows of the three window groups, white and red lamps,
// a steam point on the steam locomotive, a zoom 2 layer on one coach).
//
//   make_example FOLDER     writes FOLDER/example.kwy and its zoom files
#include "core/files/document_file.h"
#include "core/save/document_save.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace kwy;

namespace {

constexpr PixelWord Rgb(int r, int g, int b) { return PixelWord(r | (g << 8) | (b << 16)); }

constexpr PixelWord Black = Rgb(24, 24, 24);
constexpr PixelWord DarkGrey = Rgb(64, 64, 64);
constexpr PixelWord Grey = Rgb(128, 128, 128);
constexpr PixelWord LightGrey = Rgb(184, 184, 184);
constexpr PixelWord White = Rgb(232, 232, 232);
constexpr PixelWord WheelRed = Rgb(150, 30, 20);
constexpr PixelWord Blue = Rgb(30, 70, 150);
constexpr PixelWord Green = Rgb(40, 100, 60);
constexpr PixelWord Brown = Rgb(120, 62, 36);
constexpr PixelWord Brass = Rgb(200, 160, 60);
constexpr PixelWord Glass = Rgb(90, 120, 140);

PixelWord Window(int group) { return MakePixelWord(ColorWindow0Yellow + group, Glass); }
const PixelWord CabWindow = MakePixelWord(ColorWindow0Neon, Glass);
const PixelWord WhiteLamp = MakePixelWord(ColorLampWhite, Rgb(220, 220, 200));
const PixelWord RedLamp = MakePixelWord(ColorLampRed, Rgb(120, 20, 20));
const PixelWord Firebox = MakePixelWord(ColorLight, Rgb(250, 140, 40));

// Draws into one view of one layer in normal-scale pixels of the view's
// extent (row 0 is the extent's top row); each becomes a block of s x s.
class Painter {
public:
  Painter(TVehicle &v, int view, int layer)
      : buffer_(v.ViewBuffer(view, layer)), extent_(v.ViewExtent(view, layer)),
        s_(LayerScale(layer)),
        top_(ViewIsBottomAligned(view) ? buffer_.height - extent_.height : 0) {}

  int Width() const { return extent_.width / s_; }
  int Height() const { return extent_.height / s_; }

  void Rect(int x, int y, int w, int h, PixelWord c) const {
    Fine(x * s_, y * s_, w * s_, h * s_, c);
  }
  // A rectangle in the layer's own pixels, for details finer than a normal pixel.
  void Fine(int x, int y, int w, int h, PixelWord c) const {
    for (int yy = std::max(y, 0); yy < std::min(y + h, extent_.height); ++yy)
      for (int xx = std::max(x, 0); xx < std::min(x + w, extent_.width); ++xx)
        buffer_.At(xx, top_ + yy) = c;
  }
  int Scale() const { return s_; }

private:
  ViewPixels buffer_;
  ViewSize extent_;
  int s_;
  int top_;
};

// The left side is the right side seen from the other side: mirrored.
void MirrorSide(TVehicle &v, int layer) {
  const ViewPixels from = v.ViewBuffer(0, layer);
  const ViewPixels to = v.ViewBuffer(1, layer);
  const ViewSize e = v.ViewExtent(0, layer);
  for (int y = from.height - e.height; y < from.height; ++y)
    for (int x = 0; x < e.width; ++x)
      to.At(e.width - 1 - x, y) = from.At(x, y);
}

void Bogie(const Painter &p, int x, int bottom) {
  p.Rect(x, bottom - 2, 7, 1, DarkGrey);
  p.Rect(x + 1, bottom - 1, 2, 1, Black);
  p.Rect(x + 4, bottom - 1, 2, 1, Black);
  if (p.Scale() > 1) // axle boxes, visible only when zoomed
    p.Fine((x + 2) * p.Scale() - 1, (bottom - 2) * p.Scale(), 2, p.Scale(), Brass);
}

enum class End { Cab, Gangway, Closed };

// Front or rear end of a body: windows on top, lamps at the bottom corners.
void EndView(TVehicle &v, int view, int layer, PixelWord body, PixelWord lamp, End end) {
  const Painter p(v, view, layer);
  const int w = p.Width(), h = p.Height();
  p.Rect(0, 0, w, 1, Grey);
  p.Rect(0, 1, w, h - 3, body);
  if (end == End::Cab) {
    p.Rect(1, 2, w / 2 - 1, 3, CabWindow);
    p.Rect(w / 2 + 1, 2, w - w / 2 - 2, 3, CabWindow);
  } else if (end == End::Gangway) {
    p.Rect(w / 2 - 1, 2, 2, 4, Window(0));
  }
  p.Rect(0, h - 2, w, 2, DarkGrey);
  p.Rect(1, h - 3, 1, 1, lamp);
  p.Rect(w - 2, h - 3, 1, 1, lamp);
}

void RoofViews(TVehicle &v, int layer, PixelWord roof, PixelWord ridge) {
  for (int view : {2, 4}) {
    const Painter p(v, view, layer);
    p.Rect(0, 0, p.Width(), p.Height(), roof);
    p.Rect(p.Width() / 2 - 1, 0, 2, p.Height(), ridge);
  }
}

// A vehicle of the given normal-scale sizes, named `name` and described in
// its second information string.
std::unique_ptr<TVehicle> NewVehicle(int length, int sideHeight, int width, int frontHeight,
                                     std::uint32_t flags, const QString &name,
                                     const QString &description) {
  auto v = std::make_unique<TVehicle>();
  v->Length = std::uint16_t(length);
  v->SideHeight[LayerNormal] = std::uint16_t(sideHeight);
  v->Width[LayerNormal] = std::uint16_t(width);
  v->FrontHeight[LayerNormal] = std::uint16_t(frontHeight);
  v->Flags[LayerNormal] = flags;
  v->Info[0] = name;
  v->Info[1] = description;
  return v;
}

std::unique_ptr<TVehicle> ElectricLocomotive() {
  auto v = NewVehicle(36, 14, 10, 12, FlagRunCoded | FlagMotorized,
                      QStringLiteral("Electric locomotive"), QStringLiteral("Bo'Bo', 140 km/h"));
  const Painter p(*v, 0, LayerNormal);
  const int l = p.Width();
  p.Rect(10, 0, 5, 1, LightGrey); // pantographs
  p.Rect(21, 0, 5, 1, LightGrey);
  p.Rect(12, 1, 1, 1, LightGrey);
  p.Rect(23, 1, 1, 1, LightGrey);
  p.Rect(1, 2, l - 2, 1, Grey);
  p.Rect(0, 3, l, 8, Blue);
  p.Rect(1, 4, 3, 3, CabWindow);
  p.Rect(l - 4, 4, 3, 3, CabWindow);
  for (int x = 8; x < l - 8; x += 4)
    p.Rect(x, 4, 2, 2, Window(1)); // machine room
  p.Rect(0, 9, l, 1, White);
  p.Rect(0, 10, 1, 1, WhiteLamp);
  p.Rect(l - 1, 10, 1, 1, RedLamp);
  Bogie(p, 4, 14);
  Bogie(p, l - 11, 14);
  MirrorSide(*v, LayerNormal);
  RoofViews(*v, LayerNormal, Grey, LightGrey);
  EndView(*v, 3, LayerNormal, Blue, WhiteLamp, End::Cab);
  EndView(*v, 5, LayerNormal, Blue, RedLamp, End::Cab);
  return v;
}

// A coach with compartments whose windows belong to the three window groups,
// so that they light up one after another as night falls.
void CoachLayer(TVehicle &v, int layer) {
  const Painter p(v, 0, layer);
  const int l = p.Width();
  p.Rect(1, 0, l - 2, 1, Grey);
  p.Rect(0, 1, l, 8, Green);
  p.Rect(0, 8, l, 1, LightGrey);
  p.Rect(1, 2, 2, 5, Window(0)); // doors
  p.Rect(l - 3, 2, 2, 5, Window(0));
  for (int i = 0; i < 9; ++i)
    p.Rect(5 + 4 * i, 2, 3, 3, Window(i / 3));
  if (p.Scale() > 1) // window frames, visible only when zoomed
    for (int i = 0; i < 9; ++i)
      p.Fine((5 + 4 * i) * p.Scale(), 5 * p.Scale() - 1, 3 * p.Scale(), 1, LightGrey);
  p.Rect(0, 9, 1, 1, RedLamp);
  p.Rect(l - 1, 9, 1, 1, RedLamp);
  Bogie(p, 3, 12);
  Bogie(p, l - 10, 12);
  MirrorSide(v, layer);
  RoofViews(v, layer, Grey, DarkGrey);
  EndView(v, 3, layer, Green, RedLamp, End::Gangway);
  EndView(v, 5, layer, Green, RedLamp, End::Gangway);
}

std::unique_ptr<TVehicle> Coach(bool zoom2) {
  auto v = NewVehicle(48, 12, 10, 11, FlagRunCoded, QStringLiteral("Coach, second class"),
                      QStringLiteral("80 seats"));
  CoachLayer(*v, LayerNormal);
  if (zoom2) {
    v->CreateLayer(LayerZoom2);
    v->Flags[LayerZoom2] = FlagRunCoded;
    v->ZoomText[LayerZoom2] = QStringLiteral("Coach, second class (zoom 2)");
    CoachLayer(*v, LayerZoom2);
  }
  return v;
}

std::unique_ptr<TVehicle> SteamLocomotive() {
  auto v = NewVehicle(40, 14, 10, 13, FlagRunCoded | FlagMotorized | FlagSingleEnded,
                      QStringLiteral("Steam locomotive"), QStringLiteral("2-6-0 tender engine"));
  const Painter p(*v, 0, LayerNormal); // the chimney end is on the right
  const int l = p.Width();
  p.Rect(l - 6, 0, 2, 3, Black);  // chimney
  p.Rect(l - 14, 1, 3, 2, Brass); // dome
  p.Rect(8, 3, l - 9, 6, Black);  // boiler
  p.Rect(8, 5, l - 9, 1, Brass);
  p.Rect(1, 0, 9, 1, DarkGrey); // cab roof
  p.Rect(1, 1, 9, 9, Black);
  p.Rect(3, 2, 3, 3, CabWindow);
  p.Rect(7, 7, 2, 2, Firebox);
  p.Rect(0, 9, l, 2, DarkGrey); // running board and frame
  for (int x : {10, 16, 22})
    p.Rect(x, 10, 4, 4, WheelRed); // driving wheels
  p.Rect(l - 6, 12, 3, 2, WheelRed);
  p.Rect(10, 11, 16, 1, LightGrey); // coupling rod
  p.Rect(l - 1, 8, 1, 1, WhiteLamp);
  p.Rect(0, 8, 1, 1, RedLamp);
  MirrorSide(*v, LayerNormal);
  RoofViews(*v, LayerNormal, Black, DarkGrey);
  EndView(*v, 3, LayerNormal, Black, WhiteLamp, End::Closed);
  EndView(*v, 5, LayerNormal, Black, RedLamp, End::Cab);
  // Steam rises from the chimney: in the left side view the chimney end is
  // on the left, x counts from there and y upwards from the bottom row.
  v->SteamCount = 1;
  v->Steam = {4, 13, 2, 0, 0, 0, 0, 0, 0};
  return v;
}

std::unique_ptr<TVehicle> BoxWagon(bool last) {
  auto v = NewVehicle(30, 12, 10, 11, FlagRunCoded, QStringLiteral("Box wagon"),
                      QStringLiteral("Two axles, 27 t"));
  const Painter p(*v, 0, LayerNormal);
  const int l = p.Width();
  p.Rect(0, 0, l, 1, Grey);
  p.Rect(0, 1, l, 8, Brown);
  for (int x = 2; x < l; x += 4)
    p.Rect(x, 1, 1, 8, Rgb(100, 50, 30));      // planks
  p.Rect(l / 2 - 4, 2, 8, 7, Rgb(96, 48, 28)); // sliding door
  p.Rect(0, 9, l, 1, DarkGrey);
  p.Rect(5, 10, 3, 2, Black);
  p.Rect(l - 8, 10, 3, 2, Black);
  if (last)
    p.Rect(0, 8, 1, 1, RedLamp);
  MirrorSide(*v, LayerNormal);
  RoofViews(*v, LayerNormal, Grey, LightGrey);
  EndView(*v, 3, LayerNormal, Brown, last ? RedLamp : Brown, End::Closed);
  EndView(*v, 5, LayerNormal, Brown, Brown, End::Closed);
  return v;
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_example FOLDER\n");
    return 2;
  }
  TDocument doc;
  doc.InfoText = QStringLiteral("Example vehicles\r\nA passenger train and a steam freight train.");
  auto passenger = std::make_unique<TFleet>();
  passenger->Name = QStringLiteral("Passenger train");
  passenger->Vehicles.push_back(ElectricLocomotive());
  passenger->Vehicles.push_back(Coach(true));
  passenger->Vehicles.push_back(Coach(false));
  auto freight = std::make_unique<TFleet>();
  freight->Name = QStringLiteral("Steam freight train");
  freight->Vehicles.push_back(SteamLocomotive());
  freight->Vehicles.push_back(BoxWagon(false));
  freight->Vehicles.push_back(BoxWagon(true));
  doc.Fleets.push_back(std::move(passenger));
  doc.Fleets.push_back(std::move(freight));

  const FileOutcome outcome =
      SaveDocumentAs(doc, QDir(QString::fromLocal8Bit(argv[1])).filePath("example.kwy"));
  for (const QString &path : outcome.failedPaths)
    std::fprintf(stderr, "make_example: cannot write %s\n", qPrintable(path));
  return outcome.ok ? 0 : 1;
}
