#pragma once

#include "core/io/file_status.h"

#include <QString>

namespace kwy {

// Why opening a file failed, asked of the system after the fact: what stands
// at the path and whether this process may use it. SystemError when nothing
// there explains it (a device error, a full or read-only disk).

// For reading `path`.
FileProblem ReadOpenProblem(const QString &path);
// For creating or replacing the file `path`: its folder must exist and be
// writable, and no folder may stand at the path.
FileProblem WriteOpenProblem(const QString &path);

} // namespace kwy
