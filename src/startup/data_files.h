#pragma once
// The game's data files RUVO0 to RUVO4: where they are looked for, how each is read, and the
// expansion of the coded dictionary (RUVO0) into the second segment.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "startup/startup_state.h"

namespace ruvo {

struct Program;

enum DataFile : int { kRuvo0 = 0, kRuvo1, kRuvo2, kRuvo3, kRuvo4 };

// Data-file maxima and places.
inline constexpr uint16_t kPictureIndexMax = 256;
inline constexpr uint16_t kMessageTableMax = 3856;
inline constexpr uint16_t kCodedDictionaryMax = 8752;
inline constexpr uint16_t kGameProgramMax = 65472;
inline constexpr uint16_t kMessageStreamFirstRead = 65520;
inline constexpr uint16_t kMessageStreamSecondRead = 12480;
inline constexpr uint16_t kMessageSplitOffset = 0x100;
// The expansion stops once it has written more than this.
inline constexpr std::size_t kDictionaryOutputLimit = 65472;
// A bare name and its NUL occupy the first 11 bytes of a name field; a prefix must leave
// room for them.
inline constexpr std::size_t kNamePartBytes = 11;
inline constexpr std::size_t kLongestPrefix = kDataFileNameSize - kNamePartBytes;

inline constexpr std::string_view kDataFileFailure = "Input file absent/corrupt.\r\r$";

// Puts the directory of the first picture file (up to and including its last '\' or ':',
// the first character excepted) in front of each name. An empty path or one without such a
// separator changes nothing. A prefix longer than kLongestPrefix is refused: false, the
// names unchanged.
bool prefix_data_file_names(std::array<DataFileName, kDataFileCount>& names,
                            std::string_view picture_path1);

// Opens the named data file, reads at most destination.size() bytes into destination and
// closes it. Returns the number of bytes read; a file that cannot be opened or read ends the
// program with the data-file failure. Bytes beyond the end of a short file keep their values.
uint16_t load_file(Program& rt, DataFile file, std::span<uint8_t> destination);
// The same, reading from the given offset of the file.
uint16_t load_file_at(Program& rt, DataFile file, uint32_t offset, std::span<uint8_t> destination);

// The loads of start-up, in the order it makes them.
void load_picture_index(Program& rt);   // RUVO4
void load_message_table(Program& rt);   // RUVO2, then MessageSplit from offset 0x100
void load_dictionary(Program& rt);      // RUVO0 at 0x0040, expanded into the second segment
void load_game_program(Program& rt);    // RUVO1 at 0x0040
void load_message_stream(Program& rt);  // RUVO3 in two reads

// Expands coded RUVO0 bytes into the second segment from its offset 0; returns the bytes
// written (3 per group). Reads nothing outside `coded`: a group whose bits run out is not
// written and ends the expansion, so a code tree that loops ends with its input.
std::size_t expand_dictionary(std::span<const uint8_t> coded, std::span<uint8_t> second_segment);

}  // namespace ruvo
