#pragma once

#include "core/platform/file_status.h"

namespace kwy {

// The reason the system gave for the file operation that just failed: errno,
// or GetLastError() on Windows. To be asked right after the failing call.
FileProblem LastFileProblem();

} // namespace kwy
