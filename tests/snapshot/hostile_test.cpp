// Hostile resume files: every saved field in turn set to the extremes of its type (minimum,
// maximum, -1) and just past its declared range, in a file whose checksum is right. Each is
// refused with a message, or restores a state the game plays on from (under the sanitizers of
// the test build, a state that reaches outside a buffer or loads an invalid value ends the
// test).
#include <gtest/gtest.h>

#include <limits>

#include "game_play.h"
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

ResumePlan resuming(const TempFolder& folder) {
  Options options;
  options.headless = true;
  options.resume = ResumeChoice::kResume;
  return resume_plan(options, folder.path(), false);
}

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

// The hostile values of a field: numbers at the ends of their type and past their range;
// for a struct, every byte 0x00, 0xFF, 0x7F and 0x80.
std::vector<Bytes> hostile_values(const SavedField& field) {
  std::vector<Bytes> values;
  if (field.number_size == 0) {
    for (const uint8_t byte : {0x00, 0xFF, 0x7F, 0x80})
      values.push_back(Bytes(field.encoded_size, byte));
    return values;
  }
  const int bits = static_cast<int>(8 * field.number_size);
  const int64_t low = !field.number_signed ? 0
                      : bits == 64         ? std::numeric_limits<int64_t>::min()
                                           : -(int64_t{1} << (bits - 1));
  const int64_t high = bits == 64            ? std::numeric_limits<int64_t>::max()
                       : field.number_signed ? (int64_t{1} << (bits - 1)) - 1
                                             : (int64_t{1} << bits) - 1;
  for (const int64_t number : {low, high, int64_t{-1}}) values.push_back(filled(field, number));
  if (field.range) {
    values.push_back(filled(field, field.range->first - 1));
    values.push_back(filled(field, field.range->second + 1));
  }
  return values;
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
    for (const Bytes& value : hostile_values(field)) {
      SnapshotBytes bytes(kept.file);
      bytes.value(field.name) = value;
      const TempFolder folder;
      folder.write(kResumeFileName, bytes.file());
      ::testing::internal::CaptureStderr();
      // A hostile memory image is a hostile program: it may compute for ever.
      const GamePlay resumed(kRest, resuming(folder), UndoHistory::Compression::kWhileWaiting,
                             50'000'000);
      const std::string said = ::testing::internal::GetCapturedStderr();
      if (said.find("is refused: ") != std::string::npos) {
        ++refused;
      } else {
        ++played;
      }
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
                                           "second_segment", "services.", "startup.",
                                           "shown_picture"),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : std::string(info.param))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace ruvo::test
