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

  qsizetype pos() const { return pos_; }
  qsizetype size() const { return data_.size(); }
  qsizetype remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ >= data_.size(); }
  bool failed() const { return failed_; }
  bool ok() const { return !failed_; }
  // Where reading first failed: the start of the read that ran past the end,
  // or where a reader's own check refused the data; -1 while it has not.
  qsizetype failedAt() const { return failedAt_; }
  // Marks the data as unusable, for checks the reader makes itself: at the
  // position, or at `at` where the field that cannot be right started earlier.
  void fail() { failAt(pos_); }
  void failAt(qsizetype at) {
    if (!failed_)
      failedAt_ = at;
    failed_ = true;
    pos_ = data_.size();
  }

  // True when `count` items of `itemBytes` bytes each can still follow, so a
  // count read from the data can be refused before anything is allocated.
  bool canHold(std::uint64_t count, std::uint64_t itemBytes) const {
    return itemBytes == 0 || count <= std::uint64_t(remaining()) / itemBytes;
  }

  void seek(qsizetype pos);
  void skip(qsizetype count);

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::int8_t i8() { return std::int8_t(u8()); }
  std::int16_t i16() { return std::int16_t(u16()); }
  std::int32_t i32() { return std::int32_t(u32()); }

  // The bytes not read yet, for readers that walk them in bulk and then
  // skip what they used (empty once failed).
  QByteArrayView rest() const { return data_.sliced(pos_); }
  // The next `count` bytes (empty and failed when fewer are left).
  QByteArrayView take(qsizetype count);
  // The bytes before the next `end` byte; the end byte is consumed. Fails when
  // the data ends first.
  QByteArrayView takeUntil(char end);

  // Bytes the reader was given, from `pos` on, held for as long as the
  // caller keeps them: the array the reader shares, with the bytes at
  // `offset`, or a copy of just those bytes where it only views them.
  struct KeptBytes {
    QByteArray array;
    qsizetype offset = 0;
  };
  KeptBytes keep(qsizetype pos, qsizetype count) const;

  // A zero-terminated string of 16-bit units; keeps its first `keep` units
  // and reads the rest up to the terminator.
  QString string16(qsizetype keep);
  // A zero-terminated 8-bit string in a code page, kept the same way.
  QString string8(qsizetype keep, CodePage page);

private:
  bool need(qsizetype count);

  QByteArrayView data_;
  QByteArray shared_;
  qsizetype pos_ = 0;
  qsizetype failedAt_ = -1;
  bool failed_ = false;
};

} // namespace kwy
