// Our decoder writing its four planes, against libpng writing packed 4-bit pixels, on the
// same full-size picture: a dithered sky, hills with fields, a sun and a rippled sea.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "ega_palette.h"
#include "picture_encoder.h"
#include "pictures/picture_decoder.h"

namespace ruvo {
namespace {

// A scene as EGA pictures are drawn: flat fills, bands of two-colour dither and details. With
// `smooth`, the sky is a gradient dithered row by row instead (every row differs).
tools::IndexedImage landscape(bool smooth) {
  tools::RgbImage rgb;
  rgb.width = 640;
  rgb.height = 266;
  for (int y = 0; y < rgb.height; ++y) {
    for (int x = 0; x < rgb.width; ++x) {
      // The ridge stays between rows 80 and 160 (120 plus or minus 40), so the land below it
      // always has at least 40 rows before the sea starts at row 200.
      const double hill = 120 - 30 * std::sin(x / 60.0) - 10 * std::sin(x / 17.0);
      // Integer division makes steps of 24 rows: row 50 gives 48 in the drawn scene and 50 in the
      // smooth one. Sky rows stay below 160, so 80 + band stays under 240 and fits the uint8_t
      // casts below.
      const int band = smooth ? y : y / 24 * 24;
      tools::Rgb c;
      // The sun is tested before the sky, otherwise the sky's colour would cover it.
      if (std::hypot(x - 500, y - 60) < 30) {
        c = {250, 240, 100};
      } else if (y < hill) {
        c = {static_cast<uint8_t>(40 + band), static_cast<uint8_t>(80 + band), 210};
      } else if (y < 200) {
        // Strips 48 pixels wide alternate between two greens and lean one pixel left for every two
        // rows down. At x = 100, y = 120 the sum is 160: strip 3, so the second green, and 16
        // pixels in, so past the 3-pixel hedge.
        const bool field = ((x + y / 2) / 48) % 2 == 0;
        const bool hedge = (x + y / 2) % 48 < 3;
        c = hedge ? tools::Rgb{0, 85, 0}
                  : tools::Rgb{static_cast<uint8_t>(field ? 40 : 90),
                               static_cast<uint8_t>(field ? 140 : 110),
                               static_cast<uint8_t>(field ? 40 : 30)};
      } else {
        // Dashes 6 pixels long repeat every 37 pixels on the first two rows of each group of six,
        // and each group is shifted 7 pixels left of the one above.
        const bool wave = (x + 7 * (y / 6)) % 37 < 6 && y % 6 < 2;
        c = wave ? tools::Rgb{170, 170, 255}
                 : tools::Rgb{20, 40, static_cast<uint8_t>(130 + (y - 200))};
      }
      // Pixels are appended row by row with x running fastest, so the loops must stay nested this
      // way.
      rgb.pixels.push_back(c);
    }
  }
  return tools::map_to_palette(rgb, tools::choose_palette(rgb), true);
}

// Both encodings are made from the same indexed image, so the two decoders are compared on
// identical pixels.
struct Fixture {
  explicit Fixture(bool smooth) {
    const tools::IndexedImage image = landscape(smooth);
    std::string error;
    record = tools::encode_picture(image, error).record;
    png = encode_png(image);
  }

