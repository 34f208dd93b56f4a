#pragma once

#include "core/model/vehicle.h"
#include "render/display_color.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace kwy {

// Drawing of vehicle pixels as cells of zoom x zoom screen pixels into a
// 32-bit image (QImage::Format_RGB32 or one of the ARGB32 formats). Cell
// (x, y) covers the screen pixels from (x·zoom, y·zoom) to ((x+1)·zoom - 1,
// (y+1)·zoom - 1). Everything is clipped to the image: what falls outside is
// simply not drawn.
//
// Each function also comes with an `origin`: the image then holds only a part
// of the picture, the screen pixels from `origin` on, and gets exactly what
// the whole picture has there. An editor paints what it shows that way, a
// part at a time, without an image of a whole box.

// One vehicle pixel: the cell in the word's display colour and, at zoom 2 and
// above, the grey marker dot of a word with bit 31 set at the cell's centre
// (x·zoom + zoom/2, y·zoom + zoom/2).
void DrawCell(QImage &image, PixelWord word, int x, int y, NightMode mode, int zoom);
void DrawCell(QImage &image, QPoint origin, PixelWord word, int x, int y, NightMode mode, int zoom);

// DrawCell for every cell of `cells`, row by row in one fill each.
void DrawCells(QImage &image, PixelWord word, const QRect &cells, NightMode mode, int zoom);
void DrawCells(QImage &image, QPoint origin, PixelWord word, const QRect &cells, NightMode mode,
               int zoom);

// A dotted frame on the outermost screen pixels of the cells from (x1, y1) to
// (x2, y2), corners in any order: every second pixel of its top and bottom
// rows and of its left and right columns, counted from the top-left corner.
// The pixels between the dots keep their colours.
void DrawDottedFrame(QImage &image, int x1, int y1, int x2, int y2, QRgb color, int zoom);
void DrawDottedFrame(QImage &image, QPoint origin, int x1, int y1, int x2, int y2, QRgb color,
                     int zoom);

// The same frame with every pixel drawn: the dots in `dots` and the pixels
// between them in `between`, so that a frame of a light and a dark colour
// shows over cells of any colour. With an `origin`, the image holds only the
// screen pixels from `origin` on and gets what the whole picture has there.
void DrawTwoToneFrame(QImage &image, int x1, int y1, int x2, int y2, QRgb dots, QRgb between,
                      int zoom);
void DrawTwoToneFrame(QImage &image, QPoint origin, int x1, int y1, int x2, int y2, QRgb dots,
                      QRgb between, int zoom);

// The lines of a grid between the cells, from zoom 4 on: the first screen row
// and column of every cell, in the colour under them taken part of the way
// towards black (or, under a dark colour, towards white). The other pixels of
// a cell and its marker dot keep their colours. Below zoom 4 the cells are
// too small to give up a line and nothing is drawn.
inline constexpr int PixelGridMinZoom = 4;
void DrawPixelGrid(QImage &image, int zoom);
void DrawPixelGrid(QImage &image, QPoint origin, int zoom);

// Cell (c, r - top) for every word (c, r) of the `size` rows of `buffer` from
// row `top` on (the extent shown; clipped to the buffer). A row of cells is
// converted to colours in one pass straight into the image's scanline, and
// the further zoom - 1 screen rows of a cell row are copies of it.
void DrawBufferCells(QImage &image, ConstViewPixels buffer, int top, ViewSize size, NightMode mode,
                     int zoom);
void DrawBufferCells(QImage &image, QPoint origin, ConstViewPixels buffer, int top, ViewSize size,
                     NightMode mode, int zoom);

} // namespace kwy
