// The decoder on records built by hand from the record layout, and on the builder's records.
#include <random>

#include "ega_palette.h"
#include "picture_encoder.h"
#include "picture_fixture.h"
#include "pictures/picture_decoder.h"
#include "record_preview.h"

namespace ruvo::test {
namespace {

class DecoderTest : public PictureTest {
 protected:
  // Reads and decodes a record through DOS, as load_picture does.
  bool decode(const std::vector<uint8_t>& record, bool title = false) {
    folder_.write("PIC.REC", record);
    const auto handle = machine_->dos.open("C:\\PIC.REC");
    EXPECT_TRUE(handle);
    ps().TitleMode = title;
    const bool ok = read_picture_record(rt().machine, ps(), *handle) && decode_picture(rt());
    machine_->dos.close(*handle);
    return ok;
  }
  std::vector<uint8_t> area_rows(int first, int count) { return buffer_rows(266, first, count); }
  // The expected rows, after checking that the pair table holds the record's 2K entries.
  std::vector<uint8_t> expected(const PictureSymbols& p, int rows, uint8_t run_value = 0) {
    const int k = p.s[1];
    EXPECT_TRUE(std::equal(p.s.begin() + 22, p.s.begin() + 22 + 2 * k, ps().PairTable.begin()));
    return reference_pixels(p.s, rows, ps().PairTable, run_value);
  }
};

// Two rows of literals, then zero differences: every later row repeats the one two above.
PictureSymbols striped(uint16_t n1, uint16_t height) {
  PictureSymbols p(n1, height, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  for (int i = 0; i < 2 * n1; ++i) p.add({static_cast<uint8_t>(i % 4)});
  p.add({0});  // a literal 0 difference, then runs of it
  for (int left = n1 * (height - 2) - 1; left > 0; left -= 100) {
    p.add({static_cast<uint8_t>(4 + std::min(left, 100))});
  }
  return p;
}

TEST(ConvertColour, HighBitsArePrimaryLowBitsSecondary) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {0x2A, 0x07}, {0x15, 0x38}, {0x3F, 0x3F}, {0x00, 0x00}, {0x20, 0x04},
      {0x10, 0x20}, {0x08, 0x02}, {0x04, 0x10}, {0x02, 0x01}, {0x01, 0x08}};
  for (auto [rrggbb, register_value] : cases) {
    EXPECT_EQ(convert_colour(rrggbb), register_value) << int(rrggbb);
  }
}

TEST_F(DecoderTest, FullWidthPictureFillsEveryColumnInStreamOrder) {
  PictureSymbols p = striped(320, 266);
  ASSERT_TRUE(decode(hand_record(p.s)));
  expect_same_pixels(area_rows(0, 266), expected(p, 266), "full-width");
  EXPECT_EQ(area_rows(0, 1)[0], 1);  // pair 0's left pixel at column 0
  EXPECT_EQ(ps().LastPictureHeight, 266);
  EXPECT_EQ(ps().PictureLimit, 266);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ega().palette()[i], convert_colour(p.s[6 + i])) << i;
}

TEST_F(DecoderTest, NarrowPictureStartsOneColumnLeftOfCentre) {
  PictureSymbols p = striped(160, 40);
  ASSERT_TRUE(decode(hand_record(p.s)));
  const auto rows = area_rows(266 - 40, 40);
  expect_same_pixels(rows, expected(p, 40), "narrow");
  for (int c : {0, 158, 479, 639}) EXPECT_EQ(rows[c], 0) << c;
  EXPECT_EQ(rows[159], 1);  // the first picture pixel
  EXPECT_EQ(rows[478], 8);  // the last: right pixel of pair 3
}

TEST_F(DecoderTest, TallPictureKeepsItsFirst266Rows) {
  PictureSymbols p = striped(320, 300);
  p.s[22 + 8 + 5] = 3;  // a different pair in row 0, so the cut shows
  ASSERT_TRUE(decode(hand_record(p.s)));
  EXPECT_EQ(ps().LastPictureHeight, 266);
  EXPECT_EQ(ps().PictureLimit, 266);
  expect_same_pixels(area_rows(0, 266), expected(p, 266), "tall");
}

