#pragma once

#include <QByteArray>
#include <QImage>

namespace kwy {

// The bytes of `image` as a PNG file, at Qt's default compression and 96
// dots per inch, whatever the screen: an image with an alpha channel as
// RGBA. Empty when the image cannot be written.
QByteArray PngBytes(const QImage &image);

} // namespace kwy
