// Delivery of script items through the machine's one rule for "the player is awaited": a
// program says what it waits for (AwaitingPlayer), polls for keys and lets retraces pass, and
// the headless front end delivers at the moments the machine reports.
#include <gtest/gtest.h>

#include <fstream>

#include "app/screen_glyphs.h"
#include "frontends/headless/headless_front_end.h"
#include "machine/machine.h"
#include "machine/program_exit.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

Script script_of(std::string_view text) {
  auto result = parse_script(text);
  EXPECT_TRUE(std::holds_alternative<Script>(result));
  return std::holds_alternative<Script>(result) ? std::get<Script>(result) : Script{};
}

class Delivery : public ::testing::Test {
 protected:
  void start(std::string_view script) {
    front_end =
        std::make_unique<HeadlessFrontEnd>(script_of(script), ScreenTextReader(screen_glyphs()));
    machine = std::make_unique<Machine>(*front_end, Drives{}, PrinterDevice{});
  }
  void wait_vertical_retrace() {
    while (machine->in8(kInputStatusPort) & kVerticalRetraceBit) {
    }
    while (!(machine->in8(kInputStatusPort) & kVerticalRetraceBit)) {
    }
  }
  // A wait for a key, said to be for `what`: a DOS poll, then `retraces` retraces (stopping
  // early when a key waits at the BIOS), round after round. With no retraces the program
  // polls without letting frames pass.
  uint8_t awaited_key(Awaited what, int retraces) {
    const AwaitingPlayer awaiting(*machine, what);
    for (;;) {
      if (const auto byte = machine->dos.direct_console_input()) return *byte;
      for (int round = 0; round < retraces && !machine->bios.key_waiting(); ++round)
        wait_vertical_retrace();
    }
  }
  // The line editor's pace: a poll at each blink of eight retraces.
  uint8_t line_key() { return awaited_key(Awaited::kLine, 8); }
  // A prompt: typed keys are thrown away first, then it polls without retraces.
  uint8_t prompt_key() {
    const AwaitingPlayer awaiting(*machine, Awaited::kKey);
    if (const auto byte = machine->dos.flush_then_direct_input()) return *byte;
    return awaited_key(Awaited::kKey, 0);
  }
  int exit_status(const std::function<void()>& program) {
    try {
      program();
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    return -1;
  }

  std::unique_ptr<HeadlessFrontEnd> front_end;
  std::unique_ptr<Machine> machine;
};

TEST_F(Delivery, KeysArriveInOrderThenInputEnds) {
  start("go{Enter}{Left}");
  EXPECT_EQ(line_key(), 'g');
  EXPECT_EQ(line_key(), 'o');
  EXPECT_EQ(line_key(), 0x0D);
  EXPECT_EQ(line_key(), 0);
  EXPECT_EQ(line_key(), 0x4B);
  EXPECT_EQ(exit_status([&] { line_key(); }), kExitInputEnded);
}

TEST_F(Delivery, AScheduledKeyAppearsAtTheEndOfTheNextRetraceWait) {
  start("{F5}");
  EXPECT_FALSE(machine->dos.direct_console_input());  // the player is waited for: scheduled
  EXPECT_FALSE(machine->bios.key_waiting());
  wait_vertical_retrace();
  ASSERT_TRUE(machine->bios.key_waiting());  // the pointer's look-ahead sees F5 first
  EXPECT_EQ(machine->bios.key_waiting()->scan, 0x3F);
  EXPECT_EQ(front_end->frames(), 1u);
}

TEST_F(Delivery, FlushesThrowNoScriptKeyAway) {
  start("xy");
  EXPECT_EQ(prompt_key(), 'x');
  // A key that took effect at a retrace and was then flushed comes again at the next poll.
  EXPECT_FALSE(machine->dos.direct_console_input());
  wait_vertical_retrace();
  EXPECT_EQ(prompt_key(), 'y');
}

TEST_F(Delivery, WaitLetsFramesPassBeforeTheNextItem) {
  start("{wait 20}a");
  EXPECT_EQ(line_key(), 'a');
  // 20 frames of waiting, then 'a' is scheduled at the next poll and arrives with the retrace
  // that ends the round in progress.
  EXPECT_GE(front_end->frames(), 20u);
  EXPECT_LE(front_end->frames(), 29u);
}

TEST_F(Delivery, WaitPassesWhileTheProgramPollsWithoutRetraces) {
  start("{wait 30}a");
  EXPECT_EQ(prompt_key(), 'a');
  EXPECT_EQ(front_end->frames(), 30u);
}

TEST_F(Delivery, TypeAheadFillsTheBufferAtOnceAndLosesNoKey) {
  start("{type-ahead 0123456789abcdefghij}z");
  ASSERT_TRUE(machine->bios.key_waiting());  // before the program asked for anything
  std::string typed;
  while (machine->bios.key_waiting()) typed += static_cast<char>(machine->dos.input_without_echo());
  EXPECT_EQ(typed, "0123456789abcdefghij");
  EXPECT_EQ(line_key(), 'z');
}

TEST_F(Delivery, TypeAheadAfterAKeyIsQueuedWhenThatKeyIsTaken) {
  start("a{type-ahead bc}d");
  EXPECT_EQ(line_key(), 'a');
  EXPECT_EQ(machine->keyboard.size(), 2);  // queued while the program is busy
  EXPECT_EQ(line_key(), 'b');
  EXPECT_EQ(line_key(), 'c');
  EXPECT_EQ(line_key(), 'd');
}

TEST_F(Delivery, MouseItemsComeOneAFrameAndEveryReaderSeesTheSame) {
  start("{click 100 200}{right down}{mouse 5 6}");
  machine->mouse.reset();
  using Reading = std::tuple<int, int, int>;
  std::vector<std::pair<Reading, Reading>> frames;
  auto read = [&] {
    const MouseReading r = machine->mouse.read();
    return Reading(r.x, r.y, r.buttons);
  };
  // The line editor's round: a retrace, the menu bar's read, the pointer's read; a poll
  // now and then.
  const int status = exit_status([&] {
    for (int round = 0;; ++round) {
      if (round % 8 == 0) machine->dos.direct_console_input();
      wait_vertical_retrace();
      const Reading menu_bar = read();
      frames.emplace_back(menu_bar, read());
    }
  });
  EXPECT_EQ(status, kExitInputEnded);
  std::vector<Reading> seen;
  for (const auto& [first, second] : frames) {
    EXPECT_EQ(first, second);
    if (seen.empty() || seen.back() != first) seen.push_back(first);
  }
  EXPECT_EQ(seen, (std::vector<Reading>{
                      {100, 200, 0}, {100, 200, 1}, {100, 200, 0}, {100, 200, 2}, {5, 6, 2}}));
}

TEST_F(Delivery, ReadsAloneDeliverMouseItemsAndEndWhenNothingIsLeft) {
  start("{left down}{wait 3}{shot " +
        (std::filesystem::temp_directory_path() / "ruvo-unused.png").string() + "}{left up}");
  machine->mouse.reset();
  machine->dos.direct_console_input();  // schedules the press
  EXPECT_EQ(machine->mouse.read().buttons, kLeftButton);
  // Waiting for the release with mouse reads only, as the menus do: the program waits on the
  // mouse, so the wait passes, the shot is taken and the release comes.
  int reads = 1;
  while (machine->mouse.read().buttons & kLeftButton) ASSERT_LT(++reads, 1000);
  EXPECT_GT(reads, 3);
  std::filesystem::remove(std::filesystem::temp_directory_path() / "ruvo-unused.png");
  EXPECT_EQ(exit_status([&] {
              for (;;) machine->mouse.read();
            }),
            kExitInputEnded);
}

TEST_F(Delivery, AnOpenMenuTakesItemsAtItsReads) {
  start("{left down}{wait 20}{left up}");
  machine->mouse.reset();
  machine->dos.direct_console_input();
  int frames_held = 0;
  // A menu follows the pointer frame by frame, making the idle call instead of polling.
  const AwaitingPlayer menu(*machine, Awaited::kMenuChoice);
  for (;;) {
    machine->dos.idle();
    wait_vertical_retrace();
    if (!(machine->mouse.read().buttons & kLeftButton) && frames_held > 0) break;
    ASSERT_LT(++frames_held, 200);
  }
  EXPECT_GE(frames_held, 20);
}

// An open menu looks at the BIOS for keys, not at DOS, and makes the DOS idle call while none
// waits: its keys come at those calls. The picture edge's animation, which reads the mouse and
// looks at the BIOS at every step, is not waiting for the player and gets none.
TEST_F(Delivery, AnOpenMenuTakesItsKeysAtTheIdleCall) {
  start("{F8}{wait 5}{F9}x");
  machine->mouse.reset();
  for (int step = 0; step < 60; ++step) {
    machine->mouse.read();
    ASSERT_FALSE(machine->bios.key_waiting()) << "step " << step;
    wait_vertical_retrace();
  }
  std::vector<std::pair<uint8_t, uint64_t>> keys;  // scan code, frame
  std::optional<AwaitingPlayer> menu(std::in_place, *machine, Awaited::kMenuChoice);
  while (keys.empty() || keys.back().first != 0x43) {
    ASSERT_LT(front_end->frames(), 1000u);
    if (!machine->bios.key_waiting())
      machine->dos.idle();
    else if (machine->dos.input_without_echo() == 0)
      keys.emplace_back(machine->dos.input_without_echo(), front_end->frames());
    wait_vertical_retrace();
  }
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].first, 0x42);
  EXPECT_GE(keys[1].second - keys[0].second, 5u);
  menu.reset();
  EXPECT_EQ(line_key(), 'x');
  menu.emplace(*machine, Awaited::kMenuChoice);
  // Input that ends while a menu is open ends the run.
  EXPECT_EQ(exit_status([&] {
              for (int round = 0; round < 1000; ++round) {
                if (!machine->bios.key_waiting()) machine->dos.idle();
                wait_vertical_retrace();
              }
            }),
            kExitInputEnded);
}

