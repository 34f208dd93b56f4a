// Writes the seed inputs of every fuzz target with the program's own writers:
// small valid inputs of every version and encoding a reader accepts.
//
//   make_corpus <folder>     writes <folder>/<target>/<seed>
#include "clipboard_input.h"
#include "codec_input.h"
#include "folder_input.h"
#include "fuzz_parts.h"

#include "core/clipboard/image_block.h"
#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/journal_file.h"
#include "core/sheet/type_palette.h"
#include "core/sheet/view_sheet.h"
#include "support/game_fixture.h"
#include "support/ufg_writer.h"

#include <QDir>

#include <cstdio>
#include <functional>
#include <memory>

using namespace kwy;

namespace {

QDir Root;

void Seed(const QString &target, const QString &name, const QByteArray &bytes) {
  const QString path = Root.filePath(target + "/" + name);
  if (!fixture::WriteFile(path, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

// Pixels of every kind in a layer's extents: runs of a colour, single typed
// colours, half-transparent pixels and transparent gaps.
void Paint(TVehicle &vehicle, int layer) {
  static constexpr PixelWord palette[] = {0x00112233,      0x40FF8000, 0x51202020, 0x60842C0C,
                                          HalfTransparent, 0x66143C58, Transparent};
  for (int v = 0; v < ViewCount; ++v) {
    const ViewSize e = vehicle.ViewExtent(v, layer);
    const ViewPixels b = vehicle.ViewBuffer(v, layer);
    const int top = ViewIsBottomAligned(v) ? b.height - e.height : 0;
    for (int y = 0; y < e.height; ++y)
      for (int x = 0; x < e.width; ++x)
        b.At(x, top + y) = palette[(x / 3 + y + v) % std::size(palette)];
  }
}

fuzz::CodecHead Head(int layer, fuzz::CodecEncoding encoding, std::uint32_t flags, int length) {
  const int s = LayerScale(layer);
  fuzz::CodecHead head;
  head.layer = layer;
  head.encoding = encoding;
  head.flags = flags;
  head.length = std::uint16_t(length);
  head.sideHeight = std::uint16_t(5 * s);
  head.width = std::uint16_t(6 * s);
  head.frontHeight = std::uint16_t(4 * s);
  return head;
}

void CodecSeeds() {
  constexpr std::uint32_t everyView =
      FlagRunCoded | FlagExtraFrontRear | FlagExtraSide | FlagDoorsLeft | FlagDoorsRight;
  for (const int layer : {LayerNormal, LayerZoom2, LayerZoom4}) {
    for (const std::uint32_t flags : {FlagRunCoded, everyView}) {
      const fuzz::CodecHead head = Head(layer, fuzz::CodecEncoding::RunPlain, flags, 10);
      TVehicle vehicle;
      fuzz::ApplyCodecHead(vehicle, head);
      Paint(vehicle, layer);
      ByteWriter out;
      fuzz::WriteCodecHead(out, head);
      WriteRunGraphics(out, vehicle, layer);
      Seed("codec_fuzz", QString("run-layer%1-flags%2").arg(layer).arg(flags, 0, 16), out.Take());
    }
  }

  // The legacy encoding: one palette code per pixel of every extent.
  {
    const fuzz::CodecHead head =
        Head(LayerNormal, fuzz::CodecEncoding::Legacy, everyView & ~FlagRunCoded, 8);
    TVehicle vehicle;
    fuzz::ApplyCodecHead(vehicle, head);
    ByteWriter out;
    fuzz::WriteCodecHead(out, head);
    int code = 0;
    for (int v = 0; v < ViewCount; ++v) {
      if (!ViewPresent(v, head.flags))
        continue;
      const ViewSize e = vehicle.ViewExtent(v, LayerNormal);
      for (int k = 0; k < e.width * e.height; ++k)
        out.U8(std::uint8_t(code++ * 7));
    }
    Seed("codec_fuzz", "legacy-normal", out.Take());
  }

  // The extended run form: control words with one to four pattern words,
  // with the half-transparent pattern bit and with transparent runs, each
  // repeated three times; the last run of a view may reach past its end.
  {
    const fuzz::CodecHead head =
        Head(LayerNormal, fuzz::CodecEncoding::RunExtended, FlagRunCoded, 8);
    TVehicle vehicle;
    fuzz::ApplyCodecHead(vehicle, head);
    ByteWriter out;
    fuzz::WriteCodecHead(out, head);
    constexpr std::uint32_t threeTimes = 1;
    for (int v = 0; v < 6; ++v) {
      const ViewSize e = vehicle.ViewExtent(v, LayerNormal);
      for (int left = e.width * e.height, m = 0; left > 0; m = (m + 1) % 6) {
        if (m == 4) {
          out.U32(RunControl | RunPatternWordBit | (7u << 8) | threeTimes);
          left -= 3;
        } else if (m == 5) {
          out.U32(RunControl | RunTransparentBit | threeTimes);
          left -= 3;
        } else {
          out.U32(RunControl | (std::uint32_t(m) << 8) | threeTimes);
          for (int j = 0; j <= m; ++j)
            out.U32(0x00102030u * std::uint32_t(j + 1));
          left -= 3 * (m + 1);
        }
      }
    }
    Seed("codec_fuzz", "run-extended", out.Take());
  }
}

// An older graphics file with two fleets and its companion: tiles of many
// palette codes, both steam marks, flags and string numbers.
void UfgSeeds() {
  using namespace kwy::testing;
  UfgFile ufg;
  UzzFile uzz;
  for (int f = 0; f < 2; ++f) {
    UfgFleet fleet;
    for (int t = 0; t < 3; ++t) {
      QByteArray large(UfgLargeTileBytes, '\0');
      for (int k = 0; k < large.size(); ++k)
        large[k] = char((k * 5 + t * 37 + f) % 256);
      fleet.largeTiles.push_back(large);
      fleet.smallTiles.push_back(large.left(UfgSmallTileBytes));
    }
    UzzFleet names;
    names.name = f == 0 ? "Triebwagen \x84" : "Wagen";
    names.strings = {"Name", "Baujahr 1925",
                     "\x81"
                     "ber"};
    for (int v = 0; v < 2 + f; ++v) {
      const int cells = 2 + v;
      UfgVehicle vehicle;
      for (int row = 0; row < 4; ++row)
        for (int c = 0; c < cells; ++c)
          vehicle.rows[std::size_t(row)].append(char((c + row + v) % 3));
      vehicle.rows[0][0] = char(vehicle.rows[0][0] | 0x80); // steam point
      vehicle.rows[0][1] = char(vehicle.rows[0][1] | 0x40); // and its extension
      fleet.vehicles.push_back(vehicle);
      names.vehicles.push_back({std::uint16_t(v == 0 ? 0x8041 : 0x1), {0, 1, 2}});
    }
    ufg.fleets.push_back(fleet);
    uzz.fleets.push_back(names);
  }
  const QByteArray graphics = WriteUfg(ufg);
  Seed("ufg_fuzz", "pair", "\0" + fuzz::JoinParts({graphics, WriteUzz(uzz)}));
  Seed("ufg_fuzz", "graphics-only", "\1" + fuzz::JoinParts({graphics, {}}));
  uzz.fleets.pop_back();
  Seed("ufg_fuzz", "fewer-companion-fleets", "\0" + fuzz::JoinParts({graphics, WriteUzz(uzz)}));
}

// Catalogues of both versions with sets of several categories, vehicles in
// both encodings with steam points, and a record that does not repeat its
// entry's number.
void CatalogueSeeds() {
  TVehicle plain;
  plain.Length = 12;
  plain.SideHeight[LayerNormal] = 6;
  plain.Width[LayerNormal] = 6;
  plain.FrontHeight[LayerNormal] = 4;
  Paint(plain, LayerNormal);
  TVehicle doors(plain);
  doors.Flags[LayerNormal] |= FlagDoorsLeft | FlagExtraSide;
  doors.SteamCount = 2;
  doors.Steam = {3, 4, 5, 6, 7, 8, 0, 0, 0};
  Paint(doors, LayerNormal);
  TVehicle legacy(plain);
  legacy.Flags[LayerNormal] = FlagMotorized;
  const QByteArray legacyCodes(12 * 6 * 2 + 6 * 6 * 2 + 6 * 4 * 2, char(37));

  for (const int version : {84, 85}) {
    const std::vector<fixture::CatalogueSet> sets = {
        {5001,
         0x1 | 0x400,
         1,
         {{&plain, 0, {3, 4, 0, 0, 0}},
          {&doors, 1, {3, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
          {&legacy, 2, {}, {}, legacyCodes}}},
        {4999, 0x1, 2},
        {5002, 0x2000, 2, {{&plain, 0}}},
        {5003, 0x1, 1, {}, std::uint16_t(5004)},
    };
    const QByteArray catalogue = fixture::Catalogue(sets, version);
    for (const auto &[item, set] : {std::pair{1, 5001}, {13, 5002}}) {
      ByteWriter out;
      out.U8(std::uint8_t(item));
      out.U16(std::uint16_t(set));
      out.Bytes(catalogue);
      Seed("catalogue_fuzz", QString("version%1-item%2").arg(version).arg(item), out.Take());
    }
  }
}

// Text tables and kolp.ini: lines in CR LF and LF, comments, numbers with
// signs and blanks, a last line without its end, a line too long for the
// game's buffer.
void GameTextSeeds() {
  Seed("game_text_fuzz", "table",
       fixture::Utf16Text({"; comment", "1", "Erster Text", "  -12", "negative", "40001", "above",
                           "x", "not a number", "2", QString(1100, u'w'), "3"}));
  Seed("game_text_fuzz", "table-lf", fixture::Utf16Text({"7", "\u00dcber", "8", ""}, "\n", false));
  Seed("game_text_fuzz", "ini",
       fixture::Utf16Text({"[Optionen]", "Sprache_F=kolp_e.lnv", "sprache_f=other.lnv"}));
}

// A small vehicle with every view, steam points, strings and painted pixels;
// zoom layers on request.
std::unique_ptr<TVehicle> SampleVehicle(int seed, bool zoom2 = false, bool zoom4 = false) {
  auto v = std::make_unique<TVehicle>();
  v->Length = std::uint16_t(8 + 2 * seed);
  v->SideHeight[LayerNormal] = 6;
  v->Width[LayerNormal] = 6;
  v->FrontHeight[LayerNormal] = 5;
  v->Flags[LayerNormal] |= seed % 2 ? FlagExtraFrontRear | FlagDoorsRight : FlagExtraSide;
  v->SteamCount = std::uint8_t(seed % 3);
  v->Steam = {4, 9, 4, 20, 9, 8, 0, 0, 0};
  v->Info = {QString("Lok %1").arg(seed), "Baujahr 1925", "", "\u00dcber", "x"};
  Paint(*v, LayerNormal);
  for (const int layer : {LayerZoom2, LayerZoom4})
    if (layer == LayerZoom2 ? zoom2 : zoom4) {
      v->CreateLayer(layer, LayerFill::ScaledUp);
      v->ZoomText[layer] = QString("Zoom %1").arg(LayerScale(layer));
      Paint(*v, layer);
    }
  return v;
}

// The document file as older versions wrote it: below version 80 with
// 8-bit strings, from 85 on with the extension words A and B in every
// vehicle record. `graphics` gives each vehicle's graphics bytes; a vehicle's
// record stores its Number, which need not be its position.
QByteArray OlderDocument(const TDocument &doc, int version, std::uint16_t a, std::uint16_t b,
                         const std::function<QByteArray(const TVehicle &)> &graphics) {
  ByteWriter out;
  out.Bytes(ToAnsi(doc.InfoText));
  out.U8(0x1A);
  out.Bytes("\x46\x5A\xC7\x38");
  out.U8(std::uint8_t(version));
  const qsizetype table = out.Pos();
  for (std::size_t i = 0; i < doc.Fleets.size(); ++i) {
    out.U16(0);
    out.U32(0);
  }
  out.U16(0);
  const auto string = [&](const QString &text) {
    if (version >= 80)
      out.String16(text);
    else
      out.String8(text, CodePage::Ansi);
  };
  for (std::size_t i = 0; i < doc.Fleets.size(); ++i) {
    const TFleet &fleet = *doc.Fleets[i];
    const auto tag = std::uint16_t(4000 + i);
    out.PatchU16(table + 6 * qsizetype(i), tag);
    out.PatchU32(table + 6 * qsizetype(i) + 2,
                 std::uint32_t(out.Pos() - (table + 6 * qsizetype(i) + 6)));
    out.U16(tag);
    out.U16(std::uint16_t(fleet.Vehicles.size()));
    out.U32(0x8000);
    out.U32(0); // string units, not read
    string(fleet.Name);
    for (const auto &v : fleet.Vehicles)
      for (const QString &info : v->Info)
        string(info);
    for (std::size_t n = 0; n < fleet.Vehicles.size(); ++n) {
      const TVehicle &v = *fleet.Vehicles[n];
      out.U8(std::uint8_t(v.Number));
      out.U16(v.Length);
      out.U16(v.SideHeight[LayerNormal]);
      out.U16(v.Width[LayerNormal]);
      out.U16(v.FrontHeight[LayerNormal]);
      out.U32(v.Flags[LayerNormal]);
      if (version >= 85) {
        out.U16(a);
        out.U16(b);
      }
      out.U8(v.SteamCount);
      for (int k = 0; k < 3 * v.SteamCount; ++k)
        out.I16(v.Steam[std::size_t(k)]);
      out.Bytes(graphics(v));
    }
  }
  return out.Take();
}

QByteArray RunGraphics(const TVehicle &v) {
  ByteWriter out;
  WriteRunGraphics(out, v, LayerNormal);
  return out.Take();
}

// Legacy palette codes, one per pixel of every present view.
QByteArray LegacyGraphics(const TVehicle &v, int layer) {
  QByteArray codes;
  for (int view = 0; view < ViewCount; ++view)
    if (ViewPresent(view, v.Flags[layer])) {
      const ViewSize e = v.ViewExtent(view, layer);
      for (int k = 0; k < e.width * e.height; ++k)
        codes.append(char((k * 7 + view) % 120));
    }
  return codes;
}

// Extended run words: a pattern of four words and a half-transparent run,
// each repeated until the view is full.
QByteArray ExtendedGraphics(const TVehicle &v) {
  ByteWriter out;
  for (int view = 0; view < ViewCount; ++view) {
    if (!ViewPresent(view, v.Flags[LayerNormal]))
      continue;
    const ViewSize e = v.ViewExtent(view, LayerNormal);
    for (int left = e.width * e.height; left > 0;) {
      out.U32(RunControl | (3u << 8) | 1u); // four words, three times
      for (std::uint32_t w : {0x00102030u, 0x40112233u, 0x60000080u, 0x80000001u})
        out.U32(w);
      if ((left -= 12) > 0) {
        out.U32(RunControl | RunPatternWordBit | (9u << 8)); // two half-transparent
        left -= 2;
      }
    }
  }
  return out.Take();
}

// A zoom record in the older 0x83 form: a 16-bit flags word and an 8-bit text.
QByteArray OldFormZoomRecord(const TVehicle &v, int layer, bool legacy) {
  const char digit = char('0' + LayerScale(layer));
  ByteWriter out;
  out.Bytes(QByteArray("Zoom") + digit + " Graphics file\x1A" + "FZG" + digit + "\x03");
  out.U8(0x83);
  out.U8(0);
  out.U16(std::uint16_t(v.Length * LayerScale(layer)));
  out.U16(v.SideHeight[layer]);
  out.U16(v.Width[layer]);
  out.U16(v.FrontHeight[layer]);
  const std::uint16_t flags = std::uint16_t(v.Flags[layer] & (legacy ? ~FlagRunCoded : ~0u));
  out.U16(flags);
  out.String8(v.ZoomText[layer] + " \u00e4lter", CodePage::Ansi);
  if (legacy) {
    out.Bytes(LegacyGraphics(v, layer));
  } else {
    WriteRunGraphics(out, v, layer);
  }
  return out.Take();
}

// Zoom files the document target writes beside the document.
enum ZoomFiles : char { Fz2 = 1, Fz4 = 2, Fzz = 4, SecondVehicleToo = 8 };

void DocumentSeeds() {
  TDocument empty;
  empty.InfoText = "Keine Z\u00fcge\r\nzweite Zeile";
  Seed("document_fuzz", "no-fleets",
       QByteArray(1, 0) + fuzz::JoinParts({DocumentBytes(empty), {}}));

  TDocument doc;
  doc.InfoText = "Set 1\r\nInformation \u00e4\u00f6";
  for (int f = 0; f < 2; ++f) {
    auto fleet = std::make_unique<TFleet>();
    fleet->Name = QString("Flotte %1").arg(f);
    for (int v = 0; v < 2; ++v) {
      fleet->Vehicles.push_back(SampleVehicle(v + f, f == 0 && v == 0, f == 0 && v == 0));
      fleet->Vehicles.back()->Number = std::uint16_t(v);
    }
    doc.Fleets.push_back(std::move(fleet));
  }
  const TVehicle &zoomed = *doc.Fleets[0]->Vehicles[0];
  const QByteArray current = DocumentBytes(doc);
  Seed("document_fuzz", "v83-zoom2",
       Fz2 + fuzz::JoinParts({current, fixture::ZoomRecord(zoomed, LayerZoom2)}));
  Seed("document_fuzz", "v83-zoom4",
       Fz4 + fuzz::JoinParts({current, fixture::ZoomRecord(zoomed, LayerZoom4)}));
  Seed("document_fuzz", "v83-fzz-old-form",
       Fzz + fuzz::JoinParts({current, OldFormZoomRecord(zoomed, LayerZoom2, true)}));
  for (auto &fleet : doc.Fleets)
    for (auto &v : fleet->Vehicles)
      v->Flags[LayerNormal] &= ~FlagRunCoded;
  const QByteArray legacy = OlderDocument(
      doc, 79, 0, 0, [](const TVehicle &v) { return LegacyGraphics(v, LayerNormal); });
  for (auto &fleet : doc.Fleets)
    for (auto &v : fleet->Vehicles)
      v->Flags[LayerNormal] |= FlagRunCoded;
  Seed("document_fuzz", "v79-8bit-legacy", QByteArray(1, 0) + fuzz::JoinParts({legacy, {}}));
  Seed("document_fuzz", "v85-plain",
       QByteArray(1, 0) + fuzz::JoinParts({OlderDocument(doc, 85, 900, 5, RunGraphics), {}}));
  Seed("document_fuzz", "v85-extended",
       QByteArray(1, 0) + fuzz::JoinParts({OlderDocument(doc, 85, 901, 5, ExtendedGraphics), {}}));

  // A vehicle stored under the number 2 without zoom layers, beside a zoom
  // file that another vehicle left under the name of its position 0: the
  // save gives the vehicle the number 0, which must not adopt that file.
  TDocument renumbered;
  renumbered.Fleets.push_back(std::make_unique<TFleet>());
  renumbered.Fleets[0]->Vehicles.push_back(SampleVehicle(0));
  renumbered.Fleets[0]->Vehicles[0]->Number = 2;
  const QByteArray renumberedBytes = OlderDocument(renumbered, 83, 0, 0, RunGraphics);
  const QByteArray foreignZoom2 = fixture::ZoomRecord(zoomed, LayerZoom2);
  Seed("document_fuzz", "renumbered-vehicle-beside-foreign-fz2",
       Fz2 + fuzz::JoinParts({renumberedBytes, foreignZoom2}));
  Seed("document_fuzz", "renumbered-vehicle-beside-foreign-fzz",
       Fzz + fuzz::JoinParts({renumberedBytes, foreignZoom2}));
  // Two vehicles stored under each other's numbers, each beside a zoom file.
  renumbered.Fleets[0]->Vehicles.push_back(SampleVehicle(0));
  renumbered.Fleets[0]->Vehicles[0]->Number = 1;
  renumbered.Fleets[0]->Vehicles[1]->Number = 0;
  Seed("document_fuzz", "swapped-numbers-beside-fz2-files",
       char(Fz2 | SecondVehicleToo) +
           fuzz::JoinParts({OlderDocument(renumbered, 83, 0, 0, RunGraphics), foreignZoom2}));

  for (const int layer : {LayerZoom2, LayerZoom4}) {
    const QString name = QString("zoom%1").arg(LayerScale(layer));
    const auto head = [&] {
      ByteWriter out;
      out.U8(layer == LayerZoom4 ? 1 : 0);
      out.U16(zoomed.Length);
      return out.Take();
    };
    Seed("zoom_fuzz", name, head() + fixture::ZoomRecord(zoomed, layer));
    Seed("zoom_fuzz", name + "-old-form", head() + OldFormZoomRecord(zoomed, layer, false));
    Seed("zoom_fuzz", name + "-old-form-legacy", head() + OldFormZoomRecord(zoomed, layer, true));
  }
}

// Vehicle and fleet records in the compact form of the clipboard target.
void ClipboardSeeds() {
  const auto compact = [](const QByteArray &record, bool fleet) {
    ByteReader in(record);
    ByteWriter out;
    out.U8(fleet ? 1 : 0);
    if (fleet) {
      const QByteArrayView head = in.Take(FleetRecordFixedBytes);
      out.Bytes(head);
      for (int i = 0; i < std::uint8_t(head.back()); ++i)
        fuzz::CompactVehicleRecord(in, out);
    } else {
      fuzz::CompactVehicleRecord(in, out);
    }
    return out.Take();
  };
  const auto vehicle = [&](const TVehicle &v) {
    ByteWriter out;
    WriteVehicleRecord(out, v);
    return compact(out.Take(), false);
  };
  Seed("clipboard_fuzz", "vehicle-new", vehicle(TVehicle()));
  // Another program's record: string blocks without a terminator.
  QByteArray unterminated = vehicle(TVehicle());
  for (qsizetype unit = 0; unit < 5 * (MaxInfoLength + 1); ++unit)
    unterminated[1 + 31 + 2 * unit] = 'u';
  Seed("clipboard_fuzz", "vehicle-unterminated-strings", unterminated);
  Seed("clipboard_fuzz", "vehicle-zoom2", vehicle(*SampleVehicle(1, true, false)));
  Seed("clipboard_fuzz", "vehicle-both-zoom-layers", vehicle(*SampleVehicle(2, true, true)));
  TFleet fleet;
  fleet.Name = "Flotte \u00e4";
  for (int i = 0; i < 3; ++i)
    fleet.Vehicles.push_back(SampleVehicle(i, i == 1, i == 2));
  ByteWriter out;
  WriteFleetRecord(out, fleet);
  Seed("clipboard_fuzz", "fleet", compact(out.Take(), true));
}

// Standard zoom archives of both scales: records of another set in front of
// the chosen set's, a key whose record does not repeat it, a record of each
// form.
void ZoomArchiveSeeds() {
  std::vector<std::unique_ptr<TVehicle>> vehicles;
  for (int i = 0; i < 3; ++i)
    vehicles.push_back(SampleVehicle(i, true, true));
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    ByteWriter out;
    out.U8(layer == LayerZoom4 ? 1 : 0);
    out.U16(5001);
    out.U8(std::uint8_t(vehicles.size()));
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      out.U8(std::uint8_t(i));
      out.U8(std::uint8_t(vehicles[i]->Length));
    }
    const std::vector<fixture::ZoomArchiveEntry> entries = {
        {fixture::ZoomKey(5000, 0), fixture::ZoomRecord(*vehicles[0], layer)},
        {fixture::ZoomKey(5001, 0), fixture::ZoomRecord(*vehicles[0], layer)},
        {fixture::ZoomKey(5001, 1), OldFormZoomRecord(*vehicles[1], layer, true)},
        {fixture::ZoomKey(5001, 2), fixture::ZoomRecord(*vehicles[2], layer),
         fixture::ZoomKey(5001, 3)},
    };
    out.Bytes(fixture::ZoomArchive(LayerScale(layer), entries));
    Seed("zoom_archive_fuzz", QString("fz%1").arg(LayerScale(layer)), out.Take());
  }
}

// Image blocks of a view's rectangles, pasted inside, across and beyond the
// edges of a buffer.
void ImageBlockSeeds() {
  TVehicle vehicle;
  Paint(vehicle, LayerNormal);
  struct Paste {
    int view, x, y;
    PixelRect rect;
  };
  const Paste pastes[] = {{0, 2, 3, {0, 8, 9, 13}},
                          {2, -3, 120, {0, 0, 7, 15}},
                          {3, 10, -2, {1, 1, 6, 8}},
                          {0, 250, 0, {0, 0, 0, 0}}};
  for (const Paste &p : pastes) {
    ByteWriter out;
    out.U8(LayerNormal);
    out.U8(std::uint8_t(p.view));
    out.I16(std::int16_t(p.x));
    out.I16(std::int16_t(p.y));
    out.Bytes(WriteImageBlock(vehicle.ViewBuffer(p.view, LayerNormal), p.rect));
    Seed("image_block_fuzz", QString("view%1-at-%2-%3").arg(p.view).arg(p.x).arg(p.y), out.Take());
  }
}

// Small sheets exported from painted layers, one with a word beyond the
// types and one thresholded with a partly transparent pixel.
void SheetSeeds() {
  for (const int layer : {LayerNormal, LayerZoom2}) {
    TVehicle vehicle;
    vehicle.CreateLayer(LayerZoom2);
    const int s = LayerScale(layer);
    vehicle.Length = 8;
    vehicle.SideHeight[layer] = std::uint16_t(3 * s);
    vehicle.Width[layer] = std::uint16_t(2 * s);
    vehicle.FrontHeight[layer] = std::uint16_t(2 * s);
    Paint(vehicle, layer);
    vehicle.ViewBuffer(0, layer).At(0, 14 * s - 1) = 0x80050100;
    ViewSheet sheet = ExportSheet(vehicle, layer);
    if (layer == LayerZoom2)
      sheet.colors.pixels[0] = 0x80102030;
    const QByteArray json = DescriptionJson(sheet.description);
    ByteWriter out;
    out.U8(std::uint8_t(layer == LayerZoom2 ? 3 : 0)); // zoom 2 thresholded
    out.U32(std::uint32_t(json.size()));
    out.Bytes(json);
    for (const std::uint32_t color : sheet.colors.pixels)
      out.U32(color);
    for (const std::uint8_t type : sheet.types)
      out.U32(0xFF000000u | TypePalette[type]);
    Seed("sheet_fuzz", QString("layer%1").arg(layer), out.Take());
  }
}

// Language files in every encoding the reader tells apart: UTF-8, UTF-16 in
// both byte orders (each with its byte-order mark) and the ANSI code page;
// lines ending in CR LF, LF and CR, comments, escapes and formats.
void LangSeeds() {
  const QString text = QStringLiteral(
      "KWY31b0lng\r\n; Deutsch\r\n1\r\nText #%i fehlt\n\n555\nDatei %s: \\n\\t\u00e4\u00f6\r"
      "-1\r\n17\r\n&Speichern\r\n  42 \r\n;kein Kommentar\r\n772\r\n%s %.5d\r\n99");
  const auto utf16 = [&](bool bigEndian) {
    ByteWriter out;
    for (const QChar c : QString(QChar(0xFEFF)) + text) {
      const std::uint16_t u = c.unicode();
      out.U16(bigEndian ? std::uint16_t((u >> 8) | (u << 8)) : u);
    }
    return out.Take();
  };
  Seed("lng_fuzz", "utf8", "\xEF\xBB\xBF" + text.toUtf8());
  Seed("lng_fuzz", "utf16le", utf16(false));
  Seed("lng_fuzz", "utf16be", utf16(true));
  Seed("lng_fuzz", "ansi", ToAnsi(text));
}

} // namespace

// Journals as saves write them, whole (0) and with the digest left for the
// target to make (1).
void JournalSeeds() {
  const SaveJournal journals[] = {
      {"set1.kwy", {}},
      {"set1.kwy",
       {{JournalAction::Rename, JournalTarget::AtName, "~set1-00-01.fz2.tmp", "set1-00-01.fz2"},
        {JournalAction::Copy, JournalTarget::AtName, "~set1.tmp", "set1.kwy"},
        {JournalAction::Delete, JournalTarget::AtName, {}, "set1-00-02.fzz"}}},
      {"Güterzüge.kwy",
       {{JournalAction::Rename, JournalTarget::ThroughLink, "~real.1.tmp", "Güterzüge.kwy"}}},
  };
  int n = 0;
  for (const SaveJournal &journal : journals) {
    const QByteArray bytes = JournalBytes(journal);
    Seed("journal_fuzz", QStringLiteral("journal-%1").arg(n), QByteArray(1, 0) + bytes);
    Seed("journal_fuzz", QStringLiteral("journal-%1-digest-made").arg(n),
         QByteArray(1, 1) + bytes.first(bytes.size() - 32));
    ++n;
  }
}

// Folders of save_folder_fuzz (folder_input.h): a document with its zoom
// files, leftovers, journals to complete (its own, another document's, one
// aimed at a file that is not the document's), links and another name of
// the document, and a pipe under the lock's name.
void SaveFolderSeeds() {
  using fuzz::FolderEntry;
  const auto entry = [](FolderEntry kind, int name, int value) {
    const char bytes[] = {char(kind), char(name), char(value)};
    return QByteArray(bytes, sizeof(bytes));
  };
  const auto bytes = [&](int name, const QByteArray &content) {
    ByteWriter out;
    out.Bytes(entry(FolderEntry::Bytes, name, 0));
    out.U16(std::uint16_t(content.size()));
    out.Bytes(content);
    return out.Take();
  };
  // A journal of one rename of `temporary` over `final`; bit 0 of `document`
  // names set1.kwy, else document / 2 picks the name.
  const auto journal = [&](int document, int temporary, int final) {
    const char step[] = {1, 0, 0, char(temporary), char(final)};
    return entry(FolderEntry::Journal, 8, document) + QByteArray(step, sizeof(step));
  };
  const QByteArray document = entry(FolderEntry::Document, 0, 5);
  const QByteArray zoomed =
      document + entry(FolderEntry::Zoom, 1, 0) + entry(FolderEntry::Zoom, 3, 0);
  Seed("save_folder_fuzz", "document-and-zoom-files", zoomed);
  Seed("save_folder_fuzz", "leftovers",
       zoomed + bytes(6, "left") + bytes(7, "left") + bytes(10, "left") + bytes(14, "other's") +
           entry(FolderEntry::Document, 13, 0));
  Seed("save_folder_fuzz", "journal-to-complete",
       document + entry(FolderEntry::Document, 6, 1) + journal(1, 6, 0));
  Seed("save_folder_fuzz", "journal-of-another-document",
       document + entry(FolderEntry::Document, 12, 0) + entry(FolderEntry::Document, 6, 1) +
           journal(2 * 12, 6, 12));
  Seed("save_folder_fuzz", "journal-aimed-elsewhere",
       document + bytes(21, "planted") + journal(1, 21, 16));
  Seed("save_folder_fuzz", "document-a-link-outside", entry(FolderEntry::Link, 0, 18));
  Seed("save_folder_fuzz", "document-a-relative-link",
       entry(FolderEntry::Document, 16, 2) + entry(FolderEntry::Link, 0, 0x80 | 16));
  Seed("save_folder_fuzz", "document-with-another-name",
       document + entry(FolderEntry::HardLink, 16, 0) + entry(FolderEntry::Mode, 0, 0));
  Seed("save_folder_fuzz", "pipe-under-the-lock", zoomed + entry(FolderEntry::Pipe, 11, 0));
}

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_corpus <folder>\n");
    return 2;
  }
  Root = QDir(QString::fromLocal8Bit(argv[1]));
  CodecSeeds();
  UfgSeeds();
  CatalogueSeeds();
  GameTextSeeds();
  DocumentSeeds();
  ClipboardSeeds();
  ZoomArchiveSeeds();
  ImageBlockSeeds();
  LangSeeds();
  SheetSeeds();
  JournalSeeds();
  SaveFolderSeeds();
  return 0;
}
