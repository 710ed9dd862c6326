#pragma once
// The PictureBuffer's planes copied into a page, one plane at a time; leaves the standing EGA
// state (write mode 0, all planes enabled) as it found it.

#include <cstdint>

namespace ruvo {

class Machine;
struct PictureState;

// Plane rows [first_row, first_row + rows) of the PictureBuffer, whose planes are plane_bytes
// apart, to lines from to_line of a page.
void copy_buffer_planes(Machine& machine, const PictureState& ps, uint32_t plane_bytes,
                        uint16_t first_row, uint16_t rows, uint16_t to_page, uint16_t to_line);

}  // namespace ruvo
