// The save journal's reader, as a load finds a journal beside a document.
// Input: u8 (bit 0: the digest is made for the bytes that follow and put
// after them, so that the fuzzer reaches the steps behind it), then the
// journal's bytes. A journal that is read whole must be exactly what the
// writer makes of it; any other leaves no steps.
#include "core/save/journal_file.h"

#include <QCryptographicHash>

#include <cstdlib>

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
  if (data[0] & 1)
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  SaveJournal journal;
  const JournalState state = ReadJournal(bytes, journal);
  if (state != JournalState::Complete) {
    if (!journal.steps.empty())
      std::abort();
    return 0;
  }
  if (JournalBytes(journal) != bytes)
    std::abort();
  return 0;
}
