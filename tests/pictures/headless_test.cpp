// The ruvo program run headless on a game with pictures made by the builder and the packer:
// its screenshots, compared pixel for pixel with the records decoded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include "ega_palette.h"
#include "file_bytes.h"
#include "picture_encoder.h"
#include "picture_fixture.h"
#include "picture_pack.h"
#include "record_preview.h"

namespace ruvo::test {
namespace {

namespace fs = std::filesystem;

// A picture with shapes and a two-row dither, `height` rows, of 16 EGA colours.
tools::IndexedImage drawing(int height, uint8_t seed) {
  tools::IndexedImage image;
  image.width = 640;
  image.height = height;
  for (int i = 0; i < 16; ++i) image.palette[i] = static_cast<uint8_t>((i * 4 + seed) & 63);
  image.palette[0] = 0;
  image.palette[15] = 0x3F;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint8_t c = static_cast<uint8_t>((x / 40 + y / 30 + seed) % 16);
      if ((x - 320) * (x - 320) + (y - height / 2) * (y - height / 2) < 2500)
        c = (x + y) % 2 ? 3 : 12;
      image.pixels.push_back(c);
    }
  }
  return image;
}

class HeadlessPictures : public testing::Test {
 protected:
  HeadlessPictures() {
    fs::copy_file(SHOW_PICTURE_PROGRAM, folder_.path() / "RUVO1");
    for (const char* name : {"RUVO0", "RUVO2", "RUVO3"}) folder_.write(name, {});
    std::vector<tools::PackEntry> entries;
    for (auto [number, height, in1, in2] :
         {std::tuple{30, 350, true, true}, std::tuple{1, 200, false, true}}) {
      std::string error;
      const auto encoded =
          tools::encode_picture(drawing(height, static_cast<uint8_t>(number)), error);
      EXPECT_FALSE(encoded.record.empty()) << error;
      records_[number] = encoded.record;
      entries.push_back({number, {}, in1, in2, encoded.record});
    }
    std::string error;
    const auto packed = tools::pack_pictures(entries, error);
    folder_.write("DISK1.PIX", packed->file1);
    folder_.write("DISK2.PIX", packed->file2);
    folder_.write("RUVO4", std::vector<uint8_t>(packed->index.begin(), packed->index.end()));
  }

  // Runs the program with keys; the screenshot as palette colours are shown.
  tools::RgbImage run(const std::string& keys) {
    const fs::path shot = folder_.path() / "shot.png";
    const std::string command = std::string(RUVO_BINARY) + " --keys '" + keys + "' --screenshot " +
                                shot.string() + " " + folder_.path().string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 3);  // input ran out while the game waited
    std::string error;
    auto image = tools::read_png(shot, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : tools::RgbImage{};
  }

  // Compares screenshot lines with a decoded record's rows in its palette.
  void expect_lines(const tools::RgbImage& shot, int first_line, const tools::IndexedImage& rows,
                    int first_row, int count, const std::string& name) {
    ASSERT_EQ(shot.width, 640);
    std::vector<uint8_t> shown, expected;
    std::array<tools::Rgb, 16> colours;
    for (int i = 0; i < 16; ++i) colours[i] = tools::ega_rgb(rows.palette[i]);
    for (int y = 0; y < count; ++y) {
      for (int x = 0; x < 640; ++x) {
        const tools::Rgb p = shot.pixels[640 * (first_line + y) + x];
        const auto at = std::find(colours.begin(), colours.end(), p);
        shown.push_back(at == colours.end() ? 0xFF : static_cast<uint8_t>(at - colours.begin()));
        expected.push_back(rows.pixels[640 * (first_row + y) + x]);
      }
    }
    // Palette entries may repeat a colour: compare colours, not indices.
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] != 0xFF && colours[shown[i]] == colours[expected[i]]) shown[i] = expected[i];
    }
    expect_same_pixels(shown, expected, name);
  }

  TempFolder folder_;
  std::map<int, std::vector<uint8_t>> records_;
};

TEST_F(HeadlessPictures, TitleIsShownFullScreenUntilAKey) {
  const auto shot = run("");
  const auto title = tools::decode_record(records_[30], true);
  ASSERT_TRUE(title);
  expect_lines(shot, 0, *title, 0, 350, "headless-title");
}

TEST_F(HeadlessPictures, PictureOpensInTheAreaBelowTheStatusLine) {
  const auto shot = run(" ");
  const auto picture = tools::decode_record(records_[1], false);
  ASSERT_TRUE(picture);
  expect_lines(shot, 14, *picture, 0, 200, "headless-picture");
}

}  // namespace
}  // namespace ruvo::test
