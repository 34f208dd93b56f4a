#include "render/png_bytes.h"

#include <QBuffer>
#include <QImageWriter>

namespace kwy {

namespace {

// 96 dots per inch. An image made in a program with windows takes the
// resolution of its screen, one made in kwytool a default: written as one,
// the same picture has the same bytes wherever it was made.
constexpr int DotsPerMeter = 3780;

} // namespace

QByteArray PngBytes(const QImage &image) {
  QImage written = image;
  written.setDotsPerMeterX(DotsPerMeter);
  written.setDotsPerMeterY(DotsPerMeter);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  return writer.write(written) ? bytes : QByteArray();
}

} // namespace kwy
