#pragma once
// Picture records: reading one from an open file, the prefix-coded symbols, the run-length
// coded XOR row data, the palette, and the four planes written into the PictureBuffer.
//
// The decoder never reads or writes outside its work areas. A record that breaks a limit
// (tree that never reaches a leaf, coded data that ends before the last symbol, more than
// 65,520 symbols, fewer symbols than the header and pair table need, N1 over 320, a title
// taller than 350, row data that ends before the last row) is refused: decode_picture
// reports false, the palette is left as it was and no picture is shown.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "pictures/pictures_state.h"

namespace ruvo {

class Machine;
struct Devices;
struct Pictures;

// What the header of a decoded record says, with the derived placement.
struct PictureLayout {
  uint8_t pair_count = 0;     // K, also the escape code of the row data
  uint16_t pair_columns = 0;  // N1: bytes of row data per row; the width is 2 x N1
  uint16_t height = 0;        // H, cut to 266 outside title mode
  uint16_t first_column = 0;  // screen column of the first picture pixel
  uint32_t row_data_start = 0;
  bool title = false;
};

// Fills a buffer with the record's next bytes; returns how many it could (fewer at the end of
// the record or on a read error).
using RecordReader = std::function<std::size_t(std::span<uint8_t>)>;

// Reads N, the tree, Q and up to 40,960 bytes of coded data. False when the record ends
// before its coded data (nothing of it can be shown).
bool read_picture_record(PictureState& ps, const RecordReader& read);
// The same from an open picture file, positioned at the record.
bool read_picture_record(Machine& machine, PictureState& ps, uint16_t handle);

// Decodes SymbolCount symbols into the SymbolBuffer. False when the count is over 65,520 or
// the coded data ends before the last symbol.
bool decode_symbols(PictureState& ps);

// Checks the header symbols and fills the PairTable. nullopt when a limit is broken.
std::optional<PictureLayout> read_picture_header(PictureState& ps, bool title_mode);

// Expands the row data and writes the planes in the layout's place. False when the row data
// ends before the last row.
bool write_picture_planes(PictureState& ps, const PictureLayout& layout);

// The 6-bit RRGGBB colour of a record as an EGA palette register value.
uint8_t convert_colour(uint8_t rrggbb);

// At a vertical retrace, the 16 palette registers from the 16 colours s6 to s21.
void program_palette(Devices& rt, std::span<const uint8_t, 16> colours);

// All of the above on the record read last, in TitleMode or in the picture-area layout. Sets
// LastPictureHeight and PictureLimit. False (nothing changed but RunValue and the work areas)
// when the record breaks a limit.
bool decode_picture(Pictures& rt);

// Where a converted row goes: its first byte in plane 0, and the distance between planes.
struct PlaneRow {
  uint8_t* row = nullptr;
  uint32_t plane_bytes = 0;
};

// The row of N1 pair numbers as 80 bytes in each plane. The general form handles any width;
// the full-width form is the fast path for 640-pixel pictures and gives the same bytes: it
// converts the pairs eight at a time and, given the pairs of the row two above (whose plane
// bytes must already be in place), converts only the groups of eight that differ from them.
void convert_row(const PictureState& ps, const PictureLayout& layout,
                 std::span<const uint8_t> pairs, PlaneRow out);
// Indexed by any byte, so no pair number can reach outside it.
using PairPlaneBits = std::array<uint64_t, 256>;
PairPlaneBits pair_plane_bits(const PictureState& ps, const PictureLayout& layout);
void convert_full_width_row(const PairPlaneBits& bits, std::span<const uint8_t> pairs,
                            std::span<const uint8_t> pairs_two_above, PlaneRow out);

}  // namespace ruvo
