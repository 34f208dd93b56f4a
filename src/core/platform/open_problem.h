#pragma once

#include "core/platform/file_status.h"

#include <QString>

namespace kwy {

// Why opening a file failed, asked of the system after the fact: what stands
// at the path and whether this process may use it. SystemError when nothing
// there explains it (a device error, a full or read-only disk).
FileProblem ReadOpenProblem(const QString &path);

} // namespace kwy
