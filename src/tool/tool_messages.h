#pragma once

#include "core/platform/file_status.h"

#include <QString>

namespace kwy::tool {

// How every command reports: one line on stderr per failure or warning.

// Prints "kwytool: <message>" on stderr and returns ExitFailure.
int Fail(const QString &message);
// Prints "kwytool: warning: <message>" on stderr; the command goes on.
void Warn(const QString &message);
// Prints the warning and makes the run end with ExitFailure even when the
// command completes: part of an input could not be read (a zoom file whose
// layer is left out), so what the command made or showed is not whole.
void WarnIncomplete(const QString &message);
// Whether WarnIncomplete was called in this run.
bool RunIncomplete();

// The reason of a file error in the tool's words: "damaged at byte 12".
QString ReasonText(FileStatus status);

// A file name the user gave, as messages name it: as typed, or "standard
// input" for "-".
QString GivenName(const QString &given);

} // namespace kwy::tool
