// Finding a picture: the index entries of both files, the candidate paths in their order,
// and the disk prompt that repeats until one of them opens.
#include "services/picture_files.h"

#include <array>
#include <string>

#include "console/prompts.h"
#include "services/runtime.h"

namespace ruvo {

namespace {

constexpr std::string_view kFloppyName1 = "A:\\DISK1.PIX";
constexpr std::string_view kFloppyName2 = "A:\\DISK2.PIX";
constexpr std::string_view kDiskPrompt = "Please insert disk X and press a key$";
constexpr std::size_t kDiskDigitPosition = 19;  // the "X"
constexpr uint8_t kFile2Entries = 128;

struct Candidate {
  std::string_view path;
  uint32_t offset = 0;
};

struct IndexEntry {
  bool present = false;
  uint32_t offset = 0;
};

IndexEntry index_entry(const PictureState& ps, uint8_t first_byte) {
  const auto& e = ps.PictureIndex;
  const uint32_t offset = e[first_byte] | e[first_byte + 1] << 8 | e[first_byte + 2] << 16;
  return {e[first_byte + 3] == 0, offset};
}

std::optional<uint16_t> open_at(Runtime& rt, const Candidate& candidate) {
  const std::optional<uint16_t> handle = rt.machine.dos.open(candidate.path);
  // The seek's result is not checked: a record beyond the end reads as empty and is refused.
  if (handle) rt.machine.dos.seek(*handle, candidate.offset);
  return handle;
}

}  // namespace

std::optional<uint16_t> open_picture_file(Runtime& rt, uint8_t picture) {
  if (picture >= kPictureCount) return std::nullopt;
  const ServiceState& s = rt.services;
  const std::string_view path1 = field_text(s.PicturePath1), path2 = field_text(s.PicturePath2);
  for (;;) {
    const IndexEntry in1 = index_entry(rt.pictures, static_cast<uint8_t>(4 * picture));
    const IndexEntry in2 =
        index_entry(rt.pictures, static_cast<uint8_t>(kFile2Entries + 4 * picture));
    if (!in1.present && !in2.present) return std::nullopt;
    std::array<Candidate, 4> candidates;
    std::size_t count = 0;
    char digit = '2';
    if (in1.present && in2.present) {
      // A path on a later drive letter is tried first.
      const bool second_first =
          static_cast<uint8_t>(s.PicturePath2[0]) > static_cast<uint8_t>(s.PicturePath1[0]);
      const Candidate c1{path1, in1.offset}, c2{path2, in2.offset};
      candidates = {second_first ? c2 : c1, second_first ? c1 : c2,
                    Candidate{kFloppyName2, in2.offset}, Candidate{kFloppyName1, in1.offset}};
      count = 4;
    } else if (in1.present) {
      candidates[0] = {path1, in1.offset};
      candidates[1] = {kFloppyName1, in1.offset};
      count = 2;
      digit = '1';
    } else {
      candidates[0] = {path2, in2.offset};
      candidates[1] = {kFloppyName2, in2.offset};
      count = 2;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (const auto handle = open_at(rt, candidates[i])) return handle;
    }
    std::string prompt(kDiskPrompt);
    prompt[kDiskDigitPosition] = digit;
    show_prompt_and_wait(rt, prompt);
  }
}

}  // namespace ruvo
