#pragma once
// The screen's layout in mode 0x10: 80 columns by 25 rows of 8x14 cells on two pages of
// video memory, the status line in row 0, the picture area below it, then the menu bar and
// the text rows. A pixel line is kBytesPerLine (80) bytes of each plane.

#include <cstdint>

#include "machine/ega.h"

namespace ruvo {

inline constexpr uint16_t kColumns = 80;
inline constexpr uint16_t kRows = 25;
inline constexpr int kCellHeight = 14;
inline constexpr uint16_t kRowBytes = kCellHeight * kBytesPerLine;  // one text row: 1,120 bytes
inline constexpr uint16_t kBottomRowStart = 24 * kRowBytes;         // row 24, column 0
inline constexpr uint16_t kTextEnd = kRows * kRowBytes;             // end of the visible page
inline constexpr uint16_t kOtherPage = 0x8000;  // FrontPage ^ kOtherPage is the BackPage

// The picture area starts below the status line and holds at most 266 lines; the menu bar
// of 21 lines hangs below it.
inline constexpr uint16_t kPictureTopLine = kCellHeight;
inline constexpr uint16_t kAreaPlaneRows = 266;
inline constexpr uint16_t kMenuBarLines = 21;
// Text rows 1-21 (lines 14-307) can be covered by the picture and the bar; the TextUnderlay
// mirrors them. Rows 22-24 are never covered.
inline constexpr uint16_t kLastUnderlayLine = 307;
inline constexpr uint16_t kUnderlayBytes = 21 * kRowBytes;

}  // namespace ruvo
