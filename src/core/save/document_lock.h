#pragma once

#include "core/platform/file_status.h"

#include <QLockFile>
#include <QString>

#include <chrono>

namespace kwy {

// A save holds a lock on its document for its whole length, and so do an
// open and the completion of a save cut short: two programs (two kwytool
// runs, the editor and kwytool) that save one document at once would
// otherwise leave one's document file with the other's zoom files, and an
// open could read a save half done. The lock is a file beside the document,
// LockPath, that names the process holding it; one left by a process that
// has ended on this host is taken over.
//
// Documents whose names differ only after the last dot share the lock, as
// they share the names of their temporary files and journals.

// D:/data/set1.kwy -> D:/data/~set1.lock.
QString LockPath(const QString &documentPath);

// How long a second writer waits for the first before it gives up.
inline constexpr std::chrono::milliseconds DocumentLockWait{5000};

class DocumentLock {
public:
  explicit DocumentLock(const QString &documentPath);
  DocumentLock(const DocumentLock &) = delete;
  DocumentLock &operator=(const DocumentLock &) = delete;

  // Takes the lock, waiting for another holder up to the wait. None once it
  // is held, and also where no lock file can be made beside the document (a
  // folder this user may not write to: an open needs no lock there, and a
  // save fails at its own first file with the system's reason). Locked, with
  // the holder's process id, while another program holds it. What no
  // program can hold makes no lock either, so that nothing planted under
  // the name stops a save: anything but a regular file there (a pipe would
  // make the lock's reader wait for ever), and a file that names no process
  // and is older than a lock takes to write, which, when it is this user's
  // (a lock cut short while it was written), is removed and the lock taken.
  FileStatus Take();

private:
  // Locked, with the holder's process id where the lock file names one.
  FileStatus Held() const;

  QString documentPath_;
  QLockFile lock_;
};

// Shortens the wait, so that a test of a held lock ends soon; 0 restores
// DocumentLockWait. Nothing else sets it.
void SetDocumentLockWaitForTests(std::chrono::milliseconds wait);

} // namespace kwy
