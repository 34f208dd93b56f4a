// The least a program that paints the views of a document into PNG files
// does: the document's files read into one reused buffer as read_floor reads
// them, then each picture written by libpng as Qt's writer sets it up (zlib
// level 6, libpng's own choice of row filters) into a file written durably
// (durable_copy.h); the floor of kwytool render and export-png (tool_bench).
//
//   png_floor FILE... -- PICTURE OUT [PICTURE OUT]...
//
// A PICTURE holds the pixels the tool itself wrote, taken from its output by
// the benchmark: a line "rgb W H", "rgba W H" or "palette W H N" (then N
// colours of three bytes), then the rows of 8-bit samples; or a line
// "bytes" and bytes written as they are (a sheet's description).

#include "durable_copy.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The zlib level Qt's PNG writer leaves as libpng's default.
constexpr int Level = 6;

struct Picture {
  int colorType = -1; // a PNG_COLOR_TYPE_..., or -1 for bytes
  png_uint_32 width = 0, height = 0;
  int channels = 0;
  std::vector<png_color> palette;
  const unsigned char *data = nullptr;
  std::size_t size = 0;
};

// The picture in `bytes` (a PICTURE as above); false when it is not one.
bool ParsePicture(const std::vector<char> &bytes, std::size_t size, Picture &p) {
  const char *text = bytes.data();
  const char *lineEnd = static_cast<const char *>(std::memchr(text, '\n', size));
  if (!lineEnd)
    return false;
  const std::string line(text, lineEnd);
  std::size_t at = std::size_t(lineEnd - text) + 1;
  char kind[16] = {};
  unsigned w = 0, h = 0, colors = 0;
  const int fields = std::sscanf(line.c_str(), "%15s %u %u %u", kind, &w, &h, &colors);
  if (fields >= 1 && std::strcmp(kind, "bytes") == 0) {
    p.data = reinterpret_cast<const unsigned char *>(text + at);
    p.size = size - at;
    return true;
  }
  p.width = w;
  p.height = h;
  if (std::strcmp(kind, "rgb") == 0 && fields == 3) {
    p.colorType = PNG_COLOR_TYPE_RGB;
    p.channels = 3;
  } else if (std::strcmp(kind, "rgba") == 0 && fields == 3) {
    p.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    p.channels = 4;
  } else if (std::strcmp(kind, "palette") == 0 && fields == 4 && colors <= 256) {
    p.colorType = PNG_COLOR_TYPE_PALETTE;
    p.channels = 1;
    if (size - at < 3 * colors)
      return false;
    for (unsigned c = 0; c < colors; ++c, at += 3)
      p.palette.push_back({png_byte(text[at]), png_byte(text[at + 1]), png_byte(text[at + 2])});
  } else {
    return false;
  }
  p.data = reinterpret_cast<const unsigned char *>(text + at);
  p.size = std::size_t(p.width) * std::size_t(p.channels) * p.height;
  return size - at >= p.size;
}

bool WritePng(std::FILE *f, const Picture &p) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, Level);
  png_set_IHDR(png, info, p.width, p.height, 8, p.colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (p.colorType == PNG_COLOR_TYPE_PALETTE)
    png_set_PLTE(png, info, p.palette.data(), int(p.palette.size()));
  png_write_info(png, info);
  const std::size_t stride = std::size_t(p.width) * std::size_t(p.channels);
  for (png_uint_32 y = 0; y < p.height; ++y)
    png_write_row(png, p.data + y * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

int main(int argc, char **argv) {
  int i = 1;
  std::vector<char> buffer;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (kwy::floors::ReadWhole(argv[i], buffer) < 0) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
  std::string folder;
  std::vector<char> pictureBytes;
  for (++i; i + 1 < argc; i += 2) {
    const long long size = kwy::floors::ReadWhole(argv[i], pictureBytes);
    Picture p;
    if (size < 0 || !ParsePicture(pictureBytes, std::size_t(size), p)) {
      std::fprintf(stderr, "no picture in %s\n", argv[i]);
      return 1;
    }
    const std::string out = argv[i + 1];
    const bool written =
        p.colorType < 0
            ? kwy::floors::WriteDurably(out, reinterpret_cast<const char *>(p.data), p.size)
            : kwy::floors::WriteDurably(out, [&](std::FILE *f) { return WritePng(f, p); });
    if (!written) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      return 1;
    }
    const std::size_t slash = out.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string(".") : out.substr(0, slash);
  }
  if (!folder.empty())
    kwy::floors::FlushFolder(folder);
  return 0;
}