// A key delivered while a menu waits for the button to come up is never taken: the run ends
// instead of waiting for ever.
TEST_F(Delivery, AnItemNothingTakesEndsTheRun) {
  start("{left down}x");
  machine->mouse.reset();
  const AwaitingPlayer menu(*machine, Awaited::kMenuChoice);
  EXPECT_EQ(exit_status([&] {
              for (;;) {
                machine->mouse.read();
                machine->dos.idle();
                wait_vertical_retrace();
              }
            }),
            kExitInputEnded);
  EXPECT_TRUE(machine->bios.key_waiting());
  EXPECT_GT(front_end->frames(), 100000u);
}

TEST_F(Delivery, MouseItemsPassWhenTheProgramDoesNotUseTheDriver) {
  start("{mouse 1 1}k");
  EXPECT_EQ(line_key(), 'k');
}

TEST_F(Delivery, ShotAndTextAreTakenWhenScheduled) {
  test::TempFolder folder;
  const auto shot = folder.path() / "s.png", text = folder.path() / "s.txt";
  start("{shot " + shot.string() + "}{text " + text.string() + "}q");
  EXPECT_FALSE(std::filesystem::exists(shot));
  EXPECT_EQ(line_key(), 'q');
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  EXPECT_EQ(folder.read("s.txt"), std::string(24, '\n') + "\n");
}

