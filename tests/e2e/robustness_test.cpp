// The ruvo binary under unlucky and hostile conditions: killed while saving, a printer pipe
// whose reader quits, full disks, a program that never waits for the player.
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

#include "e2e_fixture.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;

// A complete save of the saver program: 4,096 bytes, all the same.
bool complete_save(const std::string& save) {
  return save.size() == 4096 && std::count(save.begin(), save.end(), save[0]) == 4096;
}

// ruvo saves over and over and is killed at random moments; between the kills a reader keeps
// reading the saved game, as a restore in another instance would. Once a save exists, the
// file is there at every moment and always one complete save, the old one or the new one.
TEST_F(EndToEnd, AKillAtAnyMomentOfASaveLeavesACompleteSave) {
  make_game("saver");
  const fs::path save = game() / "KEEPER.GAM";
  const std::vector<std::string> arguments = {"--headless", "--save-dir", game().string(),
                                              "--no-printer", game().string()};
  // The first run measures how long ruvo takes to its first save on this machine now.
  const auto first_start = Clock::now();
  const pid_t first = start(arguments);
  ASSERT_NE(first, 0);
  while (!fs::exists(save) && Clock::now() - first_start < std::chrono::seconds(60)) {
  }
  const auto to_first_save = Clock::now() - first_start;
  kill(first, SIGKILL);
  finish(first);
  ASSERT_TRUE(fs::exists(save)) << read_file(err_file());
  const auto longest_life =
      std::chrono::duration_cast<std::chrono::microseconds>(3 * to_first_save).count() + 10000;

  std::minstd_rand random(12345);
  int kills = 0, reads = 0, different_saves = 0;
  char last_value = 0;
  const auto end = Clock::now() + std::chrono::seconds(3);
  while (Clock::now() < end) {
    const pid_t pid = start(arguments);
    ASSERT_NE(pid, 0);
    const auto kill_at = Clock::now() + std::chrono::microseconds(random() % longest_life);
    while (Clock::now() < kill_at) {
      const std::string contents = read_file(save);
      ASSERT_TRUE(complete_save(contents)) << "size " << contents.size() << " after " << kills;
      ++reads;
      if (contents[0] != last_value) ++different_saves, last_value = contents[0];
    }
    kill(pid, SIGKILL);
    EXPECT_EQ(finish(pid), -1) << "ruvo ended by itself: " << read_file(err_file());
    ++kills;
    ASSERT_TRUE(complete_save(read_file(save))) << "after kill " << kills;
  }
  EXPECT_GT(different_saves, 2) << "the kills must fall amid saves";
  RecordProperty("kills", kills);
  RecordProperty("reads", reads);
}

}  // namespace
}  // namespace ruvo
