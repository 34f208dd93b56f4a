#pragma once

#include "core/platform/code_page.h"

#include <QByteArray>
#include <QStringView>
#include <QtEndian>

#include <cstdint>

namespace kwy {

// Builds a little-endian byte image in memory; writers fill it in one pass
// and patch earlier fields (table offsets, counts) in place.
class ByteWriter {
public:
  const QByteArray &data() const { return data_; }
  QByteArray Take() { return std::move(data_); }
  qsizetype Pos() const { return data_.size(); }
  void Reserve(qsizetype bytes) { data_.reserve(bytes); }

  void U8(std::uint8_t v) { data_.append(char(v)); }
  void U16(std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    data_.append(b, 2);
  }
  void U32(std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    data_.append(b, 4);
  }
  void I16(std::int16_t v) { U16(std::uint16_t(v)); }
  // `count` 32-bit words in one append.
  void U32s(const std::uint32_t *words, qsizetype count) {
    if (count <= 0)
      return;
    const qsizetype at = data_.size();
    data_.resize(at + 4 * count);
    qToLittleEndian<std::uint32_t>(words, count, data_.data() + at);
  }
  void Bytes(QByteArrayView b) { data_.append(b.data(), b.size()); }

  void PatchU16(qsizetype at, std::uint16_t v) {
    data_[at] = char(v);
    data_[at + 1] = char(v >> 8);
  }
  void PatchU32(qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      data_[at + i] = char(v >> (8 * i));
  }

  // `text` as 16-bit units followed by a zero unit. A zero unit inside the
  // text would end it early for every reader, so the text ends there.
  void String16(QStringView text) {
    for (const QChar c : UpToZero(text))
      U16(c.unicode());
    U16(0);
  }
  // `text` as 8-bit characters of a code page followed by a zero byte.
  void String8(QStringView text, CodePage page) {
    Bytes(EncodeCodePage(UpToZero(text), page));
    U8(0);
  }

private:
  static QStringView UpToZero(QStringView text) {
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.first(end);
  }

  QByteArray data_;
};

} // namespace kwy