TEST_F(Delivery, MountLetsARetriedAccessFindTheDisk) {
  test::TempFolder folder;
  folder.write_text("DISK1.PIX", "p");
  start("{Enter}{mount A " + folder.path().string() + "}{Enter}");
  machine->drives.mount_empty('A');
  int prompts = 0;
  machine->dos.set_critical_error_handler([&](const CriticalError&) {
    ++prompts;
    prompt_key();  // the disc message waits for a key, then retry
    return CriticalAnswer::kRetry;
  });
  const auto handle = machine->dos.open("A:\\DISK1.PIX");
  EXPECT_TRUE(handle);
  EXPECT_EQ(prompts, 2);  // the first key is answered with the drive still empty
}

TEST_F(Delivery, NoScriptEndsAtTheFirstWait) {
  front_end = std::make_unique<HeadlessFrontEnd>();
  machine = std::make_unique<Machine>(*front_end, Drives{}, PrinterDevice{});
  wait_vertical_retrace();
  EXPECT_EQ(front_end->frames(), 1u);
  EXPECT_EQ(exit_status([&] { machine->dos.direct_console_input(); }), kExitInputEnded);
  // Headless time stands still, at the time the program's headless runs see.
  const DosTime time = machine->dos.time_of_day();
  EXPECT_EQ((std::vector<int>{time.hours, time.minutes, time.seconds, time.hundredths}),
            (std::vector<int>{12, 34, 56, 78}));
}

}  // namespace
}  // namespace ruvo
