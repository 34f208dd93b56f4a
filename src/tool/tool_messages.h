#pragma once

#include "core/io/file_status.h"

#include <QString>

namespace kwy::tool {

// How every command reports: one line on stderr per failure or warning.

// Prints "kwytool: <message>" on stderr and returns ExitFailure.
int Fail(const QString &message);
// Prints "kwytool: warning: <message>" on stderr; the command goes on.
void Warn(const QString &message);

// The reason of a file error in the tool's words: "damaged at byte 12".
QString ReasonText(FileStatus status);

// A file name the user gave, as messages name it: as typed, or "standard
// input" for "-".
QString GivenName(const QString &given);

} // namespace kwy::tool
