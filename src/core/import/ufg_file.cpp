#include "core/import/ufg_file.h"

#include "core/codec/legacy_codec.h"
#include "core/import/fleet_index.h"
#include "core/io/byte_reader.h"
#include "core/platform/code_page.h"
#include "core/platform/memory.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace kwy {

namespace {

constexpr char HeaderEnd = 0x1A;
constexpr int HeaderGapBytes = 5;

constexpr int CellPixels = 8;
constexpr int CellRows = 4;
constexpr std::uint8_t TileNumberBits = 0x3F;
constexpr std::uint8_t SteamStartMark = 0x80;
constexpr std::uint8_t SteamExtendMark = 0x40;

constexpr int TileColumns = 8;
constexpr int LargeTileRows = 14;
constexpr int SmallTileRows = 4;
constexpr std::uint16_t LargeCountInverted = 0x8000;

// The steam point a start mark places: above the middle of its cell.
constexpr int SteamOffsetX = 4;
constexpr int SteamY = 9;
constexpr int SteamStartLength = 4;

// Fleets and vehicles are named this until the companion file names them.
const QString Unnamed = QStringLiteral("???");
// Steam values of a vehicle without a steam point.
constexpr std::int16_t UnusedSteam = 1;

// Normal-layer sizes of every imported vehicle.
constexpr std::uint16_t ImportSideHeight = LargeTileRows;
constexpr std::uint16_t ImportWidth = TileColumns;
constexpr std::uint16_t ImportFrontHeight = 2;

// The tiles of one fleet record, as far as the file holds them: views into
// the file's bytes, nothing copied.
class TileSet {
public:
  TileSet(QByteArrayView bytes, int rows) : bytes_(bytes), tileBytes_(rows * TileColumns) {}

