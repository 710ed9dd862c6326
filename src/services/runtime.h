#pragma once
// The whole system's state, allocated once at start-up: the console's context with the
// processor, the expanded dictionary and the services' state. The services and start-up take
// the Runtime; every other function takes the lowest floor's context that holds what it uses
// (Devices, Menus, Pictures, Console), or just the state it needs.

#include <array>
#include <cstdint>

#include "console/console.h"
#include "cpu/processor.h"
#include "services/services_state.h"

namespace ruvo {

// The expanded dictionary data. Addressed by 16-bit offsets, so it has 65,536 bytes and no
// offset can reach outside it (the data itself is at most 8,768 bytes).
inline constexpr uint32_t kSecondSegmentSize = 65536;

struct Runtime : Console {
  using Console::Console;

  Processor cpu;
  std::array<uint8_t, kSecondSegmentSize> second_segment{};
  ServiceState services;
};

}  // namespace ruvo
