// The BIOS keyboard buffer: a ring of 16 keystrokes.
#include "machine/keyboard.h"

namespace ruvo {

bool Keyboard::push(KeyStroke key) {
  if (count_ == kCapacity) return false;
  // The tail is derived, not stored: with head_ 14 and count_ 3 the key goes to slot 1.
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

std::optional<KeyStroke> Keyboard::peek() const {
  if (count_ == 0) return std::nullopt;
  return keys_[head_];
}

std::optional<KeyStroke> Keyboard::take() {
  const auto key = peek();
  if (key) {
    head_ = (head_ + 1) % kCapacity;
    --count_;
  }
  return key;
}

void Keyboard::clear() {
  // The old keystrokes stay in keys_; a zero count_ alone hides them.
  head_ = count_ = 0;
}

}  // namespace ruvo
