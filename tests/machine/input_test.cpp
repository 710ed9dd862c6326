// Keys through the BIOS buffer and DOS console input; the mouse driver's limits.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ruvo
