#pragma once

// What a box shows, worked out the plain way, word by word and pixel by
// pixel, for the tests of the renderer's fast paths to compare against.

#include "core/model/pixel_word.h"
#include "core/model/vehicle.h"
#include "render/display_color.h"

#include <QImage>

#include <vector>

// The screen colour of a word, from its colour type: its own colour by day;
// at night the lamps and lit windows in their fixed colours, the Light type
// in its own colour and everything else in the darkened grey of its own.
// The transparent words keep their colours.
inline QRgb ReferenceColor(kwy::PixelWord word, kwy::NightMode mode) {
  using namespace kwy;
  const int red = int(word & 0xFF), green = int(word >> 8 & 0xFF), blue = int(word >> 16 & 0xFF);
  const int grey = (red + green + blue) / 8;
  const int type = ColorTypeOf(word);
  const int stage = int(mode); // 1 to 3 at night; a window of group g is lit from stage g + 1
  if (type == ColorTransparent)
    return qRgb(0, 112, 0);
  if (type == ColorHalfTransparent)
    return qRgb(0, 50, 100);
  if (mode == NightMode::Daylight || type == ColorLight)
    return qRgb(red, green, blue);
  if (type == ColorLampWhite)
    return qRgb(252, 252, 168);
  if (type == ColorLampRed)
    return qRgb(252, 48, 20);
  if (type >= ColorWindow0Yellow && type <= ColorWindow2Yellow && stage > type - ColorWindow0Yellow)
    return qRgb(176, 144, 0);
  if (type >= ColorWindow0Neon && type <= ColorWindow2Neon && stage > type - ColorWindow0Neon)
    return qRgb(160, 172, 156);
  return qRgb(grey, grey, grey);
}

// Words of every kind: each type code with a few colours, the transparent
// words and the other words with bit 31.
inline std::vector<kwy::PixelWord> WordsOfEveryKind() {
  std::vector<kwy::PixelWord> words = {kwy::Transparent, kwy::HalfTransparent, 0x80000002u,
                                       0xFFFFFFFFu};
  for (kwy::PixelWord code = 0; code < 256; ++code)
    for (const kwy::PixelWord rgb : {0x000000u, 0xFFFFFFu, 0x336699u, 0x0A0B0Cu})
      words.push_back(code << 24 | rgb);
  return words;
}

// The `size` rows of `buffer` from row `top` on as cells of zoom x zoom
// screen pixels, each in its word's colour, with the grey marker dot at the
// centre of a cell of a word with bit 31 from zoom 2 on.
inline QImage ReferenceCells(kwy::ConstViewPixels buffer, int top, kwy::ViewSize size,
                             kwy::NightMode mode, int zoom) {
  QImage image(size.width * zoom, size.height * zoom, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const kwy::PixelWord word = buffer.At(x / zoom, top + y / zoom);
      const bool dot =
          zoom >= 2 && (word & 0x80000000u) && x % zoom == zoom / 2 && y % zoom == zoom / 2;
      image.setPixel(x, y, dot ? qRgb(128, 128, 128) : ReferenceColor(word, mode));
    }
  return image;
}
