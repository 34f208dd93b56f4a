#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <vector>

// The bounding rectangle of the image's pixels of one colour (empty if none).
inline QRect PixelsOf(const QImage &image, QRgb color) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color)
        box |= QRect(x, y, 1, 1);
  return box;
}

// The positions of the image's pixels of one colour, row by row.
inline std::vector<QPoint> PointsOf(const QImage &image, QRgb color) {
  std::vector<QPoint> points;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color)
        points.emplace_back(x, y);
  return points;
}

inline QImage BlankImage(int width, int height, QRgb color = 0xFF123456u) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}
