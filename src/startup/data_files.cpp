// Loading of the data files and the expansion of the coded dictionary.
#include "startup/data_files.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "machine/front_end.h"
#include "machine/printable_text.h"
#include "services/program_end.h"
#include "startup/program.h"

namespace ruvo {

bool prefix_data_file_names(std::array<DataFileName, kDataFileCount>& names,
                            std::string_view picture_path1) {
  // Backwards from the last character; the first character is never a separator here.
  std::size_t length = 0;
  for (std::size_t i = picture_path1.size(); i > 1; --i) {
    const char c = picture_path1[i - 1];
    if (c == '\\' || c == ':') {
      length = i;
      break;
    }
  }
  if (length == 0) return true;
  if (length > kLongestPrefix) return false;
  for (DataFileName& name : names) {
    for (std::size_t i = kNamePartBytes; i-- > 0;) name[length + i] = name[i];
    std::copy_n(picture_path1.begin(), length, name.begin());
  }
  return true;
}

namespace {

// The data file's name without its folder ("RUVO2"), as the player knows it.
std::string_view bare_name(std::string_view dos_path) {
  const std::size_t separator = dos_path.find_last_of("\\:");
  return separator == std::string_view::npos ? dos_path : dos_path.substr(separator + 1);
}

[[noreturn]] void data_file_failure(Program& rt, DataFile file) {
  const std::string_view dos_path = field_text(rt.startup.DataFileNames[file]);
  const ResolvedPath resolved = rt.machine.drives.resolve(dos_path);
  std::string detail = "Cannot read " + std::string(dos_path);
  if (!resolved.host.empty()) detail += " (host file " + resolved.host.string() + ")";
  std::string for_player = "The game cannot start: its file " + std::string(bare_name(dos_path)) +
                           " cannot be read";
  if (const std::string& reason = rt.machine.dos.host_error(); !reason.empty()) {
    detail += ": " + reason;
    for_player += " (" + reason + ")";
  }
  exit_to_dos(rt, kDataFileFailure, kExitFatal, detail, for_player + ".");
}

uint16_t read_file(Program& rt, DataFile file, std::optional<uint32_t> offset,
                   std::span<uint8_t> destination) {
  Dos& dos = rt.machine.dos;
  const std::optional<uint16_t> handle = dos.open(field_text(rt.startup.DataFileNames[file]));
  if (!handle) data_file_failure(rt, file);
  // On a failed seek or read the handle stays open, as DOS closes it when the program ends.
  if (offset && !dos.seek(*handle, *offset)) data_file_failure(rt, file);
  const std::optional<uint16_t> count = dos.read(*handle, destination);
  if (!count) data_file_failure(rt, file);
  dos.close(*handle);
  return *count;
}

// A data file shorter than its own tables say is read as it is, as the original reads it (the
// missing part is blank text), and standard error and the front end say which file it was.
// `tables`: the file whose tables say so, when it is another.
void report_short_file(Program& rt, DataFile file, std::size_t bytes, const std::string& need,
                       std::optional<DataFile> tables = std::nullopt) {
  const std::string_view dos_path = field_text(rt.startup.DataFileNames[file]);
  const ResolvedPath resolved = rt.machine.drives.resolve(dos_path);
  const std::string host =
      resolved.host.empty() ? std::string() : " (host file " + resolved.host.string() + ")";
  report_error(std::string(dos_path) + host + " has " + std::to_string(bytes) +
               " bytes, shorter than its own tables say (" + need + ")");
  const std::string name(bare_name(dos_path));
  const std::string culprit =
      tables ? std::string(bare_name(field_text(rt.startup.DataFileNames[*tables]))) + " or " +
                   name + " is damaged, or they are not the same game's."
             : name + " is damaged, or is not this game's.";
  rt.machine.front_end.data_file_problem(
      rt.machine, "The game cannot start: its file " + name + " has " + std::to_string(bytes) +
                      " bytes, fewer than the game's tables say (" + need + "). " + culprit);
}

constexpr uint16_t kMessageNumbers = 1800;

}  // namespace

uint16_t load_file(Program& rt, DataFile file, std::span<uint8_t> destination) {
  return read_file(rt, file, std::nullopt, destination);
}

uint16_t load_file_at(Program& rt, DataFile file, uint32_t offset, std::span<uint8_t> destination) {
  return read_file(rt, file, offset, destination);
}

void load_picture_index(Program& rt) {
  load_file(rt, kRuvo4, std::span(rt.pictures.PictureIndex).first(kPictureIndexMax));
}

void load_message_table(Program& rt) {
  auto& table = rt.messages.MessageTable;
  const uint16_t length = load_file(rt, kRuvo2, std::span(table).first(kMessageTableMax));
  if (length < kMessageTableMax)
    report_short_file(rt, kRuvo2, length, "its table has " + std::to_string(kMessageTableMax));
  rt.messages.MessageSplit =
      static_cast<uint16_t>(table[kMessageSplitOffset] << 8 | table[kMessageSplitOffset + 1]);
  table[kMessageSplitOffset] = 0;
  table[kMessageSplitOffset + 1] = 0;
}

void load_dictionary(Program& rt) {
  const std::span<uint8_t> coded =
      std::span(rt.cpu.image.bytes).subspan(kProgramBase, kCodedDictionaryMax);
  const uint16_t length = load_file(rt, kRuvo0, coded);
  const std::size_t expanded = expand_dictionary(coded.first(length), rt.second_segment);
  // The code tree's size, the tree and the group count come first; each group gives 3 bytes.
  const std::size_t tree = length > 0 ? coded[0] : 0;
  const std::size_t groups = length >= tree + 3 ? (coded[tree + 1] << 8 | coded[tree + 2]) : 0;
  const std::size_t expected =
      std::min(3 * groups, std::min(rt.second_segment.size(), kDictionaryOutputLimit));
  if (length < tree + 3 || expanded < expected) {
    report_short_file(rt, kRuvo0, length,
                      length < tree + 3 ? "no room for its code tree and group count"
                                        : "its coded groups end early");
  }
}

void load_game_program(Program& rt) {
  load_file(rt, kRuvo1, std::span(rt.cpu.image.bytes).subspan(kProgramBase, kGameProgramMax));
}

void load_message_stream(Program& rt) {
  const std::span<uint8_t> stream(rt.messages.MessageStream);
  const uint32_t first = load_file(rt, kRuvo3, stream.first(kMessageStreamFirstRead));
  const uint32_t second =
      load_file_at(rt, kRuvo3, kMessageStreamFirstRead,
                   stream.subspan(kMessageStreamFirstRead, kMessageStreamSecondRead));
  const uint32_t length = first < kMessageStreamFirstRead ? first : first + second;
  // The furthest message start in the table (messages from MessageSplit on lie 65,536 further).
  const auto& table = rt.messages.MessageTable;
  uint32_t furthest = 0;
  for (uint16_t n = 0; n < kMessageNumbers; ++n) {
    const uint32_t offset =
        table[kMessageSplitOffset + 2 * n] << 8 | table[kMessageSplitOffset + 2 * n + 1];
    if (offset != 0 || n == 0)
      furthest = std::max(furthest, offset + (n < rt.messages.MessageSplit ? 0u : 65536u));
  }
  if (furthest >= length)
    report_short_file(rt, kRuvo3, length, "a message starts at byte " + std::to_string(furthest),
                      kRuvo2);
}

namespace {

// Reads the coded bit stream, most significant bit first, never past its end.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::optional<bool> next() {
    if (position_ / 8 >= bytes_.size()) return std::nullopt;
    const bool bit = (bytes_[position_ / 8] >> (7 - position_ % 8)) & 1;
    ++position_;
    return bit;
  }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t position_ = 0;
};

