#pragma once

#include "core/files/zoom_file.h"
#include "core/platform/file_status.h"

#include <QString>

#include <functional>

namespace kwy {

// The language text that gives `problem` as a reason (texts::message::DamagedAt
// is a format with the byte offset); 0 for None.
int FileProblemText(FileProblem problem);

// The message of a file error box: text 555 with `path`, then, on a line of
// its own, the reason when `status` has one. `text` looks up a language text.
QString FileErrorText(const std::function<QString(int)> &text, const QString &path,
                      FileStatus status);

// The message of the error box for a zoom file a load could not read: text
// 555 with its path and, for the layer of a vehicle of another length, that
// reason with both lengths on a line of its own.
QString UnreadZoomFileText(const std::function<QString(int)> &text, const UnreadZoomFile &file);

} // namespace kwy
