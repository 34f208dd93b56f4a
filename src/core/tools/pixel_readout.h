#pragma once

#include "core/model/pixel_word.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

namespace kwy {

// What the status bar tells of the pixel under the pointer: the view its box
// shows, the cell in the view's extent as the box shows it (x from the left,
// y from the top row shown) and the cell's word. A side view also tells its
// row counted up from the bottom row, as steam points count their rows.
struct PixelReadout {
  int view = 0;
  QPoint cell;
  PixelWord word = 0;
  std::optional<int> rowFromBottom;
};

// "left side: 12, 5 (row 6 from the bottom)   RGB = 255, 255, 255   Normal":
// the view's name and the cell in the language texts `text` gives (a side
// view's row from the bottom with it), the word's stored colour (red first)
// and the name `typeName` gives its colour type; the two transparent words
// have no colour to tell and show their type alone.
QString DescribePixel(const PixelReadout &readout, const std::function<QString(int)> &text,
                      const std::function<QString(int)> &typeName);

} // namespace kwy
