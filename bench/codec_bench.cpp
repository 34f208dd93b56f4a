// The run codec of a zoom 4 layer, the largest there is: decoding its stored
// graphics into the layer's buffers as the first access to a layer read from
// a file does (the graphics taken as stored, then made into pixels), against
// filling a layer's buffers of the same bytes with one word, which every way
// of making the pixels must at least do. Cases: the two worst cases of the
// encoding at the largest sizes with all views present (every run two
// pixels long; no two neighbours equal), where the stored pixels are the
// whole layer, and a typical coach. Targets for the worst cases: at most 5
// times the fill and at most 1 ns a pixel. Encoding is reported per pixel.

#include "bench_figures.h"
#include "bench_vehicles.h"

#include "core/codec/run_codec.h"

#include <memory>
#include <utility>
#include <vector>

using namespace kwy;

namespace {

constexpr int Layer = LayerZoom4;

struct CodecCase {
  const char *label;
  std::unique_ptr<TVehicle> vehicle;
  bool worst;
  QByteArray encoded;
};

std::vector<CodecCase> MakeCases() {
  std::vector<CodecCase> cases;
  cases.push_back(
      {"two-pixel runs", bench::WorstVehicle(bench::WorstCase::ShortRuns, true), true, {}});
  cases.push_back(
      {"all literals", bench::WorstVehicle(bench::WorstCase::Literals, true), true, {}});
  cases.push_back({"typical coach", bench::TypicalVehicle(false, true), false, {}});
  for (CodecCase &c : cases) {
    ByteWriter out;
    WriteRunGraphics(out, *c.vehicle, Layer);
    c.encoded = out.Take();
  }
  return cases;
}

std::vector<CodecCase> &Cases() {
  static std::vector<CodecCase> cases = MakeCases();
  return cases;
}

// A vehicle with the case's sizes and flags and a blank zoom 4 layer.
std::unique_ptr<TVehicle> BlankLike(const TVehicle &source) {
  auto v = std::make_unique<TVehicle>();
  v->Length = source.Length;
  v->CreateLayer(Layer);
  v->Flags[Layer] = source.Flags[Layer];
  v->SideHeight[Layer] = source.SideHeight[Layer];
  v->Width[Layer] = source.Width[Layer];
  v->FrontHeight[Layer] = source.FrontHeight[Layer];
  return v;
}

void SetPixels(benchmark::State &state) {
  state.SetItemsProcessed(std::int64_t(state.iterations()) * LayerWords(Layer));
}

void Decode(benchmark::State &state) {
  const CodecCase &c = Cases()[std::size_t(state.range(0))];
  for (auto _ : state) {
    state.PauseTiming();
    auto v = BlankLike(*c.vehicle);
    ByteReader in(c.encoded);
    if (!StoreRunGraphics(in, *v, Layer, RunReading::Plain))
      state.SkipWithError("refused");
    state.ResumeTiming();
    benchmark::DoNotOptimize(std::as_const(*v).LayerPixels(Layer));
    benchmark::ClobberMemory();
    state.PauseTiming();
    v.reset();
    state.ResumeTiming();
  }
  SetPixels(state);
}

void Fill(benchmark::State &state) {
  for (auto _ : state) {
    auto block = std::make_unique_for_overwrite<PixelWord[]>(std::size_t(LayerWords(Layer)));
    std::fill_n(block.get(), LayerWords(Layer), Transparent);
    benchmark::DoNotOptimize(block.get());
    benchmark::ClobberMemory();
    state.PauseTiming();
    block.reset();
    state.ResumeTiming();
  }
  SetPixels(state);
}

// Taking the graphics as stored: the walk of a layer's words that opening a
// document makes, checking them.
void Store(benchmark::State &state) {
  const CodecCase &c = Cases()[std::size_t(state.range(0))];
  for (auto _ : state) {
    state.PauseTiming();
    auto v = BlankLike(*c.vehicle);
    state.ResumeTiming();
    ByteReader in(c.encoded);
    if (!StoreRunGraphics(in, *v, Layer, RunReading::Plain))
      state.SkipWithError("refused");
    benchmark::DoNotOptimize(v.get());
  }
  SetPixels(state);
}

void Encode(benchmark::State &state) {
  const CodecCase &c = Cases()[std::size_t(state.range(0))];
  for (auto _ : state) {
    ByteWriter out;
    WriteRunGraphics(out, *c.vehicle, Layer);
    benchmark::DoNotOptimize(out.data().constData());
  }
  SetPixels(state);
}

constexpr int CaseCount = 3;
BENCHMARK(Decode)->DenseRange(0, CaseCount - 1);
BENCHMARK(Fill);
BENCHMARK(Store)->DenseRange(0, CaseCount - 1);
BENCHMARK(Encode)->DenseRange(0, CaseCount - 1);

constexpr double FillLimit = 5.0;
constexpr double NanosPerPixelLimit = 1.0;

} // namespace

int main(int argc, char **argv) {
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const double fill = t.Micros("Fill");
    const double pixels = LayerWords(Layer);
    for (int i = 0; i < CaseCount; ++i) {
      const CodecCase &c = Cases()[std::size_t(i)];
      const std::string label = std::string(c.label) + ", zoom 4 layer";
      if (const double decode = t.Micros(bench::ArgName("Decode", i)); decode > 0) {
        if (fill > 0)
          figures.push_back(
              {"decode " + label + " / fill", decode / fill, "x", c.worst ? FillLimit : 0});
        figures.push_back({"decode " + label + ", per pixel", decode * 1000 / pixels, "ns",
                           c.worst ? NanosPerPixelLimit : 0});
      }
      if (const double store = t.Micros(bench::ArgName("Store", i)); store > 0)
        figures.push_back({"store " + label + ", per pixel", store * 1000 / pixels, "ns", 0});
      if (const double encode = t.Micros(bench::ArgName("Encode", i)); encode > 0)
        figures.push_back({"encode " + label + ", per pixel", encode * 1000 / pixels, "ns", 0});
    }
    return figures;
  });
}
