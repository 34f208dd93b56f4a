#pragma once

#include "core/model/document.h"

#include <QImage>

namespace kwy {

// The sizes a file manager may ask a thumbnail in.
inline constexpr int MinThumbnailSize = 8;
inline constexpr int MaxThumbnailSize = 2048;

// A train that would have to be shrunk below one screen pixel per normal
// pixel to fit a thumbnail is too small to read: pixel art loses its pixels
// there, and the first vehicle is shown alone instead.
inline constexpr double MinReadableScale = 1.0;

// The picture a file manager shows for a document: the train of its first
// fleet with vehicles (TrainPicture, daylight, the gap of the preview), or
// that fleet's first vehicle alone where the whole train would be too small
// to read, centred in a size x size image that is transparent around it.
// Where it fits at a whole number of screen pixels per pixel it is drawn so,
// from the finest layer that every vehicle shown has at that scale; a
// picture too large even at one screen pixel per pixel is scaled down
// smoothly. Null when no fleet has a vehicle with pixels, or memory is
// short.
QImage DocumentThumbnail(const TDocument &doc, int size);

} // namespace kwy
