// A file of another build: records it does not know are skipped, fields it lacks take a new
// game's values, and a field of another size makes the file one that cannot be continued.
#include <gtest/gtest.h>

#include <functional>

#include "game_play.h"
#include "resuming.h"
#include "snapshot/resume_file.h"
#include "snapshot/snapshot_file.h"
#include "snapshot_bytes.h"
#include "temp_folder.h"

namespace ruvo::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kStart = "{Enter}{wait 20}{click 240 215}{click 240 231}x shell\ne\n";
constexpr const char* kRest = "w\nlook\n";

// The moment after kStart as a stored file of this build.
Bytes stored_moment() {
  const TempFolder folder;
  GamePlay first(kStart, resuming(folder));
  const std::string written = folder.read(kResumeFileName);
  auto decoded = decode_snapshot_file(
      {reinterpret_cast<const uint8_t*>(written.data()), written.size()}, first.program());
  EXPECT_TRUE(std::holds_alternative<StoredSnapshot>(decoded));
  return encode_snapshot_file(std::get<StoredSnapshot>(decoded), snapshot_writing(first.program()),
                              Compression::kStored);
}

TEST(Format, AFileOfAnotherBuildIsReadByItsFieldsNames) {
  const Outcome whole = GamePlay(std::string(kStart) + kRest).outcome();
  const Bytes moment = stored_moment();
  using Records = std::vector<std::pair<std::string, Bytes>>;
  const struct {
    const char* name;
    std::function<void(Records&)> change;
    const char* refusal;  // nullptr: it plays on as the straight run
  } cases[] = {
      {"as written", [](Records&) {}, nullptr},
      {"a field this build does not know",
       [](Records& r) {
         r.insert(r.begin() + 3, {"later.field", Bytes(7, 0xEE)});
       },
       nullptr},
      {"the fields in another order", [](Records& r) { std::reverse(r.begin(), r.end()); },
       nullptr},
      {"without a field, which takes a new game's value",
       [](Records& r) {
         std::erase_if(r, [](const auto& record) { return record.first == "cpu.instructions"; });
       },
       nullptr},
      {"a field of another size",
       [](Records& r) {
         for (auto& [name, value] : r)
           if (name == "console.InputLine") value.push_back(0);
       },
       "it cannot be continued: its console.InputLine has 193 bytes, where this build of ruvo "
       "keeps 192"},
      {"a field twice", [](Records& r) { r.push_back(r.front()); },
       "it is damaged (machine.ega.planes is there twice)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SnapshotBytes bytes(moment);
    c.change(bytes.records);
    const TempFolder folder;
    folder.write(kResumeFileName, bytes.file());
    ::testing::internal::CaptureStderr();
    const GamePlay resumed(kRest, resuming(folder));
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (c.refusal) {
      EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
      expect_same(whole, resumed.outcome());
    }
  }
}

}  // namespace
}  // namespace ruvo::test
