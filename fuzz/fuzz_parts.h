#pragma once

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

#include <QByteArrayView>

#include <initializer_list>
#include <vector>

namespace kwy::fuzz {

// Inputs that stand for several files at once: every part but the last is
// preceded by its u32 length, cut to what is left, so any mutation still
// splits into `count` parts.
inline std::vector<QByteArrayView> SplitParts(QByteArrayView data, int count) {
  std::vector<QByteArrayView> parts;
  ByteReader in(data);
  for (int i = 0; i + 1 < count; ++i) {
    const std::uint32_t length = in.U32();
    parts.push_back(in.Take(qMin(qsizetype(length), in.Remaining())));
  }
  parts.push_back(in.Take(in.Remaining()));
  return parts;
}

inline QByteArray JoinParts(std::initializer_list<QByteArrayView> parts) {
  ByteWriter out;
  qsizetype left = qsizetype(parts.size());
  for (const QByteArrayView part : parts) {
    if (--left > 0)
      out.U32(std::uint32_t(part.size()));
    out.Bytes(part);
  }
  return out.Take();
}

} // namespace kwy::fuzz
