#pragma once

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/model/vehicle.h"

#include <cstdint>

namespace kwy::fuzz {

// Input of the codec target: a small head that says what is decoded, then the
// graphics bytes.
//
//   u8   bits 0-1 layer (3 counts as the normal layer), bits 2-3 encoding
//   u32  flags word of the layer
//   u16  length, side height, width, front height (the layer's own sizes)
//   ...  graphics
enum class CodecEncoding { RunPlain = 0, RunExtended = 1, Legacy = 2 };

struct CodecHead {
  int layer = LayerNormal;
  CodecEncoding encoding = CodecEncoding::RunPlain;
  std::uint32_t flags = 0;
  std::uint16_t length = 0, sideHeight = 0, width = 0, frontHeight = 0;
};

inline CodecHead ReadCodecHead(ByteReader &in) {
  CodecHead head;
  const std::uint8_t mode = in.U8();
  head.layer = (mode & 3) == 3 ? LayerNormal : mode & 3;
  const int encoding = (mode >> 2) & 3;
  head.encoding = encoding == 3 ? CodecEncoding::RunPlain : CodecEncoding(encoding);
  head.flags = in.U32();
  head.length = in.U16();
  head.sideHeight = in.U16();
  head.width = in.U16();
  head.frontHeight = in.U16();
  return head;
}

inline void WriteCodecHead(ByteWriter &out, const CodecHead &head) {
  out.U8(std::uint8_t(head.layer | (int(head.encoding) << 2)));
  out.U32(head.flags);
  out.U16(head.length);
  out.U16(head.sideHeight);
  out.U16(head.width);
  out.U16(head.frontHeight);
}

// Gives `vehicle` the head's layer, flags and sizes.
inline void ApplyCodecHead(TVehicle &vehicle, const CodecHead &head) {
  vehicle.CreateLayer(head.layer);
  vehicle.Flags[head.layer] = head.flags;
  vehicle.Length = head.length;
  vehicle.SideHeight[head.layer] = head.sideHeight;
  vehicle.Width[head.layer] = head.width;
  vehicle.FrontHeight[head.layer] = head.frontHeight;
}

} // namespace kwy::fuzz
