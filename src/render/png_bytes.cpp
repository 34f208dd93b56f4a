#include "render/png_bytes.h"

#include <QBuffer>
#include <QImageWriter>

namespace kwy {

QByteArray PngBytes(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  return writer.write(image) ? bytes : QByteArray();
}

} // namespace kwy
