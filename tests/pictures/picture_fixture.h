#pragma once
// A Runtime on our machine with a scripted front end and a temporary drive C, records built
// by hand from the record layout (a fixed 7-bit code), a reference expansion of the symbols,
// and readers for the pixels and text of the EGA pages. A failing picture comparison leaves
// a PNG of what was shown next to one of what was expected.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "screen/font.h"
#include "png_image.h"
#include "services/runtime.h"
#include "machine/front_end.h"
#include "machine/program_exit.h"

namespace ruvo::test {

// Calls `on_idle` whenever the program polls for a key and finds none; when it is not set
// (or returns false) the run ends as a headless run out of input would.
class PictureFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine&) override { ++frames; }
  void player_awaited(Machine& machine, const PlayerWait&) override {
    ++idle_polls;
    if (on_idle && on_idle(machine)) return;
    throw ProgramExit{kExitInputEnded, "script ended"};
  }
  std::function<bool(Machine&)> on_idle;
  int frames = 0, idle_polls = 0;
};

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruvo-pic-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

// Symbols of a picture: header, palette and pair table; row data is appended by the test.
struct PictureSymbols {
  std::vector<uint8_t> s;
  PictureSymbols(uint16_t n1, uint16_t height, std::vector<std::pair<uint8_t, uint8_t>> pairs,
                 std::array<uint8_t, 16> palette = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A,
                                                    0x3B, 0x3C, 0x3D, 0x3E, 0x3F}) {
    const uint8_t k = static_cast<uint8_t>(pairs.size());
    s = {0,
         k,
         static_cast<uint8_t>(n1 >> 6),
         static_cast<uint8_t>(n1 & 63),
         static_cast<uint8_t>(height >> 6),
         static_cast<uint8_t>(height & 63)};
    for (uint8_t colour : palette) s.push_back(colour);
    for (auto& p : pairs) s.push_back(p.first);
    for (auto& p : pairs) s.push_back(p.second);
  }
  PictureSymbols& add(std::initializer_list<uint8_t> more) {
    s.insert(s.end(), more);
    return *this;
  }
  PictureSymbols& repeat(uint8_t symbol, std::size_t times) {
    s.insert(s.end(), times, symbol);
    return *this;
  }
};

// A record with the complete 7-bit code: node k (0-62) leads to nodes 2k+1 (bit 0) and 2k+2
// (bit 1); nodes 63-126 lead to the leaves. Each symbol is its own 7 bits, high bit first.
// The symbols are padded with `pad` to a count of the form 4Q + 3.
inline std::vector<uint8_t> hand_record(std::vector<uint8_t> symbols, uint8_t pad = 0) {
  while (symbols.size() % 4 != 3) symbols.push_back(pad);
  std::vector<uint8_t> record = {254};
  for (int k = 0; k < 127; ++k) {
    if (k < 63) {
      record.push_back(static_cast<uint8_t>(2 * k + 2));
      record.push_back(static_cast<uint8_t>(2 * k + 1));
    } else {
      const int path = k + 1 - 64;
      record.push_back(static_cast<uint8_t>(0x80 | (path << 1 | 1)));
      record.push_back(static_cast<uint8_t>(0x80 | path << 1));
    }
  }
  const std::size_t q = (symbols.size() - 3) / 4;
  record.push_back(static_cast<uint8_t>(q >> 8));
  record.push_back(static_cast<uint8_t>(q));
  uint32_t bits = 0;
  for (uint8_t sym : symbols) {
    for (int b = 6; b >= 0; --b, ++bits) {
      if (bits % 8 == 0) record.push_back(0);
      if (sym >> b & 1) record.back() |= static_cast<uint8_t>(0x80 >> (bits % 8));
    }
  }
  return record;
}

// The screen colours of a picture's rows straight from the record layout: 640 per row, the
// first `rows` rows; `run_value` is what the previous picture left, `table` the 256-byte pair
// table area (beyond its first 2K entries it holds what earlier pictures left there).
inline std::vector<uint8_t> reference_pixels(const std::vector<uint8_t>& s, int rows,
                                             const std::array<uint8_t, 256>& table,
                                             uint8_t run_value = 0) {
  const int k = s[1], n1 = s[2] << 6 | s[3], w = 2 * n1;
  std::vector<uint8_t> diffs;
  uint8_t value = run_value;
  for (std::size_t i = 22 + 2 * k; i < s.size();) {
    const uint8_t v = s[i++];
    if (v < k) {
      diffs.push_back(value = v);
    } else if (v == k) {
      diffs.push_back(value = s[i++]);
    } else {
      diffs.insert(diffs.end(), v - k, value);
    }
  }
  std::vector<uint8_t> pairs(diffs.size());
  for (std::size_t i = 0; i < diffs.size(); ++i) {
    pairs[i] = diffs[i] ^ (i >= static_cast<std::size_t>(w) ? pairs[i - w] : 0);
  }
  const int left = (640 - w) / 2;
  std::vector<uint8_t> pixels(640u * rows, 0);
  for (int y = 0; y < rows; ++y) {
    // Column c takes the next picture pixel when x = (c + 1) mod 640 lies in [L, R).
    for (int c = 0, p = 0; c < 640; ++c) {
      const int x = (c + 1) % 640;
      if (x < left || x >= left + w) continue;
      const uint8_t v = pairs.at(static_cast<std::size_t>(y) * n1 + p / 2);
      pixels[640u * y + c] = (p % 2 == 0 ? table[v] : table[(k + v) & 0xFF]) & 15;
      ++p;
    }
  }
  return pixels;
}

