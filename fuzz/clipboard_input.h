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

  QByteArray vehicle() {
    ByteWriter out;
    vehicleInto(out);
    return out.take();
  }
  QByteArray fleet() {
    ByteWriter out;
    const QByteArrayView head = copy(out, FleetRecordFixedBytes);
    for (int i = 0; i < (head.size() == FleetRecordFixedBytes ? std::uint8_t(head.back()) : 0); ++i)
      vehicleInto(out);
    return out.take();
  }

private:
  QByteArrayView copy(ByteWriter &out, qsizetype bytes) {
    const QByteArrayView part = in_.take(qMin(bytes, in_.remaining()));
    out.bytes(part);
    return part;
  }
  void fill(ByteWriter &out, int layer) {
    if (!in_.atEnd())
      out.bytes(QByteArray(ClipboardLayerBytes(layer), char(in_.u8())));
  }
  void vehicleInto(ByteWriter &out) {
    copy(out, VehicleFieldsBytes);
    for (int layer = 0; layer < ZoomLayerCount; ++layer) {
      if (in_.atEnd())
        return;
      const std::uint8_t present = in_.u8();
      out.u8(present);
      if (present) {
        copy(out, ZoomLayerPartFixedBytes);
        fill(out, layer);
      }
    }
    fill(out, LayerNormal);
  }

  ByteReader &in_;
};

// The compact form of a whole, well-formed vehicle record.
inline void CompactVehicleRecord(ByteReader &record, ByteWriter &out) {
  out.bytes(record.take(VehicleFieldsBytes));
  const auto buffers = [&](int layer) {
    out.u8(std::uint8_t(record.take(ClipboardLayerBytes(layer)).front()));
  };
  for (int layer = 0; layer < ZoomLayerCount; ++layer) {
    const std::uint8_t present = record.u8();
    out.u8(present);
    if (present) {
      out.bytes(record.take(ZoomLayerPartFixedBytes));
      buffers(layer);
    }
  }
  buffers(LayerNormal);
}

} // namespace kwy::fuzz
