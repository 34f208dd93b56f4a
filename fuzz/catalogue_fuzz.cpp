// The game's vehicle catalogue: the sets of a category and the vehicles of a
// set. Input: u8 category item, u16 set number, then the catalogue.
#include "model_checks.h"

#include "core/import/catalogue.h"

using namespace kwy;

namespace {

// Texts of the numbers the seed catalogues name.
const GameTexts &Texts() {
  static const GameTexts texts = GameTexts::FromLines({"1", "DE Tatra T4#t1925", "2",
                                                       "Set two with a long name beyond its column",
                                                       "3", "Lok", "4", "Baujahr 1925"});
  return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  const int item = in.U8() % CategoryItemCount;
  const std::uint16_t set = in.U16();
  if (in.Failed())
    return 0;
  const QByteArrayView catalogue = QByteArrayView(data, qsizetype(size)).sliced(in.Pos());

  if (const auto sets = ReadSets(catalogue, Texts(), item))
    for (const GameSet &s : *sets)
      if (s.Number < FirstSetNumber || s.Name.size() > MaxSetNameLength)
        std::abort();
  if (const auto vehicles = ReadSetVehicles(catalogue, Texts(), set))
    for (const auto &v : vehicles->vehicles)
      fuzz::CheckVehicle(*v);
  return 0;
}
