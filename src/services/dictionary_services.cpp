// Words and strings: dictionary words in the second segment (ending at their first byte with
// bit 7 set) and NUL-terminated strings in the GameImage. Addresses wrap at 65,536.
#include "console/game_text.h"
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

namespace {

constexpr uint8_t kLastOfWord = 0x80;
// A word or string that never ends is taken to end after one full round of the 64 KB, so
// that no service can loop for ever.
constexpr uint32_t kMostBytes = 65536;

// The address just past the word at `at` in the second segment. The bytes scanned are charged
// as work: a count of words can make one call scan the segment 65,535 times.
uint16_t skip_word(Runtime& rt, uint16_t at) {
  uint32_t n = 1;
  for (; n < kMostBytes && !(rt.second_segment[at] & kLastOfWord); ++n) ++at;
  rt.machine.charge_work(n);
  return static_cast<uint16_t>(at + 1);
}

// The address just past the string at `at` in the GameImage, charged as skip_word is.
uint16_t skip_string(Runtime& rt, uint16_t at) {
  uint32_t n = 1;
  for (; n < kMostBytes && rt.cpu.image.read8(at) != 0; ++n) ++at;
  rt.machine.charge_work(n);
  return static_cast<uint16_t>(at + 1);
}

}  // namespace

void copy_dictionary_word(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  uint16_t from = image.reg_w(kA1), to = image.reg_w(kA0);
  uint8_t byte = 0;
  uint32_t n = 0;
  do {
    byte = rt.second_segment[from++];
    image.write8(to++, byte);
  } while (!(byte & kLastOfWord) && ++n < kMostBytes);
  image.set_reg_w(kA1, from);
  image.set_reg_w(kA0, to);
}

void print_dictionary_word(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  uint16_t at = image.reg_w(kA1);
  uint8_t byte = 0;
  uint32_t n = 0;
  do {
    byte = rt.second_segment[at++];
    put_game_char(rt, byte, image.reg_b(kD1), 0);
  } while (!(byte & kLastOfWord) && ++n < kMostBytes);
  image.set_reg_w(kA1, at);
}

void poke_dictionary_byte(Runtime& rt) {
  rt.second_segment[rt.cpu.image.reg_w(kA1)] = rt.cpu.image.reg_b(kD1);
}

void peek_dictionary_byte(Runtime& rt) {
  rt.cpu.image.set_reg_b(kD1, rt.second_segment[rt.cpu.image.reg_w(kA1)]);
}

void skip_dictionary_words(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  uint16_t at = image.reg_w(kA1);
  for (uint16_t n = image.reg_w(kD2); n > 0; --n) at = skip_word(rt, at);
  image.set_reg_w(kA1, at);
  image.set_reg_w(kD2, 0);
}

void skip_words_and_strings(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  uint16_t word = image.reg_w(kA0), string = image.reg_w(kA1);
  for (uint16_t n = image.reg_w(kD0); n > 0; --n) {
    word = skip_word(rt, word);
    string = skip_string(rt, string);
  }
  image.set_reg_w(kA0, word);
  image.set_reg_w(kA1, string);
  image.set_reg_w(kD0, 0);
}

void skip_strings(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  uint16_t at = image.reg_w(kA1);
  const uint16_t count = image.reg_w(kD0);
  if (count == 0) return;
  for (uint16_t n = count; n > 0; --n) at = skip_string(rt, at);
  image.set_reg_w(kA1, at);
}

}  // namespace ruvo