  int Rows() const { return tileBytes_ / TileColumns; }
  // The codes of tile `number`, row by row; empty when the record lacks it.
  QByteArrayView Tile(int number) const {
    if (qsizetype(number + 1) * tileBytes_ > bytes_.size())
      return {};
    return bytes_.sliced(qsizetype(number) * tileBytes_, tileBytes_);
  }

private:
  QByteArrayView bytes_;
  int tileBytes_;
};

// One vehicle cell record with its four rows cut to MaxUfgCells cells.
struct CellRecord {
  int cells = 0;
  std::array<QByteArrayView, CellRows> rows;
};

int TileNumber(QByteArrayView row, int position) {
  return std::uint8_t(row[position]) & TileNumberBits;
}

void PaintTile(const ViewPixels &view, const TileSet &tiles, int number, int left, int top) {
  const QByteArrayView codes = tiles.Tile(number);
  if (codes.isEmpty())
    return;
  for (int r = 0; r < tiles.Rows(); ++r)
    for (int i = 0; i < TileColumns; ++i)
      view.At(left + i, top + r) = LegacyColor(std::uint8_t(codes[r * TileColumns + i]));
}

// The right side and roof S read their rows backwards, the left side and
// roof N forwards: each side view shows the vehicle from its own side.
void BuildViews(TVehicle &vehicle, const CellRecord &record, const TileSet &large,
                const TileSet &small) {
  const ViewPixels right = vehicle.ViewBuffer(0, LayerNormal);
  const ViewPixels left = vehicle.ViewBuffer(1, LayerNormal);
  const ViewPixels roofS = vehicle.ViewBuffer(2, LayerNormal);
  const ViewPixels roofN = vehicle.ViewBuffer(4, LayerNormal);
  const int sideTop = right.height - ImportSideHeight; // side extents use the bottom rows
  for (int c = 0; c < record.cells; ++c) {
    const int back = record.cells - 1 - c;
    PaintTile(right, large, TileNumber(record.rows[0], back), CellPixels * c, sideTop);
    PaintTile(left, large, TileNumber(record.rows[2], c), CellPixels * c, sideTop);
    PaintTile(roofS, small, TileNumber(record.rows[1], back), 0, SmallTileRows * c);
    PaintTile(roofN, small, TileNumber(record.rows[3], c), 0, SmallTileRows * c);
  }
}

// The first start mark of row 0 places one steam point over its cell; every
// extend mark after it lengthens the point by a cell.
void PlaceSteamPoint(TVehicle &vehicle, QByteArrayView row0) {
  for (qsizetype p = 0; p < row0.size(); ++p) {
    const std::uint8_t cell = std::uint8_t(row0[p]);
    if (vehicle.SteamCount == 0) {
      if (cell & SteamStartMark) {
        vehicle.SteamCount = 1;
        vehicle.Steam[0] = std::int16_t(CellPixels * p + SteamOffsetX);
        vehicle.Steam[1] = SteamY;
        vehicle.Steam[2] = SteamStartLength;
      }
    } else if (cell & SteamExtendMark) {
      vehicle.Steam[2] = std::int16_t(vehicle.Steam[2] + CellPixels);
    }
  }
}

std::unique_ptr<TVehicle> MakeVehicle(const CellRecord &record, const TileSet &large,
                                      const TileSet &small) {
  auto vehicle = std::make_unique<TVehicle>();
  vehicle->Length = std::uint16_t(CellPixels * record.cells);
  vehicle->SideHeight[LayerNormal] = ImportSideHeight;
  vehicle->Width[LayerNormal] = ImportWidth;
  vehicle->FrontHeight[LayerNormal] = ImportFrontHeight;
  vehicle->Steam.fill(UnusedSteam);
  vehicle->Info[0] = Unnamed;
  PlaceSteamPoint(*vehicle, record.rows[0]);
  BuildViews(*vehicle, record, large, small);
  return vehicle;
}

// Up to `count` bytes: a block cut short by the end of the file yields what
// is there and leaves `in` failed.
QByteArrayView TakeAvailable(ByteReader &in, qsizetype count) {
  if (count <= in.Remaining())
    return in.Take(count);
  const QByteArrayView rest = in.Take(in.Remaining());
  in.Fail();
  return rest;
}

// Reads one fleet record and appends its fleet. Returns false when the file
// ended inside the record or refused its vehicle count.
bool ReadFleet(ByteReader &in, TDocument &doc) {
  in.Skip(2);
  const int largeCount = in.U16() ^ LargeCountInverted;
  const int smallCount = in.U16();
  const int vehicleCount = in.U16();
  in.Skip(2);
  in.TakeUntil('\0');
  // A cell record takes at least its length byte, and each vehicle a
  // normal layer in memory.
  if (in.Failed() || !in.CanHold(std::uint64_t(vehicleCount), 1) ||
      !MemoryAvailable(std::uint64_t(vehicleCount) * LayerMemoryBytes(LayerNormal))) {
    in.Fail();
    return false;
  }

  std::vector<CellRecord> records;
  records.reserve(std::size_t(vehicleCount));
  for (int k = 0; k < vehicleCount; ++k) {
    const int cells = in.U8();
    const QByteArrayView rows = in.Take(qsizetype(CellRows) * cells);
    if (in.Failed())
      break;
    CellRecord record;
    record.cells = std::min(cells, MaxUfgCells);
    for (int row = 0; row < CellRows; ++row)
      record.rows[row] = rows.sliced(qsizetype(row) * cells, record.cells);
    records.push_back(record);
  }
  const TileSet large(TakeAvailable(in, qsizetype(largeCount) * LargeTileRows * TileColumns),
                      LargeTileRows);
  const TileSet small(TakeAvailable(in, qsizetype(smallCount) * SmallTileRows * TileColumns),
                      SmallTileRows);

  auto fleet = std::make_unique<TFleet>();
  fleet->Name = Unnamed;
  for (const CellRecord &record : records)
    fleet->Vehicles.push_back(MakeVehicle(record, large, small));
  doc.Fleets.push_back(std::move(fleet));
  return in.Ok();
}

} // namespace

UfgReadResult ReadUfgFile(QByteArrayView bytes, TDocument &doc) {
  UfgReadResult result;
  const qsizetype headerEnd = bytes.indexOf(HeaderEnd);
  const QByteArrayView header = headerEnd < 0 ? bytes : bytes.first(headerEnd);
  // Two bytes per character at most, even in a double-byte ANSI code page.
  const qsizetype decoded = std::min(header.size(), qsizetype(2) * MaxUfgHeaderLength);
  doc.InfoText = FromAnsi(header.first(decoded)).left(MaxUfgHeaderLength);
  if (headerEnd < 0)
    return result;

  ByteReader in(bytes);
  in.Seek(headerEnd + 1);
  in.Skip(HeaderGapBytes);
  result.indexEntries = CountFleetIndexEntries(in);
  for (int f = 0; f < result.indexEntries && in.Ok(); ++f)
    ReadFleet(in, doc);
  result.complete = in.Ok();
  return result;
}

} // namespace kwy
