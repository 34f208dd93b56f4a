#pragma once

#include "core/platform/code_page.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace kwy {

// Reads little-endian fields from a block of bytes that came from outside (a
// file, the clipboard). Every read is bounded: reading past the end returns
// zeros, leaves the position at the end and sets a failure flag that stays
// set, so a reader can check once after a group of fields.
class ByteReader {
public:
  explicit ByteReader(QByteArrayView data) : data_(data) {}
  // Reads an array it shares, so that parts of it can outlive the reader
  // (see keep).
  explicit ByteReader(const QByteArray &data) : data_(data), shared_(data) {}
  // A temporary array would be gone before the first read.
  explicit ByteReader(QByteArray &&) = delete;

  qsizetype Pos() const { return pos_; }
  qsizetype size() const { return data_.size(); }
  qsizetype Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  bool Failed() const { return failed_; }
  bool Ok() const { return !failed_; }
  // Where reading first failed: the start of the read that ran past the end,
  // or where a reader's own check refused the data; -1 while it has not.
  qsizetype FailedAt() const { return failedAt_; }
  // Marks the data as unusable, for checks the reader makes itself: at the
  // position, or at `at` where the field that cannot be right started earlier.
  void Fail() { FailAt(pos_); }
  void FailAt(qsizetype at) {
    if (!failed_)
      failedAt_ = at;
    failed_ = true;
    pos_ = data_.size();
  }

  // True when `count` items of `itemBytes` bytes each can still follow, so a
  // count read from the data can be refused before anything is allocated.
  bool CanHold(std::uint64_t count, std::uint64_t itemBytes) const {
    return itemBytes == 0 || count <= std::uint64_t(Remaining()) / itemBytes;
  }

  void Seek(qsizetype pos);
  void Skip(qsizetype count);

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int8_t I8() { return std::int8_t(U8()); }
  std::int16_t I16() { return std::int16_t(U16()); }
  std::int32_t I32() { return std::int32_t(U32()); }

  // The bytes not read yet, for readers that walk them in bulk and then
  // skip what they used (empty once failed).
  QByteArrayView Rest() const { return data_.sliced(pos_); }
  // The next `count` bytes (empty and failed when fewer are left).
  QByteArrayView Take(qsizetype count);
  // The bytes before the next `end` byte; the end byte is consumed. Fails when
  // the data ends first.
  QByteArrayView TakeUntil(char end);

  // Bytes the reader was given, from `pos` on, held for as long as the
  // caller keeps them: the array the reader shares, with the bytes at
  // `offset`, or a copy of just those bytes where it only views them.
  struct KeptBytes {
    QByteArray array;
    qsizetype offset = 0;
  };
  KeptBytes Keep(qsizetype pos, qsizetype count) const;

  // A zero-terminated string of 16-bit units; keeps its first `keep` units
  // and reads the rest up to the terminator.
  QString String16(qsizetype keep);
  // A zero-terminated 8-bit string in a code page, kept the same way.
  QString String8(qsizetype keep, CodePage page);

private:
  bool Need(qsizetype count);

  QByteArrayView data_;
  QByteArray shared_;
  qsizetype pos_ = 0;
  qsizetype failedAt_ = -1;
  bool failed_ = false;
};

} // namespace kwy