TEST_F(DecoderTest, ShortPictureFillsTheBottomPlaneRows) {
  ps().PictureBuffer.fill(0xA5);
  PictureSymbols p = striped(320, 100);
  ASSERT_TRUE(decode(hand_record(p.s)));
  expect_same_pixels(area_rows(166, 100), expected(p, 100), "short");
  EXPECT_EQ(ps().PictureBuffer[165 * 80], 0xA5);  // the rows above keep what they held
}

TEST_F(DecoderTest, RunsCrossChunksEscapesAndEarlyRunsFollowTheRecord) {
  // Row data: a run before any literal (repeats RunValue), an escape with a literal above K,
  // then one long stretch of runs across the 16,384-byte chunk boundary.
  PictureSymbols first(320, 2, {{9, 9}});
  first.add({1, 7});                             // escape, then 7 as a literal difference
  first.repeat(1 + 100, 6).add({1 + 39});        // 640 in all
  ASSERT_TRUE(decode(hand_record(first.s, 2)));  // padded with runs: RunValue stays
  EXPECT_EQ(ps().RunValue, 7);

  PictureSymbols p(320, 200,
                   {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 0}});
  p.add({8 + 50});                  // before any literal: RunValue 7 from the picture before
  p.add({8, 100, 3});               // escape, 100 as a literal, then 3
  p.repeat(8 + 119, 250).add({5});  // runs of 3 far past the first chunk, then a literal
  p.repeat(8 + 119, 300);
  const uint32_t needed = 320 * 200;
  ASSERT_GT(50 + 2 + 250 * 119 + 1 + 300 * 119, needed);
  ASSERT_TRUE(decode(hand_record(p.s)));
  expect_same_pixels(area_rows(66, 200), expected(p, 200, 7), "runs");
}

// The first chunk is expanded before any row is read, and the next one as soon as a chunk
// has been read to its end, even after the last row: the symbols it takes set RunValue.
TEST_F(DecoderTest, ChunksAreExpandedAsSoonAsTheRowsReachThem) {
  PictureSymbols empty(320, 0, {{1, 2}});
  empty.add({1, 6});  // an escaped literal in row data no row needs
  ASSERT_TRUE(decode(hand_record(empty.s, 2)));
  EXPECT_EQ(ps().RunValue, 6);

  PictureSymbols exact(320, 256, {{1, 2}});  // 256 rows: exactly five chunks
  exact.add({0});
  for (int left = 320 * 256 - 1; left > 0; left -= 126) {
    exact.add({static_cast<uint8_t>(1 + std::min(left, 126))});
  }
  exact.add({1, 5});
  ASSERT_TRUE(decode(hand_record(exact.s, 2)));
  EXPECT_EQ(ps().RunValue, 5);
}

