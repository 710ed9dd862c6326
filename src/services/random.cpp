// The random generator. Its short cycles are part of the game's behaviour, so it is kept
// exactly: seed 0 maps to itself and always yields 41.
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

uint8_t next_random(uint16_t& seed) {
  const uint16_t t = static_cast<uint16_t>(257u * seed + 41u);
  const uint8_t low = static_cast<uint8_t>(t), high = static_cast<uint8_t>(t >> 8);
  const uint8_t result = low ^ high;
  seed = static_cast<uint16_t>((high ^ (seed >> 8)) << 8 | high);
  return result;
}

void random_below(Runtime& rt) {
  const uint8_t bound = rt.cpu.image.reg_b(kD1);
  uint8_t r = next_random(rt.services.RandomSeed);
  // A bound of 0 would subtract for ever; it is read as 256 (the byte's wrap-around), so the
  // result is the generator's byte itself.
  if (bound != 0) {
    while (r >= bound) r = static_cast<uint8_t>(r - bound);
  }
  rt.cpu.image.set_reg_b(kD1, r);
}

void random_byte(Runtime& rt) {
  rt.cpu.image.set_reg_b(kD0, next_random(rt.services.RandomSeed));
}

}  // namespace ruvo
