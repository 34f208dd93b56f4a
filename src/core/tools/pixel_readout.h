#pragma once

#include "core/model/pixel_word.h"

#include <QPoint>
#include <QString>

#include <functional>

namespace kwy {

// What the status bar tells of the pixel under the pointer: the view its box
// shows, the cell in the view's extent as the box shows it (x from the left,
// y from the top row shown) and the cell's word.
struct PixelReadout {
  int view = 0;
  QPoint cell;
  PixelWord word = 0;
};

// "left side: 12, 5   RGB = 255, 255, 255   Normal": the view's name and the
// cell in the language texts `text` gives, the word's stored colour (red
// first) and the name `typeName` gives its colour type; the two transparent
// words have no colour to tell and show their type alone.
QString DescribePixel(const PixelReadout &readout, const std::function<QString(int)> &text,
                      const std::function<QString(int)> &typeName);

} // namespace kwy
