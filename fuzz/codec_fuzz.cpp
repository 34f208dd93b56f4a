// The run and legacy graphics readers on bytes of any kind, with flags and
// sizes taken from the input. What a reader accepts must survive the writer:
// written and read again it gives the same pixels. Only pixels inside the
// extents are compared, and a successful read sets every one of them.
#include "codec_input.h"
#include "extent_compare.h"
#include "kept_vehicles.h"

#include "core/formats/legacy_codec.h"
#include "core/formats/run_codec.h"

#include <cstdlib>

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  const fuzz::CodecHead head = fuzz::ReadCodecHead(in);
  if (in.failed())
    return 0;

  TVehicle &vehicle = fuzz::KeptVehicle(0);
  fuzz::ApplyCodecHead(vehicle, head);
  const bool read =
      head.encoding == fuzz::CodecEncoding::Legacy
          ? ReadByteGraphics(in, vehicle, head.layer)
          : ReadRunGraphics(in, vehicle, head.layer,
                            head.encoding == fuzz::CodecEncoding::RunExtended ? RunReading::Extended
                                                                              : RunReading::Plain);
  if (!read)
    return 0;

  ByteWriter out;
  WriteRunGraphics(out, vehicle, head.layer);
  TVehicle &again = fuzz::KeptVehicle(1);
  fuzz::ApplyCodecHead(again, head);
  ByteReader back(out.data());
  if (!ReadRunGraphics(back, again, head.layer, RunReading::Plain) || !back.atEnd() ||
      !fuzz::SameExtents(vehicle, again, head.layer))
    std::abort();
  return 0;
}
