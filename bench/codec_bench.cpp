// The run codec of a layer's graphics against memcpy of the same pixel bytes:
// the words of the stored views' extents, copied in one piece. Cases: a
// typical coach's normal and zoom 4 layers, and the two worst cases at the
// largest sizes with all views present (every run two pixels long; no two
// neighbours equal). Target: decoding at least a quarter of memcpy's speed,
// encoding at least a tenth.

#include "bench_figures.h"
#include "bench_vehicles.h"

#include "core/formats/run_codec.h"

#include <cstring>
#include <vector>

using namespace kwy;

namespace {

struct CodecCase {
  const char *label;
  std::unique_ptr<TVehicle> vehicle;
  int layer;
  QByteArray encoded;
  std::vector<PixelWord> from, to; // for memcpy
};

std::vector<CodecCase> MakeCases() {
  std::vector<CodecCase> cases;
  cases.push_back({"typical, normal layer", bench::TypicalVehicle(), LayerNormal, {}, {}, {}});
  cases.push_back(
      {"typical, zoom 4 layer", bench::TypicalVehicle(false, true), LayerZoom4, {}, {}, {}});
  cases.push_back({"two-pixel runs, normal layer",
                   bench::WorstVehicle(bench::WorstCase::ShortRuns),
                   LayerNormal,
                   {},
                   {},
                   {}});
  cases.push_back({"all literals, normal layer",
                   bench::WorstVehicle(bench::WorstCase::Literals),
                   LayerNormal,
                   {},
                   {},
                   {}});
  for (CodecCase &c : cases) {
    ByteWriter out;
    WriteRunGraphics(out, *c.vehicle, c.layer);
    c.encoded = out.take();
    const std::size_t words = bench::StoredPixels(*c.vehicle, c.layer);
    c.from.assign(c.vehicle->LayerPixels(c.layer), c.vehicle->LayerPixels(c.layer) + words);
    c.to.assign(words, 0);
  }
  return cases;
}

std::vector<CodecCase> &Cases() {
  static std::vector<CodecCase> cases = MakeCases();
  return cases;
}

void SetBytes(benchmark::State &state, const CodecCase &c) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(c.from.size() * 4));
}

void Decode(benchmark::State &state) {
  CodecCase &c = Cases()[std::size_t(state.range(0))];
  TVehicle target(*c.vehicle);
  for (auto _ : state) {
    ByteReader in(c.encoded);
    benchmark::DoNotOptimize(ReadRunGraphics(in, target, c.layer, RunReading::Plain));
    benchmark::ClobberMemory();
  }
  SetBytes(state, c);
}

void Encode(benchmark::State &state) {
  const CodecCase &c = Cases()[std::size_t(state.range(0))];
  for (auto _ : state) {
    ByteWriter out;
    WriteRunGraphics(out, *c.vehicle, c.layer);
    benchmark::DoNotOptimize(out.data().constData());
  }
  SetBytes(state, c);
}

void Memcpy(benchmark::State &state) {
  CodecCase &c = Cases()[std::size_t(state.range(0))];
  for (auto _ : state) {
    std::memcpy(c.to.data(), c.from.data(), c.from.size() * sizeof(PixelWord));
    benchmark::DoNotOptimize(c.to.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, c);
}

constexpr int CaseCount = 4;
BENCHMARK(Decode)->DenseRange(0, CaseCount - 1);
BENCHMARK(Encode)->DenseRange(0, CaseCount - 1);
BENCHMARK(Memcpy)->DenseRange(0, CaseCount - 1);

// Times of memcpy's: decoding a quarter of its speed, encoding a tenth.
constexpr double DecodeLimit = 4.0;
constexpr double EncodeLimit = 10.0;

} // namespace

int main(int argc, char **argv) {
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    for (int i = 0; i < CaseCount; ++i) {
      const auto name = [i](const char *bench) { return bench::ArgName(bench, i); };
      const double copy = t.micros(name("Memcpy"));
      if (copy <= 0)
        continue;
      const std::string label = Cases()[std::size_t(i)].label;
      if (const double decode = t.micros(name("Decode")); decode > 0)
        figures.push_back({"decode " + label + " / memcpy", decode / copy, "x", DecodeLimit});
      if (const double encode = t.micros(name("Encode")); encode > 0)
        figures.push_back({"encode " + label + " / memcpy", encode / copy, "x", EncodeLimit});
    }
    return figures;
  });
}
