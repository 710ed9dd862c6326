#pragma once
// The video-memory moves of the picture code: latched copies between pages, plane copies
// from the PictureBuffer, and text restored from the TextUnderlay. Each leaves the standing
// EGA state (write mode 0, all planes enabled) as it found it.

#include <cstdint>

namespace ruvo {

struct Runtime;

inline constexpr uint16_t kPictureTopLine = 14;
inline constexpr uint16_t kLastUnderlayLine = 307;  // text rows 1-21 are mirrored
inline constexpr uint16_t kMenuBarLines = 21;

// Lines [from_line, from_line + lines) of one page to lines from to_line of another, all four
// planes at once through the latches.
void latched_copy_lines(Runtime& rt, uint16_t from_page, uint16_t from_line, uint16_t to_page,
                        uint16_t to_line, uint16_t lines);

// Plane rows [first_row, first_row + rows) of the PictureBuffer, whose planes are plane_bytes
// apart, to lines from to_line of a page, one plane at a time.
void copy_buffer_planes(Runtime& rt, uint32_t plane_bytes, uint16_t first_row, uint16_t rows,
                        uint16_t to_page, uint16_t to_line);

// Lines [first_line, first_line + lines) of a page as the text area would show them without
// picture and bar; only the mirrored lines 14-307 are touched.
void restore_text_lines(Runtime& rt, uint16_t page, uint16_t first_line, uint16_t lines);

}  // namespace ruvo
