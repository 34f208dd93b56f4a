/*
 * Puts blocks of data on the system clipboard under a named format and reads them back. Lookups go
 * through HeldName, which settles the name a format is held under, so testing and taking agree.
 */
#include "ui/common/clipboard_blocks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kwy {

namespace {

// For the format "X" this gives application/x-qt-windows-mime;value="X".
QString WrappedName(const char *format) {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(format));
}

// The name under which `data` holds `format`, or "" when it does not.
QString HeldName(const QMimeData *data, const char *format) {
  if (!data)
    return {};
  const QString plain = QLatin1String(format);
  if (data->hasFormat(plain))
    return plain;
  const QString wrapped = WrappedName(format);
  if (data->hasFormat(wrapped))
    return wrapped;
  return {};
}

} // namespace

void PutClipboardBlock(const char *format, const QByteArray &block, const QImage &image) {
  auto *data = new QMimeData;
  data->setData(QLatin1String(format), block);
  if (!image.isNull())
    data->setImageData(image);
  // The clipboard takes ownership of `data`, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

bool ClipboardHolds(const char *format) {
  return !HeldName(QGuiApplication::clipboard()->mimeData(), format).isEmpty();
}

std::optional<QByteArray> TakeClipboardBlock(const char *format) {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  const QString name = HeldName(data, format);
  if (name.isEmpty())
    return std::nullopt;
  // A block that is held but empty comes back as an empty array, not as nullopt.
  return data->data(name);
}

std::optional<QImage> TakeClipboardImage() {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasImage())
    return std::nullopt;
  QImage image = qvariant_cast<QImage>(data->imageData());
  // An image can be announced and still fail to convert to a QImage.
  if (image.isNull())
    return std::nullopt;
  return image;
}

} // namespace kwy
