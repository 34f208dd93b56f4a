#pragma once

#include "core/model/pixel_word.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace kwy {

// What decides which pixels of a layer its stored graphics cover: the sizes
// and the views present (bit v for view v) when they were read.
struct LayerShape {
  std::uint16_t length = 0; // the vehicle's Length, at normal scale
  std::uint16_t sideHeight = 0;
  std::uint16_t width = 0;
  std::uint16_t frontHeight = 0;
  std::uint16_t views = 0;

  bool operator==(const LayerShape &) const = default;
};

// The encodings a layer's graphics arrive in.
enum class StoredForm : std::uint8_t {
  Runs,         // the run encoding, plain reading
  ExtendedRuns, // the run encoding with the extended reading of its control words
  Bytes,        // the legacy palette codes
  Words,        // every word of the layer's buffers, as the clipboard's records hold them
};

// A layer's graphics as a file, a record or the game held them, kept in that
// form until something needs the pixels: a document opens without making the
// buffers of its layers (3.2 MB for a vehicle with both zoom layers, where its
// files hold a few dozen KB). The bytes are shared with the block they were
// read from and never change, so a copy of the record is a copy of the layer.
struct StoredLayer {
  // Makes the pixels: writes every word of a layer's block (LayerWords of the
  // layer), the stored pixels and Transparent around them. It may allocate
  // scratch memory and so throw std::bad_alloc; it never fails otherwise, for
  // the reader that made the record checked the bytes.
  using Decoder = void (*)(const StoredLayer &stored, int layer, PixelWord *block);

  QByteArray source; // holds the bytes from `offset` on
  qsizetype offset = 0;
  qsizetype size = 0;
  StoredForm form = StoredForm::Runs;
  LayerShape shape;
  Decoder decode = nullptr;

  QByteArrayView Bytes() const { return QByteArrayView(source).sliced(offset, size); }
};

} // namespace kwy
