// Keys through the BIOS buffer and DOS console input; the mouse driver's limits.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "fake_front_end.h"

namespace ruvo {
namespace {

using testing::FakeFrontEnd;

TEST(Keyboard, HoldsSixteenKeysInOrder) {
  Keyboard keyboard;
  for (int i = 0; i < Keyboard::kCapacity; ++i)
    EXPECT_TRUE(keyboard.push({static_cast<uint8_t>('a' + i), 0}));
  EXPECT_FALSE(keyboard.push({'!', 0}));  // lost, as on a PC
  for (int i = 0; i < Keyboard::kCapacity; ++i) {
    ASSERT_EQ(keyboard.peek()->ascii, 'a' + i);
    EXPECT_EQ(keyboard.take()->ascii, 'a' + i);
  }
  EXPECT_FALSE(keyboard.take());
  EXPECT_TRUE(keyboard.push({'z', 0}));  // the ring wraps
  EXPECT_EQ(keyboard.take()->ascii, 'z');
}

TEST(DosInput, ExtendedKeysArriveAsZeroThenTheScanCode) {
  FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  machine.keyboard.push({'x', 0x2D});
  machine.keyboard.push({0, 0x4B});  // Left
  EXPECT_EQ(machine.bios.key_waiting()->ascii, 'x');
  EXPECT_EQ(machine.dos.direct_console_input(), 'x');
  EXPECT_EQ(machine.dos.direct_console_input(), 0);
  EXPECT_EQ(front_end.keys_taken, 2);
  EXPECT_FALSE(machine.bios.key_waiting());
  EXPECT_EQ(machine.dos.direct_console_input(), 0x4B);
  EXPECT_EQ(front_end.idles, 0);
  EXPECT_FALSE(machine.dos.direct_console_input());
  EXPECT_EQ(front_end.idles, 1);
}

std::vector<std::tuple<Awaited, bool, bool>> seen(const FakeFrontEnd& front_end) {
  std::vector<std::tuple<Awaited, bool, bool>> waits;
  for (const PlayerWait& w : front_end.waits) waits.emplace_back(w.what, w.begins, w.spinning);
  return waits;
}

void wait_vertical_retrace(Machine& machine) {
  while (machine.in8(kInputStatusPort) & kVerticalRetraceBit) {
  }
  while (!(machine.in8(kInputStatusPort) & kVerticalRetraceBit)) {
  }
}

// The player is awaited at each key poll that finds nothing, and at the DOS idle call while
// no key waits; the wait begins at the first of them, and polls with no retrace since the
// last one are spinning.
TEST(PlayerAwaited, PollsThatFindNothingTellWhatForAndWhetherTheWaitBegins) {
  FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  {
    const AwaitingPlayer line(machine, Awaited::kLine);
    machine.dos.direct_console_input();  // begins
    wait_vertical_retrace(machine);
    machine.dos.direct_console_input();  // paced by the retrace
    machine.dos.direct_console_input();  // spinning
    machine.keyboard.push({'k', 0x25});
    machine.dos.idle();  // a key waits: not awaited
    EXPECT_EQ(machine.dos.direct_console_input(), 'k');
  }
  EXPECT_EQ(machine.awaited(), Awaited::kNothing);
  {
    const AwaitingPlayer prompt(machine, Awaited::kKey);
    machine.dos.flush_then_direct_input();  // a new wait begins
  }
  {
    const AwaitingPlayer menu(machine, Awaited::kMenuChoice);
    wait_vertical_retrace(machine);
    machine.dos.idle();
  }
  machine.dos.direct_console_input();  // a program that says nothing
  using W = std::tuple<Awaited, bool, bool>;
  EXPECT_EQ(seen(front_end), (std::vector<W>{{Awaited::kLine, true, false},
                                             {Awaited::kLine, false, false},
                                             {Awaited::kLine, false, true},
                                             {Awaited::kKey, true, true},
                                             {Awaited::kMenuChoice, true, false},
                                             {Awaited::kNothing, true, true}}));
}

// A wait inside another (a menu opened from the line editor) begins on its own; when it ends
// the outer wait goes on without beginning again. A scope that says what is in force already
// continues that wait.
TEST(PlayerAwaited, NestedWaitsBeginOnceEach) {
  FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  auto poll = [&] {
    wait_vertical_retrace(machine);
    machine.dos.direct_console_input();
  };
  {
    const AwaitingPlayer line(machine, Awaited::kLine);
    poll();
    {
      const AwaitingPlayer menu(machine, Awaited::kMenuChoice);
      poll();
      poll();
    }
    EXPECT_EQ(machine.awaited(), Awaited::kLine);
    poll();
    {
      const AwaitingPlayer same(machine, Awaited::kLine);
      poll();
    }
    poll();
  }
  {
    const AwaitingPlayer next_line(machine, Awaited::kLine);
    poll();
  }
  using W = std::tuple<Awaited, bool, bool>;
  EXPECT_EQ(seen(front_end), (std::vector<W>{{Awaited::kLine, true, false},
                                             {Awaited::kMenuChoice, true, false},
                                             {Awaited::kMenuChoice, false, false},
                                             {Awaited::kLine, false, false},
                                             {Awaited::kLine, false, false},
                                             {Awaited::kLine, false, false},
                                             {Awaited::kLine, true, false}}));
}

// Mouse reads count as waiting once eight have passed with no retrace and no key poll; the
// line editor's three reads a retrace never do.
TEST(PlayerAwaited, MouseReadsAloneCountAfterTheEighth) {
  FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  const AwaitingPlayer menu(machine, Awaited::kMenuChoice);
  for (int frame = 0; frame < 10; ++frame) {
    for (int read = 0; read < 3; ++read) machine.mouse.read();
    wait_vertical_retrace(machine);
  }
  EXPECT_TRUE(front_end.waits.empty());
  for (int read = 0; read < 8; ++read) machine.mouse.read();
  EXPECT_TRUE(front_end.waits.empty());
  machine.mouse.read();
  machine.mouse.read();
  using W = std::tuple<Awaited, bool, bool>;
  EXPECT_EQ(seen(front_end), (std::vector<W>{{Awaited::kMenuChoice, true, true},
                                             {Awaited::kMenuChoice, false, true}}));
  machine.dos.direct_console_input();  // a key poll starts the count again
  for (int read = 0; read < 8; ++read) machine.mouse.read();
  EXPECT_EQ(front_end.waits.size(), 3u);
}

TEST(DosInput, FlushDiscardsTypedKeysAndAHalfTakenExtendedKey) {
  FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  machine.keyboard.push({0, 0x3B});
  machine.keyboard.push({'a', 0x1E});
  EXPECT_EQ(machine.dos.direct_console_input(), 0);
  EXPECT_FALSE(machine.dos.flush_then_direct_input());
  front_end.keys_when_idle.push_back({'b', 0x30});  // a key that arrives while idle is taken
  EXPECT_EQ(machine.dos.flush_then_direct_input(), 'b');
}

TEST(DosInput, InputWithoutEchoWaitsFramesUntilAKeyComes) {
  struct LateKeys : FakeFrontEnd {
    void next_frame(Machine& machine) override {
      if (++frames == 3) machine.keyboard.push({'q', 0x10});
    }
  } front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  EXPECT_EQ(machine.dos.input_without_echo(), 'q');
  EXPECT_EQ(front_end.frames, 3);
  machine.dos.bell();
  EXPECT_EQ(front_end.bells, 1);
}

TEST(Mouse, PositionStaysInsideTheLimits) {
  FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice{});
  MouseDriver& mouse = machine.mouse;
  EXPECT_FALSE(mouse.in_use());
  mouse.reset();
  EXPECT_TRUE(mouse.in_use());
  mouse.set_x_limits(0, 623);
  mouse.set_y_limits(333, 14);  // the wrong way round is swapped
  mouse.host_move(700, 5);
  MouseReading reading = mouse.read();
  EXPECT_EQ(reading.x, 623);
  EXPECT_EQ(reading.y, 14);
  EXPECT_EQ(front_end.mouse_reads, 1);
  mouse.acknowledge_position();
  mouse.set_position(-5, 400);
  EXPECT_TRUE(mouse.position_set_by_program());
  reading = mouse.read();
  EXPECT_EQ(reading.x, 0);
  EXPECT_EQ(reading.y, 333);
  mouse.host_move(300, 200);
  mouse.set_y_limits(250, 300);  // new limits move the pointer inside them
  EXPECT_EQ(mouse.read().y, 250);
  mouse.host_buttons(kLeftButton | kRightButton | 4);
  EXPECT_EQ(mouse.read().buttons, 3);
}

// Host button changes between reads, then what each read reports: a press is reported by one
// read even when released before it, the release by the next.
TEST(Mouse, APressIsReportedByOneReadEvenWhenReleasedBeforeIt) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint16_t>> changes_before_each_read;
    std::vector<uint16_t> reported;
  };
  const std::vector<Case> cases = {
      {"held", {{kLeftButton}, {}, {0}}, {kLeftButton, kLeftButton, 0}},
      {"tap within one read", {{kLeftButton, 0}, {}}, {kLeftButton, 0}},
      {"tap of the right button", {{kRightButton, 0}, {}}, {kRightButton, 0}},
      {"tap while the other is held",
       {{kRightButton}, {kRightButton | kLeftButton, kRightButton}, {}},
       {kRightButton, kRightButton | kLeftButton, kRightButton}},
      {"two taps within one read", {{kLeftButton, 0, kLeftButton, 0}, {}}, {kLeftButton, 0}},
      {"release and press again", {{kLeftButton}, {0, kLeftButton}, {}}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    FakeFrontEnd front_end;
    Machine machine(front_end, Drives{}, PrinterDevice{});
    machine.mouse.reset();
    std::vector<uint16_t> reported;
    for (const auto& changes : c.changes_before_each_read) {
      for (const uint16_t buttons : changes) machine.mouse.host_buttons(buttons);
      reported.push_back(machine.mouse.read().buttons);
    }
    EXPECT_EQ(reported, c.reported) << c.name;
  }
}

}  // namespace
}  // namespace ruvo