// Rows 0-153 repeat pattern A and rows 154 on pattern B. Row 154 starts just after the third
// chunk boundary (3 x 16,384 bytes = row 153.6), so the rows two above it come from the
// previous chunk, while the end of its own chunk holds pattern B.
TEST_F(DecoderTest, RowsJustAfterAChunkBoundaryCompareWithTheRowsReallyTwoAbove) {
  PictureSymbols p(320, 266, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  const auto zero_rows = [&p](int rows) {
    p.add({0});  // a literal 0 difference, then runs of it
    for (int left = 320 * rows - 1; left > 0; left -= 100) {
      p.add({static_cast<uint8_t>(4 + std::min(left, 100))});
    }
  };
  for (int i = 0; i < 640; ++i) p.add({static_cast<uint8_t>(i % 4)});
  zero_rows(152);
  for (int i = 0; i < 640; ++i) p.add({static_cast<uint8_t>((i % 4) ^ ((i + 1) % 4))});
  zero_rows(110);
  ASSERT_TRUE(decode(hand_record(p.s)));
  expect_same_pixels(area_rows(0, 266), expected(p, 266), "chunk start");
}

// N1 = 0: no column is a picture column, so every row is colour 0; the row data is still
// expanded (RunValue follows it), each byte against itself.
TEST_F(DecoderTest, ZeroWidthPictureIsAllMargin) {
  ps().PictureBuffer.fill(0xA5);
  PictureSymbols p(0, 2, {{1, 2}});
  p.add({0, 1 + 20, 1, 9});  // a literal, a run, an escaped literal
  ASSERT_TRUE(decode(hand_record(p.s, 2)));
  EXPECT_EQ(area_rows(264, 2), std::vector<uint8_t>(2 * 640, 0));
  EXPECT_EQ(ps().RunValue, 9);
  EXPECT_EQ(ps().LastPictureHeight, 2);
}

TEST_F(DecoderTest, FirstSymbolIsIgnored) {
  PictureSymbols p = striped(320, 10);
  ASSERT_TRUE(decode(hand_record(p.s)));
  const auto before = area_rows(256, 10);
  p.s[0] = 99;
  ASSERT_TRUE(decode(hand_record(p.s)));
  EXPECT_EQ(area_rows(256, 10), before);
}

TEST_F(DecoderTest, TitleLayoutKeepsAll350Rows) {
  PictureSymbols p = striped(320, 340);
  ASSERT_TRUE(decode(hand_record(p.s), true));
  EXPECT_EQ(ps().LastPictureHeight, 340);
  expect_same_pixels(buffer_rows(350, 0, 340), expected(p, 340), "title");
  EXPECT_EQ(buffer_rows(350, 340, 10), std::vector<uint8_t>(6400, 0));
}

// Records that break a limit are refused: no palette change, no new height.
TEST_F(DecoderTest, RecordsBreakingALimitShowNoPicture) {
  const auto good = hand_record(striped(320, 20).s);
  auto wide = striped(320, 20);
  wide.s[2] = 5, wide.s[3] = 1;  // N1 = 321
  auto tall_title = striped(320, 20);
  tall_title.s[4] = 5, tall_title.s[5] = 31;  // H = 351
  auto few_pairs = PictureSymbols(320, 20, {});
  few_pairs.s[1] = 100;  // a pair table longer than the symbols
  auto short_rows = PictureSymbols(320, 20, {{1, 2}});
  short_rows.repeat(0, 30);
  std::vector<uint8_t> endless_tree = good;
  std::fill(endless_tree.begin() + 1, endless_tree.begin() + 255, 0);  // every byte: node 0
  std::vector<uint8_t> truncated(good.begin(), good.end() - 40);
  std::vector<uint8_t> too_many = good;
  too_many[255] = 0x40, too_many[256] = 0;  // 4 x 16,384 + 3 symbols
  std::vector<uint8_t> no_count(good.begin(), good.begin() + 200);

  const struct {
    const char* name;
    std::vector<uint8_t> record;
    bool title;
  } cases[] = {
      {"N1 over 320", hand_record(wide.s), false},
      {"title over 350", hand_record(tall_title.s), true},
      {"pair table past the symbols", hand_record(few_pairs.s), false},
      {"row data ends early", hand_record(short_rows.s, 1), false},
      {"tree never reaches a leaf", endless_tree, false},
      {"coded data ends early", truncated, false},
      {"over 65,520 symbols", too_many, false},
      {"record ends in the tree", no_count, false},
      {"empty record", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(decode(good));
    const auto palette = ega().palette();
    EXPECT_FALSE(decode(c.record, c.title));
    EXPECT_EQ(ega().palette(), palette);
    EXPECT_EQ(ps().LastPictureHeight, 20);
  }
}

// Rows 0 and 2 of three-row planes: the second row shares some groups of eight pairs with
// the first, which the fast path copies instead of converting.
TEST(DecoderRows, FullWidthFastPathMatchesTheGeneralRow) {
  auto ps = std::make_unique<PictureState>();
  std::mt19937 random(5);
  for (auto& entry : ps->PairTable) entry = static_cast<uint8_t>(random());
  for (uint8_t k : {1, 17, 100, 127}) {
    PictureLayout layout;
    layout.pair_count = k;
    layout.pair_columns = 320;
    std::array<uint8_t, 320> first, second;
    for (auto& v : first) v = static_cast<uint8_t>(random() % 128);
    second = first;
    for (int i = 0; i < 320; i += 8 + random() % 40)
      second[i] = static_cast<uint8_t>(random() % 128);
    std::array<uint8_t, 4 * 240> general{}, fast{};
    convert_row(*ps, layout, first, {general.data(), 240});
    convert_row(*ps, layout, second, {general.data() + 160, 240});
    const PairPlaneBits bits = pair_plane_bits(*ps, layout);
    convert_full_width_row(bits, first, {}, {fast.data(), 240});
    convert_full_width_row(bits, second, first, {fast.data() + 160, 240});
    EXPECT_EQ(general, fast) << int(k);
  }
}

// The builder's records decode to the image it stored, for indexed and RGB sources.
TEST(BuilderRoundTrip, DecodedRecordIsTheStoredImage) {
  std::mt19937 random(11);
  for (int width : {640, 320, 101}) {
    tools::RgbImage rgb;
    rgb.width = width;
    rgb.height = 48;
    for (int y = 0; y < rgb.height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool noise = x > width / 2 && y > 24;
        rgb.pixels.push_back({static_cast<uint8_t>(2 * x), static_cast<uint8_t>(2 * y),
                              static_cast<uint8_t>(noise ? random() : 128)});
      }
    }
    for (bool dither : {false, true}) {
      SCOPED_TRACE(std::to_string(width) + (dither ? " dithered" : ""));
      const auto image = tools::map_to_palette(rgb, tools::choose_palette(rgb), dither);
      std::string error;
      const auto encoded = tools::encode_picture(image, error);
      ASSERT_FALSE(encoded.record.empty()) << error;
      const auto decoded = tools::decode_record(encoded.record, false);
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->palette, image.palette);
      const int w = encoded.stored.width, first = w == 640 ? 0 : (640 - w) / 2 - 1;
      for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < w; ++x) {
          ASSERT_EQ(decoded->pixels[640 * y + first + x], encoded.stored.pixels[w * y + x])
              << x << "," << y;
        }
      }
      if (encoded.pairs < tools::kMaxPairs) {
        // Nothing was merged: the stored image is the source (plus the padding column).
        for (int y = 0; y < 48; ++y) {
          for (int x = 0; x < width; ++x) {
            ASSERT_EQ(encoded.stored.pixels[w * y + x], image.pixels[width * y + x]);
          }
        }
      }
    }
  }
}

TEST(BuilderPalette, DarkestFirstBrightestLastAndOwnPaletteKept) {
  tools::RgbImage rgb;
  rgb.width = 4;
  rgb.height = 1;
  rgb.pixels = {{255, 255, 255}, {0, 0, 170}, {170, 0, 0}, {0, 0, 0}};
  const auto palette = tools::choose_palette(rgb);
  EXPECT_EQ(palette[0], 0x00);
  EXPECT_EQ(palette[15], 0x3F);
  rgb.palette = {{0, 0, 170}, {255, 255, 85}, {3, 2, 1}};
  rgb.indices = {0, 1, 2, 1};
  const auto own = tools::ega_palette_of(rgb);
  ASSERT_TRUE(own);
  EXPECT_EQ((*own)[0], 0x02);
  EXPECT_EQ((*own)[1], 0x3D);
  EXPECT_EQ((*own)[2], 0x00);
  rgb.palette[2] = {40, 0, 0};  // not an EGA colour
  EXPECT_FALSE(tools::ega_palette_of(rgb));
}

}  // namespace
}  // namespace ruvo::test
