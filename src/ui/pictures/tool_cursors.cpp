#include "ui/pictures/tool_cursors.h"

#include "core/platform/cursor_support.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QList>

#include <array>
#include <cmath>

namespace kwy {
namespace {

// The arrow pointer at the top left of the line, rectangle and selection
// cursors; their own pictures follow below it.
constexpr int PointerRows = 16;
constexpr std::array<const char *, PointerRows> Pointer = {{
    "X...............................",
    "XX..............................",
    "XoX.............................",
    "XooX............................",
    "XoooX...........................",
    "XooooX..........................",
    "XoooooX.........................",
    "XooooooX........................",
    "XoooooooX.......................",
    "XooooooooX......................",
    "XoooooXXXXX.....................",
    "XooXooX.........................",
    "XoX.XooX........................",
    "XX..XooX........................",
    "X....XooX.......................",
    ".....XooX.......................",
}};

constexpr std::array<const char *, CursorArtSize>
BelowPointer(const std::array<const char *, CursorArtSize - PointerRows> &rest) {
  std::array<const char *, CursorArtSize> rows{};
  for (int i = 0; i < PointerRows; ++i)
    rows[std::size_t(i)] = Pointer[std::size_t(i)];
  for (int i = 0; i < CursorArtSize - PointerRows; ++i)
    rows[std::size_t(PointerRows + i)] = rest[std::size_t(i)];
  return rows;
}

// Arrow pointer with a line below and to its right
constexpr std::array<const char *, CursorArtSize> LineArt = BelowPointer({{
    "......XX....ooo.................",
    "............oXoo................",
    "............ooXooo..............",
    ".............ooXXoo.............",
    "..............oooXooo...........",
    "................ooXXoo..........",
    ".................oooXoo.........",
    "...................ooXoo........",
    "....................ooXooo......",
    ".....................ooXXoo.....",
    "......................oooXooo...",
    "........................ooXXoo..",
    ".........................oooXoo.",
    "...........................ooXo.",
    "............................ooo.",
    "................................",
}});

// Arrow pointer with an outlined rectangle below and to its right
constexpr std::array<const char *, CursorArtSize> RectArt = BelowPointer({{
    "......XX........................",
    "...........oooooooooooooooooooo.",
    "...........oXXXXXXXXXXXXXXXXXXo.",
    "...........oXooooooooooooooooXo.",
    "...........oXo..............oXo.",
    "...........oXo..............oXo.",
    "...........oXo..............oXo.",
    "...........oXo..............oXo.",
    "...........oXo..............oXo.",
    "...........oXo..............oXo.",
    "...........oXo..............oXo.",
    "...........oXo..............oXo.",
    "...........oXooooooooooooooooXo.",
    "...........oXXXXXXXXXXXXXXXXXXo.",
    "...........oooooooooooooooooooo.",
    "................................",
}});

// Tipped paint pot pouring to the lower left; the hot spot is the drop
const char *const FillArt[CursorArtSize] = {
    "................................", "................................",
    "....................X...........", "...................XoX..........",
    "..................XoooX.........", ".................XoooooX........",
    "................XoooooooX.......", "...............XoooooooooX......",
    "..............XoooooooooooX.....", ".............XoooooooooooooX....",
    "............XoooooooooooooooX...", "...........XoooooooooooooooX....",
    "............XoooooooooooooX.....", ".............XoooooooooooX......",
    "..............XoooooooooX.......", "...............XoooooooX........",
    "...............XXoooooX.........", "..............XX.XoooX..........",
    ".............XX...XoX...........", "............XXX....X............",
    "...........XXX..................", "..........XX....................",
    ".........XXX....................", "........XXX.....................",
    ".......XXX......................", "......XXX.......................",
    ".....XXX........................", ".....XX.........................",
    "...XXX..........................", "..XXX...........................",
    "..XX............................", ".XX.............................",
};

// Arrow pointer with a dotted rectangle that inverts the screen
constexpr std::array<const char *, CursorArtSize> SelectArt = BelowPointer({{
    "......XX........................",
    "................................",
    "............*.*.*.*.*.*.*.*.*...",
    "................................",
    "............*...............*...",
    "................................",
    "............*...............*...",
    "................................",
    "............*...............*...",
    "................................",
    "............*...............*...",
    "................................",
    "............*.*.*.*.*.*.*.*.*...",
    "................................",
    "................................",
    "................................",
}});

// Pipette pointing to the lower left; the hot spot is its tip
const char *const ColorPickArt[CursorArtSize] = {
    "................................", "................................",
    "................................", "........................XX......",
    ".......................XXXX.....", "......................XXXXXX....",
    ".....................XXXXXXXX...", "....................XXXXXXXXX...",
    "...................XXXXXXXXX....", "..................XXXXXXXXX.....",
    "................XXXXXXXXXX......", "...............XoooXXXXXX.......",
    "..............XoooooXXXX........", "..............XooooooXX.........",
    "..............XooooooX..........", ".............XoooooooX..........",
    "............XoooooooX...........", "...........XoooooXXX............",
    "..........XoooooX...............", ".........XoooooX................",
    "........XoooooX.................", ".......XoooooX..................",
    "......XoooooX...................", ".....XoooooX....................",
    "....XoooooX.....................", "...XoooooX......................",
    "..XoooooX.......................", ".XoooooX........................",
    "XoooooX.........................", "XooooX..........................",
    ".XooX...........................", "X.XX............................",
};

// Inverting cross-hair at the lower left with a cloud of steam above it
const char *const SteamArt[CursorArtSize] = {
    "................................", "................................",
    "................................", "................................",
    "..................XXXXXX........", ".................XooooooX.......",
    "................XooooooooX......", "...............XooooooooooX.....",
    "...............XooooooooooX.....", "............XXXoooooooooooX.....",
    "...........XooooooooooooooX.....", "..........XooooooooooooooooXX...",
    "..........XooooooooooooooooooX..", "..........XooooooooooooooooooX..",
    "..........XoooooooooooooooooooX.", "..........XoooooooooooooooooooX.",
    "........XXoooooooooooooooooooX..", "........XooooooooooooooooooooX..",
    ".......XoooooooXooooooooXooXX...", ".......XooooooX.XooooooX.XX.....",
    "........XooooX...XooooX.........", ".....XXXoXooXX....XXXX..........",
    ".....XooX.XX....................", ".....XooX.......................",
    ".....XXXX.......................", "...*............................",
    "...*............................", "...*............................",
    "*******.........................", "...*............................",
    "...*............................", "...*............................",
};

// The bitmap and mask bits of a pixel of the art at (x, y) of the art.
struct CursorPixel {
  int bit;
  int mask;
};

CursorPixel ShownPixel(char art, int x, int y) {
  switch (art) {
  case 'X': return {1, 1};
  case 'o': return {0, 1};
  case '*':
    // Without inversion black and white in turns show everywhere: by pairs
    // along a diagonal, so that both the dotted lines (every other pixel)
    // and the solid cross-hair take both colours.
    if (CursorsCanInvert)
      return {1, 0};
    return {(x + y) / 2 % 2 == 0 ? 1 : 0, 1};
  default: return {0, 0};
  }
}

} // namespace

std::optional<CursorArt> ToolCursorArt(int number) {
  switch (number) {
  case CursorLine: return CursorArt{LineArt.data(), {0, 0}};
  case CursorRect: return CursorArt{RectArt.data(), {0, 0}};
  case CursorFill: return CursorArt{FillArt, {1, 31}};
  case CursorSelect: return CursorArt{SelectArt.data(), {0, 0}};
  case CursorColorPick: return CursorArt{ColorPickArt, {0, 31}};
  case CursorSteam: return CursorArt{SteamArt, {3, 28}};
  default: return std::nullopt;
  }
}

QCursor ToolCursor(int number, qreal dpr) {
  const std::optional<CursorArt> art = ToolCursorArt(number);
  if (!art)
    return QCursor(Qt::ArrowCursor);
  const int scale = std::max(1, int(std::lround(dpr)));
  const int side = CursorArtSize * scale;
  // Bitmap 1 with mask 1 is black, 0 with 1 white, 0 with 0 transparent and
  // 1 with 0 inverts the screen where the platform can. A bitmap's set bit is
  // Qt::color1, which Qt reads from an image's colour table: a mono image
  // comes with index 0 black and 1 white, and QBitmap would invert such an
  // image, so index 1 is made black here.
  const QList<QRgb> bitColors{QColor(Qt::color0).rgb(), QColor(Qt::color1).rgb()};
  QImage bits(side, side, QImage::Format_MonoLSB);
  QImage mask(side, side, QImage::Format_MonoLSB);
  bits.setColorTable(bitColors);
  mask.setColorTable(bitColors);
  bits.fill(0);
  mask.fill(0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const CursorPixel pixel = ShownPixel(art->rows[y / scale][x / scale], x / scale, y / scale);
      bits.setPixel(x, y, pixel.bit);
      mask.setPixel(x, y, pixel.mask);
    }
  }
  QBitmap bitmap = QBitmap::fromImage(bits);
  QBitmap maskBitmap = QBitmap::fromImage(mask);
  bitmap.setDevicePixelRatio(scale);
  maskBitmap.setDevicePixelRatio(scale);
  // The platforms place the hot spot in the bitmap's own pixels: the top left
  // screen pixel of the art pixel a click means.
  return QCursor(bitmap, maskBitmap, art->hotSpot.x() * scale, art->hotSpot.y() * scale);
}

} // namespace kwy
