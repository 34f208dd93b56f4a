/*
 * Checks the bytes left before the position moves. A read that does not fit goes through fail(),
 * which puts the position at the end, so later reads yield zeros or empty views and the first
 * failure's offset is kept.
 */
#include "core/io/byte_reader.h"

#include <algorithm>

namespace kwy {

// A negative count fails as well, so a bad size cannot move the position back.
bool ByteReader::need(qsizetype count) {
  if (!failed_ && count >= 0 && count <= remaining())
    return true;
  fail();
  return false;
}

ByteReader::KeptBytes ByteReader::keep(qsizetype pos, qsizetype count) const {
  pos = std::clamp<qsizetype>(pos, 0, data_.size());
  // With 100 bytes of data, 20 bytes asked for at 90 are cut to 10.
  count = std::clamp<qsizetype>(count, 0, data_.size() - pos);
  // An array made over outside memory (fromRawData) owns nothing to share;
  // it shows as one without capacity.
  if (shared_.capacity() >= shared_.size() && !shared_.isEmpty())
    return {shared_, pos};
  return {data_.sliced(pos, count).toByteArray(), 0};
}

void ByteReader::seek(qsizetype pos) {
  if (failed_)
    return;
  // Seeking to the end itself is allowed.
  if (pos < 0 || pos > data_.size())
    fail();
  else
    pos_ = pos;
}

void ByteReader::skip(qsizetype count) {
  if (need(count))
    pos_ += count;
}

std::uint8_t ByteReader::u8() {
  if (!need(1))
    return 0;
  return std::uint8_t(data_[pos_++]);
}

std::uint16_t ByteReader::u16() {
  if (!need(2))
    return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(data_.data()) + pos_;
  pos_ += 2;
  return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t ByteReader::u32() {
  if (!need(4))
    return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(data_.data()) + pos_;
  pos_ += 4;
  // Widened before shifting, since a top byte of 0x80 or more would overflow a signed int.
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

QByteArrayView ByteReader::take(qsizetype count) {
  if (!need(count))
    return {};
  const QByteArrayView part = data_.sliced(pos_, count);
  pos_ += count;
  return part;
}

QByteArrayView ByteReader::takeUntil(char end) {
  if (failed_)
    return {};
  const qsizetype at = data_.sliced(pos_).indexOf(end);
  if (at < 0) {
    fail();
    return {};
  }
  const QByteArrayView part = data_.sliced(pos_, at);
  pos_ += at + 1;
  return part;
}

QString ByteReader::string16(qsizetype keep) {
  QString text;
  for (;;) {
    // A failed u16 gives 0, so a missing terminator ends the loop too, and the result is then a
    // null string.
    const std::uint16_t unit = u16();
    if (unit == 0 || failed_)
      break;
    if (text.size() < keep)
      text.append(QChar(char16_t(unit)));
  }
  return failed_ ? QString() : text;
}

QString ByteReader::string8(qsizetype keep, CodePage page) {
  const QByteArrayView bytes = takeUntil('\0');
  return failed_ ? QString() : DecodeCodePage(bytes.first(qMin(keep, bytes.size())), page);
}

} // namespace kwy