  // Builds the PNG in memory: libpng hands each piece of output to the callback, which finds `out`
  // through the io pointer and appends to it.
  static std::vector<uint8_t> encode_png(const tools::IndexedImage& image) {
    std::vector<uint8_t> out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_set_write_fn(
        p, &out,
        [](png_structp s, png_bytep data, png_size_t n) {
          auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(s));
          v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(p, info, 640, 266, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 16> colours{};
    for (int i = 0; i < 16; ++i) {
      const tools::Rgb c = tools::ega_rgb(image.palette[i]);
      colours[i] = {c.r, c.g, c.b};
    }
    // The palette has to be set before png_write_info, which writes it ahead of the image data.
    png_set_PLTE(p, info, colours.data(), 16);
    png_write_info(p, info);
    std::array<uint8_t, 320> row{};
    for (int y = 0; y < 266; ++y) {
      for (int x = 0; x < 640; x += 2) {
        // Two pixels share a byte with the left one in the high half, as PNG orders them: colours
        // 3 and 10 become 0x3A. Indices must stay below 16 or they would spill into the neighbour.
        row[x / 2] =
            static_cast<uint8_t>(image.pixels[640 * y + x] << 4 | image.pixels[640 * y + x + 1]);
      }
      png_write_row(p, row.data());
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return out;
  }

  std::vector<uint8_t> record, png;
};

// Argument 0: the drawn scene; 1: the smooth-gradient sky.
// The machines this runs on are shared: the fastest of several repetitions is the figure.
double fastest(const std::vector<double>& times) {
  // Needs at least one time, since the iterator is dereferenced unchecked; the benchmarks below
  // pass one for each of their 7 repetitions.
  return *std::min_element(times.begin(), times.end());
}

// Both fixtures are built on the first call and kept until the program ends, so callers may hold
// references into them. Call it outside the timed loop, as the encoding would otherwise be
// measured too.
const Fixture& fixture(int64_t smooth) {
  static const Fixture drawn(false), gradient(true);
  return smooth ? gradient : drawn;
}

// The record as read_picture_record leaves it, then decode_symbols, the header and the planes.
void BM_DecodePicture(benchmark::State& state) {
  const auto& record = fixture(state.range(0)).record;
  auto ps = std::make_unique<PictureState>();
  const uint8_t tree = record[0];
  std::memcpy(ps->PrefixCodeTree.data(), record.data() + 1, tree);
  // The record is a tree length byte, the tree, a two-byte count with the high byte first, then
  // the coded bytes. With a tree of 126 bytes the count is at 127 and 128 and the coded bytes
  // start at 129; a count of 0x0102 gives 4 * 258 + 3 = 1035 symbols.
  ps->SymbolCount = 4u * (record[1 + tree] << 8 | record[2 + tree]) + 3u;
  const std::size_t coded = record.size() - 3 - tree;
  ps->CodedBytes = static_cast<uint32_t>(coded);
  for (auto _ : state) {
    // The coded bytes are put back before every decode, so this copy is part of the measured time.
    std::memcpy(ps->PictureBuffer.data(), record.data() + 3 + tree, coded);
    const bool ok = decode_symbols(*ps);
    const auto layout = read_picture_header(*ps, false);
    // The layout is tested before it is dereferenced, so the planes are skipped when either
    // earlier step fails. Using the result keeps the compiler from dropping the work.
    benchmark::DoNotOptimize(ok && layout && write_picture_planes(*ps, *layout));
    benchmark::DoNotOptimize(ps->PictureBuffer.data());
  }
  state.counters["record_bytes"] = static_cast<double>(record.size());
  state.counters["symbols"] = ps->SymbolCount;
}
BENCHMARK(BM_DecodePicture)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

// The two stages on their own: the prefix code, then the rows into the planes.
void BM_DecodeStages(benchmark::State& state) {
  // Here argument 1 picks the picture, because argument 0 picks the stage.
  const auto& record = fixture(state.range(1)).record;
  auto ps = std::make_unique<PictureState>();
  const uint8_t tree = record[0];
  std::memcpy(ps->PrefixCodeTree.data(), record.data() + 1, tree);
  ps->SymbolCount = 4u * (record[1 + tree] << 8 | record[2 + tree]) + 3u;
  const std::size_t coded = record.size() - 3 - tree;
  ps->CodedBytes = static_cast<uint32_t>(coded);
  std::memcpy(ps->PictureBuffer.data(), record.data() + 3 + tree, coded);
  const bool rows = state.range(0) == 1;
  // Decoding once and reading the header before the loop gives the rows stage its input and layout
  // without timing either.
  decode_symbols(*ps);
  const auto layout = read_picture_header(*ps, false);
  for (auto _ : state) {
    if (rows) {
      benchmark::DoNotOptimize(write_picture_planes(*ps, *layout));
    } else {
      benchmark::DoNotOptimize(decode_symbols(*ps));
    }
    benchmark::DoNotOptimize(ps->PictureBuffer.data());
  }
  state.SetLabel(rows ? "rows" : "symbols");
}
// The product gives four cases, each stage on each picture, and only the aggregates are printed
// for each.
BENCHMARK(BM_DecodeStages)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

// libpng from memory into packed 4-bit rows.
void BM_LibpngDecode(benchmark::State& state) {
  const auto& png = fixture(state.range(0)).png;
  // 640 pixels at 4 bits take 320 bytes a row, which is also the stride used below.
  std::vector<uint8_t> pixels(320 * 266);
  for (auto _ : state) {
    // A new Reader in each iteration starts again at byte 0; the callback advances `at` by what
    // libpng asked for.
    struct Reader {
      const std::vector<uint8_t>* data;
      std::size_t at;
    } reader{&png, 0};
    // A libpng read struct serves a single image, so creating and destroying it belongs to the
    // cost of each decode.
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_set_read_fn(p, &reader, [](png_structp s, png_bytep out, png_size_t n) {
      auto* r = static_cast<Reader*>(png_get_io_ptr(s));
      std::memcpy(out, r->data->data() + r->at, n);
      r->at += n;
    });
    png_read_info(p, info);
    // No transformations are requested, so libpng leaves the pixels packed two to a byte.
    for (int y = 0; y < 266; ++y) png_read_row(p, pixels.data() + 320 * y, nullptr);
    png_read_end(p, nullptr);
    png_destroy_read_struct(&p, &info, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_LibpngDecode)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ruvo
