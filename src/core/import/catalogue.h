#pragma once

#include "core/import/game_texts.h"
#include "core/io/byte_reader.h"
#include "core/model/vehicle.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kwy {

// The game's vehicle catalogue (kolp.fzg), little-endian:
//
//   header      any bytes up to and including the first 0x1A
//   signature   0x46 0x5A 0xC7 0x38
//   version     uint8 (85 and above: two extra int16 in every vehicle record)
//   index       entries of uint16 number and int32 distance; number 0 ends it
//   records     each starts `distance` bytes after its entry's distance field
//
// An entry of number 5000 and above whose record repeats the number is a set:
// uint16 number, uint16 vehicle count, uint32 category bits, int32 text number
// of its name, then the vehicle records:
//
//   uint8 number in the set, int16 length, side height, width, front height,
//   uint32 flags, [2 x int16 from version 85], uint8 steam count, that many
//   (int16 x, y, length), 5 x int32 text numbers of the information strings,
//   then the normal layer's graphics: run encoding with FlagRunCoded, else the
//   legacy byte encoding.

inline constexpr std::array<std::uint8_t, 4> CatalogueSignature = {0x46, 0x5A, 0xC7, 0x38};
inline constexpr std::uint16_t FirstSetNumber = 5000;
inline constexpr int CatalogueExtraWordsVersion = 85;
// Items of the category box; item 0 stands for no category.
inline constexpr int CategoryItemCount = 17;
// Set names are padded at "#t" to this column and cut after MaxSetNameLength.
inline constexpr int SetNameColumn = 32;
inline constexpr int MaxSetNameLength = 33;

// The category bit of a category box item; 0 for item 0 and unknown items.
std::uint32_t CategoryBit(int item);

struct GameSet {
  std::uint16_t Number = 0;
  QString Name;
};

// Skips the header and checks the signature, leaving `in` at the version
// byte; false (and `in` failed) when the data is not a catalogue.
bool OpenCatalogue(ByteReader &in);

// The name a set shows in category item `item`: in item 1 a leading "DE " or
// "-- " loses its first two characters to blanks; the first "#t" becomes as
// many blanks as make the name SetNameColumn long, at least one; then the name
// is cut to MaxSetNameLength.
QString SetName(const QString &gameText, int item);

// Sorts by name with leading and trailing blanks ignored, ignoring case, in
// the order of the user's locale.
void SortSets(std::vector<GameSet> &sets);

// Told the number of every set entry as the index walk passes it, so that a
// window can show progress through a long catalogue.
using CatalogueProgress = std::function<void(int setNumber)>;

// The sets of category item `item` in the order of the list; nothing when the
// data is not a catalogue. Item 0 reads nothing and gives an empty list.
std::optional<std::vector<GameSet>> ReadSets(QByteArrayView catalogue, const GameTexts &texts,
                                             int item, const CatalogueProgress &progress = {});

struct SetVehicles {
  bool found = false; // a set record of the wanted number exists
  std::vector<std::unique_ptr<TVehicle>> vehicles;
};

// The vehicles of every set record of number `set`, in file order, with their
// normal layer; nothing when the data is not a catalogue. A vehicle whose
// sizes would put an extent outside its buffer is read past and left out; a
// record that ends early keeps the vehicles read before. Of more than three
// steam points the first three are kept.
std::optional<SetVehicles> ReadSetVehicles(QByteArrayView catalogue, const GameTexts &texts,
                                           std::uint16_t set);

} // namespace kwy