// Compares two 640-wide images; on a difference both are written as PNG for a person.
inline void expect_same_pixels(const std::vector<uint8_t>& shown,
                               const std::vector<uint8_t>& expected, const std::string& name) {
  ASSERT_EQ(shown.size(), expected.size());
  if (shown == expected) return;
  std::size_t first = 0;
  while (shown[first] == expected[first]) ++first;
  ADD_FAILURE() << name << ": first difference at line " << first / 640 << ", column "
                << first % 640 << "; see " << name << "-shown.png and -expected.png";
  for (const auto& [suffix, pixels] :
       {std::pair{"-shown.png", &shown}, {"-expected.png", &expected}}) {
    tools::IndexedImage image{640, static_cast<int>(pixels->size() / 640), *pixels,
                              kDefaultPalette};
    tools::write_indexed_png(name + suffix, image);
  }
}

class PictureTest : public ::testing::Test {
 protected:
  PictureTest() {
    Drives drives;
    drives.mount('C', folder_.path());
    drives.set_current('C');
    machine_ = std::make_unique<Machine>(front_end_, std::move(drives), PrinterDevice());
    rt_ = std::make_unique<Runtime>(*machine_);
    rt_->screen.CrtPort = 0x3D4;
    rt_->screen.CrtStatusPort = 0x3DA;
    set_path(rt_->services.PicturePath1, "C:\\DISK1.PIX");
    set_path(rt_->services.PicturePath2, "C:\\DISK2.PIX");
  }

  template <std::size_t N>
  static void set_path(std::array<char, N>& field, std::string_view path) {
    field.fill(0);
    std::copy(path.begin(), path.end(), field.begin());
  }

  Runtime& rt() { return *rt_; }
  PictureState& ps() { return rt_->pictures; }
  ScreenState& scr() { return rt_->screen; }
  Ega& ega() { return machine_->ega; }

  // The colour of a pixel of a page, from its four planes.
  uint8_t pixel(uint16_t page, int line, int column) {
    const uint16_t at = static_cast<uint16_t>(page + 80 * line + column / 8);
    uint8_t colour = 0;
    for (int b = 0; b < 4; ++b) colour |= ((ega().plane_byte(b, at) >> (7 - column % 8)) & 1) << b;
    return colour;
  }
  std::vector<uint8_t> page_lines(uint16_t page, int first, int count) {
    std::vector<uint8_t> out;
    for (int y = first; y < first + count; ++y) {
      for (int c = 0; c < 640; ++c) out.push_back(pixel(page, y, c));
    }
    return out;
  }
  // The colours of PictureBuffer plane rows in a layout with the given rows per plane.
  std::vector<uint8_t> buffer_rows(int rows_per_plane, int first, int count) {
    std::vector<uint8_t> out;
    for (int y = first; y < first + count; ++y) {
      for (int c = 0; c < 640; ++c) {
        uint8_t colour = 0;
        for (int b = 0; b < 4; ++b) {
          const uint8_t byte = ps().PictureBuffer[rows_per_plane * 80 * b + 80 * y + c / 8];
          colour |= ((byte >> (7 - c % 8)) & 1) << b;
        }
        out.push_back(colour);
      }
    }
    return out;
  }

  // The character in a text cell of a page ('?' when it is no glyph).
  char cell(uint16_t page, int row, int column) {
    const uint16_t base = static_cast<uint16_t>(page + kRowBytes * row + column);
    for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
      if (code == '_') continue;
      const auto glyph = font_glyph(static_cast<uint8_t>(code));
      bool same = true;
      for (int k = 0; k < kGlyphHeight && same; ++k) {
        same = ega().plane_byte(0, static_cast<uint16_t>(base + kBytesPerLine * k)) == glyph[k];
      }
      if (same) return static_cast<char>(code);
    }
    return '?';
  }
  std::string row_text(int row, uint16_t page) {
    std::string text;
    for (int c = 0; c < kColumns; ++c) text += cell(page, row, c);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string row_text(int row) { return row_text(row, rt_->screen.FrontPage); }

  TempFolder folder_;
  PictureFrontEnd front_end_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace ruvo::test
