#pragma once

#include "core/clipboard/image_block.h"
#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

#include <QImage>

#include <optional>

namespace kwy {

// The pixels of a rectangle of a view buffer as other programs see them: each
// word in its daylight screen colour (the transparent words in their fixed
// green and blue).
QImage DaylightImage(ConstViewPixels buffer, const PixelRect &rect);

// A picture from another program as pixel words: every pixel a word of the
// normal type with its colour, so none becomes transparent.
ImageBlock ImageBlockFromImage(const QImage &image);

// Puts the rectangle on the clipboard: the "KWY_Image" block, which keeps the
// words with their colour types, and its daylight image beside it.
void CopyImageToClipboard(ConstViewPixels buffer, const PixelRect &rect);

// The picture the clipboard offers: a sound "KWY_Image" block before an
// image, or nothing when it offers neither. A block shorter than its header
// claims is not used.
std::optional<ImageBlock> ImageFromClipboard();

} // namespace kwy
