#pragma once

namespace kwy {

// Readies the process for the worker thread of recovery copies; called at
// the start of main, before anything uses Qt's regular expressions. On
// Windows, with MinGW, Qt's thread-local stack of its regular-expression
// JIT faults when a worker thread ends, so the JIT is turned off there: the
// program's few expressions (folder listings with name filters) need no
// speed. Nothing to do elsewhere.
void PrepareWorkerThreads();

} // namespace kwy
