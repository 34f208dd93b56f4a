// The conversion of an older graphics file and its companion into a new
// document. Input: a mode byte (bit 0: the companion could not be read), then
// the two files as parts (fuzz_parts.h).
#include "fuzz_parts.h"
#include "model_checks.h"

#include "core/import/single_vehicle_import.h"

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1)
    return 0;
  const bool companionUnreadable = data[0] & 1;
  const auto parts = fuzz::SplitParts(QByteArrayView(data + 1, qsizetype(size - 1)), 2);
  const SingleVehicleImport result = ConvertSingleVehicleFiles(
      parts[0], companionUnreadable ? std::nullopt : std::optional<QByteArrayView>(parts[1]));
  if (result.document)
    fuzz::CheckDocument(*result.document);
  return 0;
}
