// ruvo-icon RECORD ICON.png SIZE [LEFT TOP ROWS]: a square icon of a picture record, decoded
// by the run-time's own decoder. A part of the picture that looks square on a 4:3 screen
// (ROWS rows, and 4/3 x 350/640 as many columns) is sampled down to SIZE x SIZE pixels: from
// column LEFT and row TOP, or by default the picture's full height at its centre.
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "file_bytes.h"
#include "record_preview.h"

namespace {

constexpr std::string_view kUsage =
    "usage: ruvo-icon RECORD ICON.png SIZE (16-512) [LEFT TOP ROWS]\n";

bool read_number(std::string_view text, int& value) {
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size() && value >= 0;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "ruvo-icon: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ruvo::tools;
  if (argc != 4 && argc != 7) {
    std::fputs(kUsage.data(), stderr);
    return 1;
  }
  const std::string input = argv[1], output = argv[2];
  int size = 0;
  if (!read_number(argv[3], size) || size < 16 || size > 512)
    return fail("SIZE is a number from 16 to 512");
  std::optional<std::array<int, 3>> area;
  if (argc == 7) {
    area.emplace();
    for (int i = 0; i < 3; ++i)
      if (!read_number(argv[4 + i], (*area)[i])) return fail("LEFT, TOP and ROWS are numbers");
  }
  const auto record = read_file_bytes(input);
  if (!record) return fail("cannot read " + input);
  const auto picture = decode_record(*record, true);
  if (!picture || picture->height == 0) return fail(input + ": not a picture record");
  const int rows = area ? (*area)[2] : picture->height;
  const int columns = rows * 4 * 350 / (3 * 640);
  const int left = area ? (*area)[0] : (picture->width - columns) / 2;
  const int top = area ? (*area)[1] : 0;
  if (rows == 0 || left + columns > picture->width || top + rows > picture->height)
    return fail("the area is not inside the " + std::to_string(picture->width) + "x" +
                std::to_string(picture->height) + " picture");
  IndexedImage icon{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size),
                    picture->palette};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int from_x = left + (2 * x + 1) * columns / (2 * size);
      const int from_y = top + (2 * y + 1) * rows / (2 * size);
      icon.pixels[static_cast<size_t>(y) * size + x] =
          picture->pixels[static_cast<size_t>(from_y) * picture->width + from_x];
    }
  }
  if (!write_indexed_png(output, icon)) return fail("cannot write " + output);
  return 0;
}
