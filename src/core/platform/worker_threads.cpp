/*
 * Turns off the JIT of Qt's regular expressions on Windows; elsewhere does nothing.
 */
#include "core/platform/worker_threads.h"

#include <QByteArray>
#include <QtGlobal>

namespace kwy {

#ifdef Q_OS_WIN

void PrepareWorkerThreads() { qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0")); }

#else

void PrepareWorkerThreads() {}

#endif

} // namespace kwy