// The code tree: node k is bytes 2k (bit 1) and 2k+1 (bit 0). Node numbers are below 0x80,
// so 256 bytes hold every node a byte can name; bytes past the tree read as 0.
using CodeTree = std::array<uint8_t, 256>;

std::optional<uint8_t> decode_symbol(const CodeTree& tree, BitReader& bits) {
  uint8_t node = 0;
  for (;;) {
    const std::optional<bool> bit = bits.next();
    if (!bit) return std::nullopt;
    const uint8_t next = tree[2 * node + (*bit ? 0 : 1)];
    if (next & 0x80) return static_cast<uint8_t>(next & 0x3F);
    node = next;
  }
}

}  // namespace

std::size_t expand_dictionary(std::span<const uint8_t> coded, std::span<uint8_t> second_segment) {
  if (coded.empty()) return 0;
  const std::size_t tree_size = coded[0];
  CodeTree tree{};
  const std::span<const uint8_t> after_size = coded.subspan(1);
  std::copy_n(after_size.begin(), std::min(tree_size, after_size.size()), tree.begin());
  if (coded.size() < tree_size + 3) return 0;  // no group count: no groups
  const uint16_t groups = static_cast<uint16_t>(coded[tree_size + 1] << 8 | coded[tree_size + 2]);
  BitReader bits(coded.subspan(tree_size + 3));

  std::size_t written = 0;
  for (uint16_t g = 0; g < groups && written <= kDictionaryOutputLimit; ++g) {
    std::array<uint8_t, 4> s{};
    for (uint8_t& symbol : s) {
      const std::optional<uint8_t> decoded = decode_symbol(tree, bits);
      if (!decoded) return written;
      symbol = *decoded;
    }
    if (written + 3 > second_segment.size()) break;
    second_segment[written++] = static_cast<uint8_t>((s[3] >> 4 & 3) << 6 | s[0]);
    second_segment[written++] = static_cast<uint8_t>((s[3] >> 2 & 3) << 6 | s[1]);
    second_segment[written++] = static_cast<uint8_t>((s[3] & 3) << 6 | s[2]);
  }
  return written;
}

}  // namespace ruvo
