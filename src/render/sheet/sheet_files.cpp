#include "render/sheet/sheet_files.h"

#include "core/platform/file_replace.h"
#include "core/platform/regular_file.h"
#include "core/sheet/type_palette.h"
#include "render/png_bytes.h"
#include "render/sheet/png_colour_table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <optional>
#include <vector>

namespace kwy {

namespace {

const QString TypesSuffix = QStringLiteral(".types.png");
const QString ColorsSuffix = QStringLiteral(".png");
const QString DescriptionSuffix = QStringLiteral(".json");
const QByteArray PngSignature = QByteArrayLiteral("\x89PNG\r\n\x1A\n");

QImage ColorImage(const SheetPicture &p) {
  QImage image(p.width, p.height, QImage::Format_ARGB32);
  for (int y = 0; y < p.height; ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < p.width; ++x)
      line[x] = p.At(x, y);
  }
  return image;
}

// Each pixel holds the type number itself as its index, and the palette only gives that number a
// colour to look at. The palette entries get full alpha here, so the picture is opaque.
QImage TypeImage(const std::vector<std::uint8_t> &types, int width, int height) {
  QImage image(width, height, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (const std::uint32_t rgb : TypePalette)
    table.append(0xFF000000u | rgb);
  image.setColorTable(table);
  for (int y = 0; y < height; ++y) {
    // QImage pads its rows to four bytes, so each row is fetched by scanLine, while the types lie
    // without gaps: at width 10, pixel (3, 2) is types[23].
    uchar *line = image.scanLine(y);
    for (int x = 0; x < width; ++x)
      line[x] = types[std::size_t(x) + std::size_t(y) * std::size_t(width)];
  }
  return image;
}

// The name a sheet file is written under before it replaces the old one:
// D:/art/coach.types.png -> D:/art/~coach.types.png.tmp, one for each file.
QString SheetTemporaryPath(const QString &path) {
  const QFileInfo info(path);
  return info.dir().filePath(u'~' + info.fileName() + QStringLiteral(".tmp"));
}

enum class FileState { Missing, Unreadable, Read };

// The bytes of a file an import reads, taken whole so that a file changing
// meanwhile cannot take the decoders past them; only a regular file is read.
// Why it could not be read in `problem`.
FileState ReadSheetFile(const QString &path, QByteArray &bytes, FileProblem &problem) {
  FileBytes file = ReadRegularFile(path, MaxSheetFileBytes);
  problem = file.problem;
  if (file.problem == FileProblem::NoSuchFile)
    return FileState::Missing;
  if (file.problem != FileProblem::None)
    return FileState::Unreadable;
  bytes = std::move(file.bytes);
  return FileState::Read;
}

// A picture of the sheet. Only its size is read when that differs from the
// sheet's, so a picture of the wrong size is refused by its size before any
// of its pixels are decoded; ReadSheet looks at nothing else then.
std::optional<SheetPicture> DecodePicture(const QByteArray &bytes, const SheetLayout &layout) {
  // Told by its signature, a file that is no PNG at all never reaches the
  // decoder, which would complain of it on standard error.
  if (!bytes.startsWith(PngSignature))
    return std::nullopt;
  QBuffer buffer;
  buffer.setData(WithFullColourTable(bytes));
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  if (!size.isValid())
    return std::nullopt;
  SheetPicture picture{size.width(), size.height(), {}};
  if (size != QSize(layout.width, layout.height))
    return picture;
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (image.size() != size)
    return std::nullopt;
  picture.pixels.resize(std::size_t(size.width()) * std::size_t(size.height()));
  for (int y = 0; y < size.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    std::copy(line, line + size.width(),
              picture.pixels.begin() + std::ptrdiff_t(y) * std::ptrdiff_t(size.width()));
  }
  return picture;
}

SheetWords Refused(SheetIssueKind kind, const QString &path,
                   FileProblem problem = FileProblem::None) {
  SheetWords words;
  words.issue = MakeSheetIssue(kind, path);
  words.issue.problem = problem;
  return words;
}

} // namespace

SheetPaths SheetPathsFor(const QString &path) {
  QString name = path;
  // The order matters, as ".types.png" also ends in ".png". "coach.types.png" must lose the long
  // suffix to give "coach"; with ".png" tried first, the name would become "coach.types" and the
  // colour path "coach.types.png".
  for (const QString &suffix : {TypesSuffix, ColorsSuffix, DescriptionSuffix})
    if (name.endsWith(suffix, Qt::CaseInsensitive)) {
      name.chop(suffix.size());
      break;
    }
  return {name + ColorsSuffix, name + TypesSuffix, name + DescriptionSuffix};
}

SheetWriteOutcome WriteViewSheet(const TVehicle &vehicle, int layer, const SheetPaths &paths) {
  ViewSheet sheet = ExportSheet(vehicle, layer);
  sheet.description.image = QFileInfo(paths.colors).fileName();
  sheet.description.typeImage = QFileInfo(paths.types).fileName();
  const int w = sheet.colors.width;
  const int h = sheet.colors.height;
  const struct {
    const QString &path;
    QByteArray bytes;
  } files[] = {
      {paths.colors, PngBytes(ColorImage(sheet.colors))},
      {paths.types, PngBytes(TypeImage(sheet.types, w, h))},
      {paths.description, DescriptionJson(sheet.description)},
  };
  // Every file waits under its temporary name until all three are written.
  std::vector<StagedFile> staged;
  const auto discard = [&] {
    for (const StagedFile &file : staged)
      DiscardStaged(file);
  };
  for (const auto &file : files) {
    if (file.bytes.isEmpty()) {
      discard();
      return {false, file.path, FileProblem::OutOfMemory};
    }
    staged.push_back(StageReplacement(file.path, SheetTemporaryPath, file.bytes));
    if (staged.back().result.outcome != ReplaceOutcome::Replaced) {
      const FileProblem problem = staged.back().result.problem;
      discard();
      return {false, file.path, problem};
    }
  }
  for (std::size_t i = 0; i < staged.size(); ++i) {
    const ReplaceResult result = CommitReplacement(staged[i]);
    if (result.outcome != ReplaceOutcome::Replaced) {
      for (std::size_t k = i; k < staged.size(); ++k)
        DiscardStaged(staged[k]);
      return {false, staged[i].path, result.problem};
    }
  }
  return {};
}

SheetWords ReadViewSheet(const TVehicle &vehicle, int layer, const SheetPaths &paths,
                         AlphaRule rule) {
  const SheetLayout layout = LayOutSheet(vehicle, layer);
  SheetInput input;
  input.colorsPath = paths.colors;
  input.typesPath = paths.types;
  input.descriptionPath = paths.description;

  QByteArray bytes;
  FileProblem problem = FileProblem::None;
  if (ReadSheetFile(paths.colors, bytes, problem) != FileState::Read)
    return Refused(SheetIssueKind::Unreadable, paths.colors, problem);
  auto colors = DecodePicture(bytes, layout);
  if (!colors)
    return Refused(SheetIssueKind::Unreadable, paths.colors);
  input.colors = std::move(*colors);

  switch (ReadSheetFile(paths.types, bytes, problem)) {
  case FileState::Missing: break;
  case FileState::Unreadable: return Refused(SheetIssueKind::Unreadable, paths.types, problem);
  case FileState::Read:
    input.types = DecodePicture(bytes, layout);
    if (!input.types)
      return Refused(SheetIssueKind::Unreadable, paths.types);
    break;
  }

  switch (ReadSheetFile(paths.description, bytes, problem)) {
  case FileState::Missing: break;
  case FileState::Unreadable:
    return Refused(SheetIssueKind::Unreadable, paths.description, problem);
  case FileState::Read:
    input.description = ParseDescription(bytes);
    if (!input.description)
      return Refused(SheetIssueKind::DescriptionUnreadable, paths.description);
    break;
  }
  return ReadSheet(vehicle, layer, input, rule);
}

} // namespace kwy
