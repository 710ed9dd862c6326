#pragma once
// The keyboard's state: the type-ahead buffer of raw DOS key bytes taken while the system was
// busy (an extended key is a 0 byte followed by its scan code).

#include <array>
#include <cstdint>

namespace ruvo {

struct KeyboardState {
  std::array<uint8_t, 256> TypeAheadBuffer{};
  uint8_t TypeAheadRead = 0;
  uint8_t TypeAheadWrite = 0;

  template <class Fields>
  void describe(Fields& f) {
    f.saved("TypeAheadBuffer", TypeAheadBuffer);
    f.saved("TypeAheadRead", TypeAheadRead);
    f.saved("TypeAheadWrite", TypeAheadWrite);
  }
};

}  // namespace ruvo
