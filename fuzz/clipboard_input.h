#pragma once

#include "core/clipboard/clipboard_records.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

namespace kwy::fuzz {

// Inputs of the clipboard target are clipboard records with every layer's
// buffers left out: a buffer stands as one byte, and expanding the input
// fills the buffer's place with that byte. A record takes megabytes, nearly
// all buffers copied as they lie; this way the fuzzer spends its mutations on
// the fields a reader decides by. An input that ends early expands to a
// record that ends early.
//
//   vehicle:  the 845 bytes up to the first present byte, then per zoom
//             layer its present byte and, when not 0, its 172 bytes of
//             fields and one byte for its buffers; one byte for the normal
//             layer's buffers.
//   fleet:    the 67 bytes of name and count, then that many vehicles.

inline constexpr qsizetype VehicleFieldsBytes = VehicleRecordFixedBytes - ZoomLayerCount;

inline qsizetype ClipboardLayerBytes(int layer) { return qsizetype(LayerWords(layer)) * 4; }

class ClipboardExpander {
public:
  explicit ClipboardExpander(ByteReader &compact) : in_(compact) {}

  QByteArray Vehicle() {
    ByteWriter out;
    VehicleInto(out);
    return out.Take();
  }
  QByteArray Fleet() {
    ByteWriter out;
    const QByteArrayView head = Copy(out, FleetRecordFixedBytes);
    for (int i = 0; i < (head.size() == FleetRecordFixedBytes ? std::uint8_t(head.back()) : 0); ++i)
      VehicleInto(out);
    return out.Take();
  }

private:
  QByteArrayView Copy(ByteWriter &out, qsizetype bytes) {
    const QByteArrayView part = in_.Take(qMin(bytes, in_.Remaining()));
    out.Bytes(part);
    return part;
  }
  void Fill(ByteWriter &out, int layer) {
    if (!in_.AtEnd())
      out.Bytes(QByteArray(ClipboardLayerBytes(layer), char(in_.U8())));
  }
  void VehicleInto(ByteWriter &out) {
    Copy(out, VehicleFieldsBytes);
    for (int layer = 0; layer < ZoomLayerCount; ++layer) {
      if (in_.AtEnd())
        return;
      const std::uint8_t present = in_.U8();
      out.U8(present);
      if (present) {
        Copy(out, ZoomLayerPartFixedBytes);
        Fill(out, layer);
      }
    }
    Fill(out, LayerNormal);
  }

  ByteReader &in_;
};

// The compact form of a whole, well-formed vehicle record.
inline void CompactVehicleRecord(ByteReader &record, ByteWriter &out) {
  out.Bytes(record.Take(VehicleFieldsBytes));
  const auto buffers = [&](int layer) {
    out.U8(std::uint8_t(record.Take(ClipboardLayerBytes(layer)).front()));
  };
  for (int layer = 0; layer < ZoomLayerCount; ++layer) {
    const std::uint8_t present = record.U8();
    out.U8(present);
    if (present) {
      out.Bytes(record.Take(ZoomLayerPartFixedBytes));
      buffers(layer);
    }
  }
  buffers(LayerNormal);
}

} // namespace kwy::fuzz
