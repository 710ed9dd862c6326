// ruvo-pic IN.png -o OUT.rec [--dither] [--preview PREVIEW.png]: a PNG as a picture record.
#include <cstdio>
#include <string>
#include <string_view>

#include "ega_palette.h"
#include "file_bytes.h"
#include "picture_encoder.h"
#include "record_preview.h"

namespace {

// Has to stay a whole string literal, since fputs gets data() and needs the closing zero byte.
constexpr std::string_view kUsage =
    "usage: ruvo-pic IN.png -o OUT.rec [--dither] [--preview PREVIEW.png]\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "ruvo-pic: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ruvo::tools;
  std::string input, output, preview;
  bool dither = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (arg == "--dither") {
      dither = true;
    } else if (!arg.starts_with("-") && input.empty()) {
      input = arg;
    } else {
      std::fputs(kUsage.data(), stderr);
      return 1;
    }
  }
  if (input.empty() || output.empty()) {
    std::fputs(kUsage.data(), stderr);
    return 1;
  }
  std::string error;
  const auto rgb = read_png(input, error);
  if (!rgb) return fail(error);
  IndexedImage image;
  // When the PNG's own palette can be used, its indices go in unchanged and --dither has no
  // effect. Otherwise 16 colours are chosen and every pixel is mapped to them.
  if (const auto own = ega_palette_of(*rgb)) {
    image = {rgb->width, rgb->height, rgb->indices, *own};
  } else {
    image = map_to_palette(*rgb, choose_palette(*rgb), dither);
  }
  const EncodedPicture encoded = encode_picture(image, error);
  // An empty record is how the encoder signals failure; `error` then holds the reason.
  if (encoded.record.empty()) return fail(input + ": " + error);
  if (!write_file_bytes(output, encoded.record)) return fail("cannot write " + output);
  if (!preview.empty()) {
    // The preview is decoded from the finished record, so it shows what the encoder changed too.
    // Pictures of 267 rows or more need title mode, as the other mode holds at most 266. The
    // record is already written by now and stays in place if the preview fails.
    const auto shown = decode_record(encoded.record, image.height > 266);
    if (!shown || !write_indexed_png(preview, *shown)) return fail("cannot write " + preview);
  }
  // The size printed is that of the image given to the encoder; an odd width is shown here without
  // the padding the record adds.
  std::printf("%s: %dx%d, %d pairs, %u symbols, %zu bytes\n", output.c_str(), image.width,
              image.height, encoded.pairs, encoded.symbols, encoded.record.size());
  return 0;
}
