#pragma once

#include "core/clipboard/clipboard_formats.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace kwy {

// Empties the clipboard and puts `block` on it under `format`, and beside it
// `image`, when there is one, in the platform's image format for other
// programs.
void PutClipboardBlock(const char *format, const QByteArray &block, const QImage &image = QImage());
// Whether the clipboard holds data of `format`; asked when a menu opens.
bool ClipboardHolds(const char *format);
// The data under `format`, or nothing. Also accepts the form in which Qt
// hands over a format that another program registered on Windows.
std::optional<QByteArray> TakeClipboardBlock(const char *format);
// The image on the clipboard, or nothing.
std::optional<QImage> TakeClipboardImage();

} // namespace kwy
