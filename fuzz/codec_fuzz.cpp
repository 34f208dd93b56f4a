// The run and legacy graphics readers on bytes of any kind, with flags and
// sizes taken from the input. What a reader accepts must survive the writer:
// written and read again it gives the same pixels. Only pixels inside the
// extents are compared, and a successful read sets every one of them. The
// readers that keep the graphics as stored must accept and refuse the same,
// end in the same place, decode to the same pixels and write the same bytes.
// The run decoder reads as the word-by-word reading of the encoding does.
#include "codec_input.h"
#include "extent_compare.h"
#include "kept_vehicles.h"
#include "reference_compare.h"

#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"

#include <cstdlib>

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  const fuzz::CodecHead head = fuzz::ReadCodecHead(in);
  if (in.Failed())
    return 0;

  TVehicle &vehicle = fuzz::KeptVehicle(0);
  fuzz::ApplyCodecHead(vehicle, head);
  const RunReading reading =
      head.encoding == fuzz::CodecEncoding::RunExtended ? RunReading::Extended : RunReading::Plain;
  const bool read = head.encoding == fuzz::CodecEncoding::Legacy
                        ? ReadByteGraphics(in, vehicle, head.layer)
                        : ReadRunGraphics(in, vehicle, head.layer, reading);
  TVehicle stored;
  fuzz::ApplyCodecHead(stored, head);
  ByteReader again(QByteArrayView(data, qsizetype(size)));
  fuzz::ReadCodecHead(again);
  const bool kept = head.encoding == fuzz::CodecEncoding::Legacy
                        ? StoreByteGraphics(again, stored, head.layer)
                        : StoreRunGraphics(again, stored, head.layer, reading);
  if (kept != read || again.Pos() != in.Pos() || again.FailedAt() != in.FailedAt() ||
      stored.LayerBlank(head.layer) == read)
    std::abort();
  if (head.encoding != fuzz::CodecEncoding::Legacy) {
    ByteReader graphics(QByteArrayView(data, qsizetype(size)));
    fuzz::ReadCodecHead(graphics);
    if (!fuzz::DecodesAsTheReference(graphics.Rest(), stored, head.layer, reading))
      std::abort();
  }
  if (!read)
    return 0;

  ByteWriter out;
  WriteRunGraphics(out, vehicle, head.layer);
  ByteWriter fromStored;
  WriteRunGraphics(fromStored, stored, head.layer);
  if (fromStored.data() != out.data() || !fuzz::SameExtents(vehicle, stored, head.layer, false))
    std::abort();
  TVehicle &written = fuzz::KeptVehicle(1);
  fuzz::ApplyCodecHead(written, head);
  ByteReader back(out.data());
  if (!ReadRunGraphics(back, written, head.layer, RunReading::Plain) || !back.AtEnd() ||
      !fuzz::SameExtents(vehicle, written, head.layer))
    std::abort();
  return 0;
}
