#include "core/save/journal_file.h"

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/platform/path_compare.h"
#include "core/platform/save_steps.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace kwy {

namespace {

constexpr char Signature[] = "KWYJ";
constexpr char EndMarker[] = "JEND";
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
  out.u16(std::uint16_t(name.size()));
  for (const QChar c : name)
    out.u16(c.unicode());
}

// A name, or failure on the reader when its count is out of range.
QString ReadName(ByteReader &in) {
  const std::uint16_t units = in.u16();
  if (units > MaxNameUnits || !in.canHold(units, 2)) {
    in.fail();
    return {};
  }
  QString name(units, Qt::Uninitialized);
  for (QChar &c : name)
    c = QChar(in.u16());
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
  const std::uint32_t count = in.u32();
  if (!in.canHold(count, MinStepBytes))
    return false;
  journal.steps.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t action = in.u8();
    const std::uint8_t target = in.u8();
    JournalStep step{JournalAction(action), JournalTarget(target), ReadName(in), ReadName(in)};
    if (in.failed() || !Known(action, target))
      return false;
    journal.steps.push_back(std::move(step));
  }
  return in.take(MarkerSize) == QByteArrayView(EndMarker, MarkerSize) && in.ok() && in.atEnd();
}

} // namespace

QString JournalPath(const QString &documentPath) {
  const QString name = QFileInfo(documentPath).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return SiblingPath(documentPath,
                     u'~' + (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".journal"));
}

QByteArray JournalBytes(const SaveJournal &journal) {
  ByteWriter out;
  out.bytes(QByteArrayView(Signature, MarkerSize));
  out.u8(Version);
  WriteName(out, journal.document);
  out.u32(std::uint32_t(journal.steps.size()));
  for (const JournalStep &step : journal.steps) {
    out.u8(std::uint8_t(step.action));
    out.u8(std::uint8_t(step.target));
    WriteName(out, step.temporary);
    WriteName(out, step.final);
  }
  out.bytes(QByteArrayView(EndMarker, MarkerSize));
  out.bytes(Digest(out.data()));
  return out.take();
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
  in.skip(MarkerSize);
  const std::uint8_t version = in.u8();
  const QString document = ReadName(in);
  const bool whole = bytes.size() >= DigestSize &&
                     Digest(bytes.first(bytes.size() - DigestSize)) == bytes.last(DigestSize);
  if (!whole) {
    if (in.ok())
      journal.document = document;
    return JournalState::Torn;
  }
  journal.document = document;
  ByteReader steps(bytes.first(bytes.size() - DigestSize));
  steps.seek(in.pos());
  if (version != Version || in.failed() || !ReadSteps(steps, journal)) {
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
