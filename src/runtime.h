#pragma once
// The whole system's state, allocated once at start-up. Every operation of the system takes
// the Runtime (or the part it needs); there are no globals.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "console/console_state.h"
#include "cpu/processor.h"
#include "menus/menus_state.h"
#include "pictures/pictures_state.h"
#include "services/services_state.h"
#include "startup/message_state.h"
#include "machine/machine.h"
#include "startup/startup_state.h"

namespace ruvo {

// The expanded dictionary data. Addressed by 16-bit offsets, so it has 65,536 bytes and no
// offset can reach outside it (the data itself is at most 8,768 bytes).
inline constexpr uint32_t kSecondSegmentSize = 65536;

struct Runtime {
  explicit Runtime(Machine& m) : machine(m) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Machine& machine;
  StartupState startup;
  MessageState messages;
  Processor cpu;
  std::array<uint8_t, kSecondSegmentSize> second_segment{};
  ServiceState services;
  ConsoleState console;
  PictureState pictures;
  MenuState menus;
  // The memory image as it stood when the end of the program was decided (--dump-image).
  std::optional<GameImage> image_at_end;
};

}  // namespace ruvo
