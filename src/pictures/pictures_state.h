#pragma once
// State of the pictures subsystem: one struct whose members carry the system's names and
// initial values. Owned and filled in by the pictures code.

#include <array>
#include <cstdint>

#include "screen/geometry.h"

namespace ruvo {

inline constexpr uint32_t kTreeAreaBytes = 256;
inline constexpr uint32_t kSymbolBufferBytes = 65520;
inline constexpr uint32_t kPictureBufferBytes = 112000;
inline constexpr uint32_t kRowBufferBytes = 17024;
inline constexpr uint32_t kPairTableBytes = 256;
inline constexpr uint32_t kCodedDataBytes = 40960;
inline constexpr uint32_t kRowChunkBytes = 16384;
// A record's symbol count is 4Q + 3 for a 16-bit Q.
inline constexpr uint32_t kLargestSymbolCount = 4 * 0xFFFF + 3;

// Picture-area layout: kAreaPlaneRows (266) rows per plane; title layout: 350 rows per plane.
inline constexpr uint16_t kTitlePlaneRows = 350;

// The fastest AreaSpeed (the step table's steps shifted left by it).
inline constexpr uint8_t kMaxAreaSpeed = 3;

// Step sizes of the opening and closing animation, in lines, before the AreaSpeed shift.
inline constexpr std::array<uint8_t, 27> kStepTable = {2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,
                                                       5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 9, 15};

struct PictureState {
  // RUVO4: entry n of file 1 at byte 4n, of file 2 at byte 128 + 4n (little-endian offsets;
  // a non-zero fourth byte marks the picture absent from that file).
  std::array<uint8_t, 256> PictureIndex{};

  // 280 until a picture is decoded; the area is never opened beyond 266 lines regardless.
  uint16_t PictureLimit = 280;
  uint16_t LastPictureHeight = 0;
  int16_t LastResize = 0;
  int16_t PreviousResize = 0;
  bool BackPageRebuilt = false;

  bool TitleMode = false;
  uint8_t AreaSpeed = 1;
  // The value a run repeats; carried from one picture to the next.
  uint8_t RunValue = 0;

  // Work areas of the decoder.
  std::array<uint8_t, kTreeAreaBytes> PrefixCodeTree{};
  uint32_t SymbolCount = 0;  // 4Q + 3 as read; checked against SymbolBuffer before decoding
  uint32_t CodedBytes = 0;   // bytes of coded data actually read
  std::array<uint8_t, kSymbolBufferBytes> SymbolBuffer{};
  std::array<uint8_t, kPictureBufferBytes> PictureBuffer{};
  std::array<uint8_t, kRowBufferBytes> RowBuffer{};
  std::array<uint8_t, kPairTableBytes> PairTable{};

  template <class Fields>
  void describe(Fields& f) {
    f.not_saved(PictureIndex, "loaded at start-up from the game's files (its identity)");
    f.saved("PictureLimit", PictureLimit, 0, kTitlePlaneRows);
    f.saved("LastPictureHeight", LastPictureHeight, 0, kTitlePlaneRows);
    f.saved("LastResize", LastResize, -kAreaPlaneRows, kAreaPlaneRows);
    f.saved("PreviousResize", PreviousResize, -kAreaPlaneRows, kAreaPlaneRows);
    f.saved("BackPageRebuilt", BackPageRebuilt);
    f.saved("TitleMode", TitleMode);
    f.saved("AreaSpeed", AreaSpeed, 0, kMaxAreaSpeed);
    f.saved("RunValue", RunValue);
    f.saved("PrefixCodeTree", PrefixCodeTree);
    f.saved("SymbolCount", SymbolCount, 0, kLargestSymbolCount);
    f.saved("CodedBytes", CodedBytes, 0, kCodedDataBytes);
    f.saved("SymbolBuffer", SymbolBuffer);
    f.saved("PictureBuffer", PictureBuffer);
    f.saved("RowBuffer", RowBuffer);
    f.saved("PairTable", PairTable);
  }
};

}  // namespace ruvo
