#pragma once
// The BIOS keyboard buffer: 16 keystrokes, filled by the front end, read by DOS and BIOS calls.

#include <array>
#include <cstdint>
#include <optional>

namespace ruvo {

struct KeyStroke {
  uint8_t ascii = 0;  // 0 for an extended key
  uint8_t scan = 0;   // the PC scan code

  template <class Fields>
  void describe(Fields& f) {
    f.saved("ascii", ascii);
    f.saved("scan", scan);
  }
};

class Keyboard {
 public:
  static constexpr int kCapacity = 16;
  bool push(KeyStroke key);  // false when full (the key is lost, as on a PC)
  std::optional<KeyStroke> peek() const;
  std::optional<KeyStroke> take();
  void clear();
  bool empty() const { return count_ == 0; }
  int size() const { return count_; }

  template <class Fields>
  void describe(Fields& f) {
    f.saved("keys", keys_);
    f.saved("head", head_, 0, kCapacity - 1);
    f.saved("count", count_, 0, kCapacity);
  }

 private:
  friend class MachineState;  // snapshots

  std::array<KeyStroke, kCapacity> keys_{};
  int head_ = 0, count_ = 0;
};

}  // namespace ruvo
