// The screen read back through the glyphs passed in.
#include "frontends/capture/screen_capture.h"

namespace ruvo {

// Where two codes share a picture (a blank font, or space and an empty glyph) the lower code
// wins.
ScreenTextReader::ScreenTextReader(std::span<const Glyph> glyphs) {
  // The margins must be complete before the second loop, whose without_margins calls depend on
  // them.
  margin_.fill(true);
  for (const Glyph& glyph : glyphs)
    for (int i = 0; i < kCellLines; ++i) margin_[i] = margin_[i] && glyph.lines[i] == 0;
  // Goes from the last glyph to the first, so an earlier glyph overwrites a later one with the
  // same picture; the lower code wins only if the glyphs come in ascending order.
  for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend(); ++glyph) {
    Cell inverted{};
    for (int i = 0; i < kCellLines; ++i) inverted[i] = static_cast<uint8_t>(~glyph->lines[i]);
    for (const Cell& cell : {inverted, glyph->lines}) {
      exact_[cell] = glyph->code;
      drawn_lines_[without_margins(cell)] = glyph->code;
    }
  }
}

ScreenTextReader::Cell ScreenTextReader::without_margins(Cell cell) const {
  for (int i = 0; i < kCellLines; ++i)
    if (margin_[i]) cell[i] = 0;
  return cell;
}

std::string ScreenTextReader::read(const Ega& ega, const CoveredBox& covered) const {
  const auto byte_at = [&](uint16_t offset) {
    const auto into = static_cast<uint16_t>(offset - covered.at);
    const int line = into / kBytesPerLine, b = into % kBytesPerLine;
    if (line < covered.lines && b < covered.bytes) {
      const int index = line * covered.bytes + b;
      return covered.saved[static_cast<std::size_t>(index)];
    }
    return ega.plane_byte(0, offset);
  };
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      Cell cell{};
      for (int i = 0; i < kCellLines; ++i) {
        const auto offset = static_cast<uint16_t>(ega.start_address() +
                                                  (row * kCellLines + i) * kBytesPerLine + column);
        cell[i] = byte_at(offset);
      }
      line += read_cell(cell);
    }
    // On a blank row the search gives npos, and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 0) text += '\n';
    text += line;
  }
  return text;
}

char ScreenTextReader::read_cell(const Cell& cell) const {
  // The whole cell goes first: with margins cleared, a normal glyph and another's inverted form
  // can become the same key.
  if (const auto found = exact_.find(cell); found != exact_.end()) return found->second;
  const auto found = drawn_lines_.find(without_margins(cell));
  return found != drawn_lines_.end() ? found->second : ' ';
}

}  // namespace ruvo
