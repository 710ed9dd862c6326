// Hostile resume files: every saved field in turn set to the extremes of its type (minimum,
// maximum, -1), to the ends of its declared range and just past them, in a file whose checksum
// is right. Each is refused with a message (always when past the range), or restores a state
// the game plays on from, in this process under the sanitizers of the test build (a state that
// reaches outside a buffer or loads an invalid value ends the test) and in ruvo built without
// them (where it would crash).
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "game_play.h"
#include "resuming.h"
#include "shell_command.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_file.h"
#include "snapshot_bytes.h"
#include "temp_folder.h"

namespace ruvo::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kStart = "{Enter}{wait 20}{click 240 215}x shell\n";
// Typed after the restore: keys for the line editor (a letter, the cursor keys, Backspace,
// recall), the menus and a command.
constexpr const char* kRest = "ab{left}{left}{del}{bs}{end}\n{esc}\n{click 240 215}look\n";

struct Moment {
  Bytes file;
  std::vector<SavedField> fields;
};

const Moment& moment() {
  static const Moment kept = [] {
    const TempFolder folder;
    GamePlay first(kStart, resuming(folder));
    const std::string written = folder.read(kResumeFileName);
    auto decoded = decode_snapshot_file(
        {reinterpret_cast<const uint8_t*>(written.data()), written.size()}, first.program());
    EXPECT_TRUE(std::holds_alternative<StoredSnapshot>(decoded));
    return Moment{encode_snapshot_file(std::get<StoredSnapshot>(decoded),
                                       snapshot_writing(first.program()), Compression::kStored),
                  saved_fields(first.program())};
  }();
  return kept;
}

// The value `number` in every number of the field's encoding (an optional then holds it).
Bytes filled(const SavedField& field, int64_t number) {
  Bytes value;
  const std::size_t count = (field.encoded_size - (field.optional ? 1 : 0)) / field.number_size;
  if (field.optional) value.push_back(1);
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t b = 0; b < field.number_size; ++b)
      value.push_back(static_cast<uint8_t>(static_cast<uint64_t>(number) >> (8 * b)));
  return value;
}

// The first bytes of a value, in hex, for a failure's message.
std::string text_of(const Bytes& value) {
  std::string text;
  char hex[4];
  for (std::size_t i = 0; i < value.size() && i < 9; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", value[i]);
    text += hex;
  }
  return value.size() > 9 ? text + "..." : text;
}

// The number a field holds after `number` is stored in it (cut to its size).
int64_t stored(const SavedField& field, int64_t number) {
  const int bits = static_cast<int>(8 * field.number_size);
  if (bits == 64) return number;
  const uint64_t cut = static_cast<uint64_t>(number) & ((uint64_t{1} << bits) - 1);
  const bool negative = field.number_signed && (cut >> (bits - 1)) != 0;
  return negative ? static_cast<int64_t>(cut) - (int64_t{1} << bits) : static_cast<int64_t>(cut);
}

struct HostileValue {
  Bytes bytes;
  bool outside_range = false;  // must be refused
};

// The hostile values of a field: numbers at the ends of their type, at the ends of their range
// and just past it; for a struct, every byte 0x00, 0xFF, 0x7F and 0x80.
std::vector<HostileValue> hostile_values(const SavedField& field) {
  std::vector<HostileValue> values;
  if (field.number_size == 0) {
    for (const uint8_t byte : {0x00, 0xFF, 0x7F, 0x80})
      values.push_back({Bytes(field.encoded_size, byte)});
    return values;
  }
  const int bits = static_cast<int>(8 * field.number_size);
  const int64_t low = !field.number_signed ? 0
                      : bits == 64         ? std::numeric_limits<int64_t>::min()
                                           : -(int64_t{1} << (bits - 1));
  const int64_t high = bits == 64            ? std::numeric_limits<int64_t>::max()
                       : field.number_signed ? (int64_t{1} << (bits - 1)) - 1
                                             : (int64_t{1} << bits) - 1;
  std::vector<int64_t> numbers = {low, high, -1};
  if (field.range) {
    numbers.insert(numbers.end(), {field.range->first - 1, field.range->first, field.range->second,
                                   field.range->second + 1});
  }
  for (const int64_t number : numbers) {
    const int64_t held = stored(field, number);
    values.push_back({filled(field, number),
                      field.range && (held < field.range->first || held > field.range->second)});
  }
  return values;
}

// Plays on from the file in `folder` in this process; true when it was refused.
bool refused_here(const TempFolder& folder) {
  ::testing::internal::CaptureStderr();
  // A hostile memory image is a hostile program: it may compute for ever.
  const GamePlay resumed(kRest, resuming(folder), UndoHistory::Compression::kWhileWaiting,
                         50'000'000);
  return ::testing::internal::GetCapturedStderr().find("is refused: ") != std::string::npos;
}

// The same through ruvo built without the sanitizers, where a bad index crashes rather than
// being reported: the run ends with one of its exit statuses, never by a signal.
void expect_release_run_ends(const TempFolder& folder, const std::string& what) {
  static const std::string binary = RUVO_UNSANITIZED_BINARY;
  if (binary.empty() || !std::filesystem::exists(binary)) return;
  const CommandOutcome r = run_command(
      shell_quoted(binary) + " --headless --mouse --resume --max-instructions 50000000 --keys " +
      shell_quoted(kRest) + " --save-dir " + shell_quoted(folder.path()) +
      " " GAME_DIR " </dev/null");
  EXPECT_TRUE(r.status >= 0 && r.status <= 3) << what << ": status " << r.status << "\n"
                                              << r.output;
}

class Hostile : public ::testing::TestWithParam<const char*> {};

TEST_P(Hostile, EachValueIsRefusedOrPlaysOn) {
  const Moment& kept = moment();
  int refused = 0, played = 0;
  for (const SavedField& field : kept.fields) {
    if (!field.name.starts_with(GetParam())) continue;
    // Named before it runs: the sanitizers' report of a crash goes to the captured stderr.
    std::printf("%s\n", field.name.c_str());
    std::fflush(stdout);
    for (const HostileValue& value : hostile_values(field)) {
      SnapshotBytes bytes(kept.file);
      bytes.value(field.name) = value.bytes;
      const TempFolder folder;
      folder.write(kResumeFileName, bytes.file());
      const std::string what = field.name + " = " + text_of(value.bytes);
      const bool refused_in_process = refused_here(folder);
      EXPECT_TRUE(refused_in_process || !value.outside_range) << what << " is past its range";
      ++(refused_in_process ? refused : played);
      folder.write(kResumeFileName, bytes.file());  // as it was before the run above
      expect_release_run_ends(folder, what);
    }
  }
  RecordProperty("refused", refused);
  RecordProperty("played", played);
  EXPECT_GT(refused + played, 0);
}

// One test per part, so that the parts run side by side.
INSTANTIATE_TEST_SUITE_P(Parts, Hostile,
                         ::testing::Values("machine.ega.", "machine.keyboard_buffer.",
                                           "machine.mouse.", "machine.dos.", "machine.bios.",
                                           "machine.retrace", "machine.wait", "machine.empty",
                                           "machine.mouse_reads", "screen.", "keyboard.", "menus.",
                                           "console.", "pictures.", "messages.", "cpu.",
                                           "second_segment", "services.", "startup."),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : std::string(info.param))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace ruvo::test
