// Paints the program's icons from its two pixel drawings (kwyedit.svg on a
// 32 pixel grid, kwyedit-small.svg on a 16 pixel grid) at whole multiples of
// their grids, so that every pixel of every size is one of the drawing's
// colours: the hicolor PNGs of the desktop and the Windows .ico.
//
//   make_icons LARGE.svg SMALL.svg OUTDIR
//
// writes OUTDIR/hicolor/NxN/apps/kwyedit.png for N = 16, 32, 48, 64, 128 and
// 256, and OUTDIR/kwyedit.ico holding the 16, 32, 48 and 256 pixel images.
// The drawings may hold only <rect> elements with whole-number x, y, width,
// height and a "#rrggbb" fill, inside an svg whose viewBox is the grid.

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <cstdio>
#include <optional>

namespace {

struct Cell {
  int x, y, width, height;
  QRgb color;
};

struct Drawing {
  int grid = 0; // the viewBox's width and height
  QList<Cell> cells;
};

constexpr int Sizes[] = {16, 32, 48, 64, 128, 256};
constexpr int IcoSizes[] = {16, 32, 48, 256};

int Whole(const QXmlStreamAttributes &attributes, const char *name, bool &ok) {
  bool converted = false;
  const int value = attributes.value(QLatin1String(name)).toInt(&converted);
  ok = ok && converted;
  return value;
}

std::optional<Drawing> ReadDrawing(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  QXmlStreamReader xml(&file);
  Drawing drawing;
  bool ok = true;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == QLatin1String("svg")) {
      const QStringList box = a.value(QLatin1String("viewBox")).toString().split(u' ');
      ok = ok && box.size() == 4 && box[0] == u'0' && box[1] == u'0' && box[2] == box[3];
      drawing.grid = ok ? box[2].toInt() : 0;
    } else if (xml.name() == QLatin1String("rect")) {
      const QColor color(a.value(QLatin1String("fill")).toString());
      ok = ok && color.isValid();
      drawing.cells.append({Whole(a, "x", ok), Whole(a, "y", ok), Whole(a, "width", ok),
                            Whole(a, "height", ok), color.rgb()});
    } else {
      ok = false;
    }
  }
  if (xml.hasError() || !ok || drawing.grid <= 0)
    return std::nullopt;
  return drawing;
}

QImage Paint(const Drawing &drawing, int size) {
  const int scale = size / drawing.grid;
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (const Cell &cell : drawing.cells)
    for (int y = cell.y * scale; y < (cell.y + cell.height) * scale && y < size; ++y)
      for (int x = cell.x * scale; x < (cell.x + cell.width) * scale && x < size; ++x)
        image.setPixel(x, y, cell.color);
  return image;
}

// The drawing with the coarsest grid that divides `size`.
const Drawing *DrawingFor(int size, const Drawing &large, const Drawing &small) {
  if (size % large.grid == 0)
    return &large;
  if (size % small.grid == 0)
    return &small;
  return nullptr;
}

QByteArray Png(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// An .ico file of PNG images, as Windows reads them since Vista.
QByteArray Ico(const QList<std::pair<int, QByteArray>> &images) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16(0) << quint16(1) << quint16(images.size());
  quint32 offset = quint32(6 + 16 * images.size());
  for (const auto &[size, png] : images) {
    const auto side = quint8(size >= 256 ? 0 : size); // 0 stands for 256
    out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
        << quint32(png.size()) << offset;
    offset += quint32(png.size());
  }
  for (const auto &[size, png] : images)
    out.writeRawData(png.constData(), int(png.size()));
  return bytes;
}

bool Write(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "Usage: make_icons LARGE.svg SMALL.svg OUTDIR\n");
    return 2;
  }
  const std::optional<Drawing> large = ReadDrawing(args[1]);
  const std::optional<Drawing> small = ReadDrawing(args[2]);
  if (!large || !small) {
    std::fprintf(stderr, "make_icons: a drawing cannot be read or holds more than plain cells\n");
    return 1;
  }
  const QDir out(args[3]);
  QList<std::pair<int, QByteArray>> icoImages;
  for (const int size : Sizes) {
    const Drawing *drawing = DrawingFor(size, *large, *small);
    if (!drawing) {
      std::fprintf(stderr, "make_icons: no drawing fits %d pixels\n", size);
      return 1;
    }
    const QByteArray png = Png(Paint(*drawing, size));
    const QString name = QStringLiteral("hicolor/%1x%1/apps/kwyedit.png").arg(size);
    if (!Write(out.filePath(name), png)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(out.filePath(name)));
      return 1;
    }
    if (std::find(std::begin(IcoSizes), std::end(IcoSizes), size) != std::end(IcoSizes))
      icoImages.append({size, png});
  }
  if (!Write(out.filePath(QStringLiteral("kwyedit.ico")), Ico(icoImages))) {
    std::fprintf(stderr, "make_icons: cannot write the .ico\n");
    return 1;
  }
  return 0;
}
