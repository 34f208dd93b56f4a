/*
 * Implements the bounded reads, which check through Need or on their own before they move the
 * position. A failure is final: the position goes to the end and later reads yield zeros or empty
 * results. Take and TakeUntil return views into the caller's bytes, which must outlive them; Keep
 * is the way to hold bytes longer.
 */
#include "core/io/byte_reader.h"

#include <algorithm>

namespace kwy {

// Comparing with Remaining() avoids a sum that could overflow. The flag is tested as well because
// a count of 0 would still fit after a failure.
bool ByteReader::Need(qsizetype count) {
  if (!failed_ && count >= 0 && count <= Remaining())
    return true;
  Fail();
  return false;
}

ByteReader::KeptBytes ByteReader::Keep(qsizetype pos, qsizetype count) const {
  // Clamping keeps the slice below in range: of 10 bytes, position 8 and count 5 give 2 bytes.
  pos = std::clamp<qsizetype>(pos, 0, data_.size());
  count = std::clamp<qsizetype>(count, 0, data_.size() - pos);
  // An array made over outside memory (fromRawData) owns nothing to share;
  // it shows as one without capacity.
  if (shared_.capacity() >= shared_.size() && !shared_.isEmpty())
    return {shared_, pos};
  return {data_.sliced(pos, count).toByteArray(), 0};
}

void ByteReader::Seek(qsizetype pos) {
  if (failed_)
    return;
  // The end itself is a valid target; only a read from there fails.
  if (pos < 0 || pos > data_.size())
    Fail();
  else
    pos_ = pos;
}

void ByteReader::Skip(qsizetype count) {
  if (Need(count))
    pos_ += count;
}

std::uint8_t ByteReader::U8() {
  if (!Need(1))
    return 0;
  return std::uint8_t(data_[pos_++]);
}

std::uint16_t ByteReader::U16() {
  if (!Need(2))
    return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(data_.data()) + pos_;
  pos_ += 2;
  return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t ByteReader::U32() {
  if (!Need(4))
    return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(data_.data()) + pos_;
  pos_ += 4;
  // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

QByteArrayView ByteReader::Take(qsizetype count) {
  if (!Need(count))
    return {};
  const QByteArrayView part = data_.sliced(pos_, count);
  pos_ += count;
  return part;
}

QByteArrayView ByteReader::TakeUntil(char end) {
  if (failed_)
    return {};
  const qsizetype at = data_.sliced(pos_).indexOf(end);
  if (at < 0) {
    Fail();
    return {};
  }
  const QByteArrayView part = data_.sliced(pos_, at);
  // Steps over the end byte too: "AB" and its end byte advance by 3 and return 2. An empty result
  // can also mean failure, which only Failed() tells apart.
  pos_ += at + 1;
  return part;
}

QString ByteReader::String16(qsizetype keep) {
  QString text;
  for (;;) {
    const std::uint16_t unit = U16();
    // U16 gives 0 on failure as well, so the flag decides below between a finished text and a null
    // string.
    if (unit == 0 || failed_)
      break;
    if (text.size() < keep)
      text.append(QChar(char16_t(unit)));
  }
  return failed_ ? QString() : text;
}

QString ByteReader::String8(qsizetype keep, CodePage page) {
  const QByteArrayView bytes = TakeUntil('\0');
  // The limit counts bytes before decoding, not characters.
  return failed_ ? QString() : DecodeCodePage(bytes.first(qMin(keep, bytes.size())), page);
}

} // namespace kwy
