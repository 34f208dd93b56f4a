/*
 * Rewrites the bytes of a palette PNG so that its colour table has an entry for every index its
 * bit depth allows. One pass walks the chunks and picks out the table and its transparency; a
 * second copies the other chunks unchanged and puts newly framed ones in place of those two.
 */
#include "render/sheet/png_colour_table.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kwy {

namespace {

constexpr std::uint8_t NoColourAlpha = 1;

// The CRC-32 that PNG uses, low bit first: 0u - (crc & 1u) is all ones or zero, which applies the
// polynomial without a branch.
std::uint32_t Crc32(QByteArrayView bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= std::uint8_t(byte);
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void AppendU32(QByteArray &out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(char(std::uint8_t(v >> shift)));
}

QByteArray Chunk(QByteArrayView type, const QByteArray &data) {
  QByteArray chunk;
  AppendU32(chunk, std::uint32_t(data.size()));
  const QByteArray typed = type.toByteArray() + data;
  chunk += typed;
  AppendU32(chunk, Crc32(typed));
  return chunk;
}

} // namespace

QByteArray WithFullColourTable(const QByteArray &png) {
  constexpr qsizetype SignatureBytes = 8;
  constexpr qsizetype ChunkFrame = 12; // length, type, checksum
  constexpr std::uint8_t PaletteColourType = 3;
  const auto u32 = [&](qsizetype at) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
      v = v << 8 | std::uint8_t(png[at + k]);
    return v;
  };
  // IHDR comes first: width, height, bit depth, colour type.
  if (png.size() < SignatureBytes + ChunkFrame + 13 || png.sliced(12, 4) != "IHDR" ||
      std::uint8_t(png[25]) != PaletteColourType)
    return png;
  // Depth 4 gives 16 indexes; the cap at 8 bounds the shift when the depth byte is damaged.
  const int indexes = 1 << std::min<int>(std::uint8_t(png[24]), 8);
  // The chunks, walked within the bytes; the table and its transparency.
  struct Piece {
    qsizetype at, next;
    QByteArrayView type;
  };
  std::vector<Piece> pieces;
  QByteArray palette;
  QByteArray alphas;
  for (qsizetype at = SignatureBytes; at + ChunkFrame <= png.size();) {
    const std::uint32_t length = u32(at);
    // The loop condition keeps this difference from going negative, so a length past the end is
    // caught before any slice uses it.
    if (length > std::uint64_t(png.size() - at - ChunkFrame))
      return png;
    const qsizetype next = at + ChunkFrame + qsizetype(length);
    pieces.push_back({at, next, QByteArrayView(png).sliced(at + 4, 4)});
    if (pieces.back().type == "PLTE" && palette.isEmpty())
      palette = png.sliced(at + 8, std::min<qsizetype>(length / 3, indexes) * 3);
    else if (pieces.back().type == "tRNS" && alphas.isEmpty())
      alphas = png.sliced(at + 8, length);
    at = next;
  }
  const qsizetype entries = palette.size() / 3;
  if (entries == 0 || entries == indexes)
    return png;
  // With three colours at depth 2 and one alpha stored, the alphas become that one, two of 255 and
  // one of 1, and the table gains three zero bytes.
  alphas.truncate(entries);
  alphas.append(QByteArray(entries - alphas.size(), char(0xFF)));
  alphas.append(QByteArray(indexes - entries, char(NoColourAlpha)));
  palette.append(QByteArray((indexes - entries) * 3, '\0'));
  QByteArray out = png.first(SignatureBytes);
  for (const Piece &piece : pieces) {
    // PNG wants tRNS after PLTE, so both are written here and the old tRNS is dropped.
    if (piece.type == "PLTE")
      out += Chunk("PLTE", palette) + Chunk("tRNS", alphas);
    else if (piece.type != "tRNS")
      out += png.sliced(piece.at, piece.next - piece.at);
  }
  return out;
}

} // namespace kwy
