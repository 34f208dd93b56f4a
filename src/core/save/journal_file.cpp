/*
 * Encodes a save's journal as bytes, decodes and classifies such bytes, and writes or removes the
 * file that holds them. JournalBytes and ReadJournal must agree on field order and widths. The
 * reader compares the closing digest before it parses the steps, so a damaged file yields at most
 * the document's name. Writing and removing count as a save step only when they succeed.
 */
#include "core/save/journal_file.h"

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/platform/save_steps.h"
#include "core/save/temporary_names.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace kwy {

namespace {

constexpr char Signature[] = "KWYJ";
constexpr char EndMarker[] = "JEND";
// Leaves out the terminating null that both character arrays carry.
constexpr int MarkerSize = 4;
constexpr std::uint8_t Version = 1;
constexpr qsizetype DigestSize = 32;
// Longer than any file name a file system takes.
constexpr std::uint16_t MaxNameUnits = 4096;
// The smallest step: two bytes and two empty names.
constexpr std::uint64_t MinStepBytes = 2 + 2 * 2;

QByteArray Digest(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void WriteName(ByteWriter &out, const QString &name) {
  out.U16(std::uint16_t(name.size()));
  for (const QChar c : name)
    out.U16(c.unicode());
}

// A name, or failure on the reader when its count is out of range.
QString ReadName(ByteReader &in) {
  const std::uint16_t units = in.U16();
  // The count is checked against the bytes left before the string is allocated, so a wrong count
  // cannot cause a large allocation.
  if (units > MaxNameUnits || !in.CanHold(units, 2)) {
    in.Fail();
    return {};
  }
  QString name(units, Qt::Uninitialized);
  for (QChar &c : name)
    c = QChar(in.U16());
  return name;
}

bool Known(std::uint8_t action, std::uint8_t target) {
  return (action == std::uint8_t(JournalAction::Rename) ||
          action == std::uint8_t(JournalAction::Copy) ||
          action == std::uint8_t(JournalAction::Delete)) &&
         (target == std::uint8_t(JournalTarget::AtName) ||
          target == std::uint8_t(JournalTarget::ThroughLink));
}

// Reads everything up to the end marker; false where the bytes do not hold
// a journal that a save writes.
bool ReadSteps(ByteReader &in, SaveJournal &journal) {
  const std::uint32_t count = in.U32();
  // Bounds the count before reserve(): with 40 bytes left, 6 steps (36 bytes) may fit, but 7 (42
  // bytes) cannot.
  if (!in.CanHold(count, MinStepBytes))
    return false;
  journal.steps.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t action = in.U8();
    const std::uint8_t target = in.U8();
    // The braces matter: they evaluate their initializers left to right, so the temporary name is
    // read before the final one, as JournalBytes writes them. A parenthesized call would not
    // guarantee that order.
    JournalStep step{JournalAction(action), JournalTarget(target), ReadName(in), ReadName(in)};
    if (in.Failed() || !Known(action, target))
      return false;
    journal.steps.push_back(std::move(step));
  }
  // Requiring the end here refuses extra bytes after the marker.
  return in.Take(MarkerSize) == QByteArrayView(EndMarker, MarkerSize) && in.Ok() && in.AtEnd();
}

} // namespace

QString JournalPath(const QString &documentPath) {
  return BesideDocumentPath(documentPath, QStringLiteral(".journal"));
}

// For the document name a.kwy and no steps this gives 57 bytes: 4 signature, 1 version, 12 name, 4
// count, 4 marker and 32 digest.
QByteArray JournalBytes(const SaveJournal &journal) {
  ByteWriter out;
  out.Bytes(QByteArrayView(Signature, MarkerSize));
  out.U8(Version);
  WriteName(out, journal.document);
  out.U32(std::uint32_t(journal.steps.size()));
  for (const JournalStep &step : journal.steps) {
    out.U8(std::uint8_t(step.action));
    out.U8(std::uint8_t(step.target));
    WriteName(out, step.temporary);
    WriteName(out, step.final);
  }
  out.Bytes(QByteArrayView(EndMarker, MarkerSize));
  out.Bytes(Digest(out.data()));
  return out.Take();
}

JournalState ReadJournal(QByteArrayView bytes, SaveJournal &journal) {
  journal = {};
  const QByteArrayView signature(Signature, MarkerSize);
  // A file cut short in its signature, even an empty one, was a journal
  // being written.
  if (bytes.size() < MarkerSize)
    return signature.startsWith(bytes) ? JournalState::Torn : JournalState::NotAJournal;
  if (!bytes.startsWith(signature))
    return JournalState::NotAJournal;
  ByteReader in(bytes);
  in.Skip(MarkerSize);
  const std::uint8_t version = in.U8();
  // Read before the digest is compared, so that a torn journal can still tell which document it
  // belongs to; FinishInterruptedSave removes one that names another document from no folder.
  const QString document = ReadName(in);
  const bool whole = bytes.size() >= DigestSize &&
                     Digest(bytes.first(bytes.size() - DigestSize)) == bytes.last(DigestSize);
  if (!whole) {
    if (in.Ok())
      journal.document = document;
    return JournalState::Torn;
  }
  journal.document = document;
  // This reader's view stops before the digest, so its end is where the end marker must finish.
  ByteReader steps(bytes.first(bytes.size() - DigestSize));
  steps.Seek(in.Pos());
  // An intact digest with another version or unknown steps is not Torn, because
  // FinishInterruptedSave removes torn journals but leaves these alone.
  if (version != Version || in.Failed() || !ReadSteps(steps, journal)) {
    journal = {};
    return JournalState::NotAJournal;
  }
  return JournalState::Complete;
}

NewFile WriteJournal(const QString &documentPath, const SaveJournal &journal) {
  const QByteArray bytes = JournalBytes(journal);
  if (bytes.size() > MaxJournalFileBytes)
    return {{}, FileProblem::TooLarge};
  const NewFile file = WritePrivateFile(JournalPath(documentPath), bytes);
  if (file.problem != FileProblem::None)
    return file;
  // The path is the one actually written, which may be another name than the designed one.
  FlushFolder(file.path);
  PassSaveStep();
  return file;
}

FileProblem RemoveJournal(const QString &path) {
  const FileProblem problem = RemoveFile(path);
  if (problem == FileProblem::None)
    PassSaveStep();
  return problem;
}

} // namespace kwy
