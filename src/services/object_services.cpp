// The object table: 14-byte records from ObjectTableBase, linked into a tree by parent numbers.
#include "keyboard/type_ahead.h"
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

namespace {

constexpr uint16_t kRecordSize = 14;
constexpr uint16_t kBarred = 5, kLinkKind = 6, kParent = 8, kMarks = 12;
constexpr uint8_t kFailingLinks = 0xCC;
// The top two bits of the word are ignored, so 0xC000 counts as unmarked.
constexpr uint16_t kMarkBits = 0x3FFF;

uint16_t record_address(const Runtime& rt, uint16_t n) {
  return static_cast<uint16_t>(rt.services.ObjectTableBase + kRecordSize * n);
}

uint8_t record_byte(const Runtime& rt, uint16_t n, uint16_t offset) {
  return rt.cpu.image.read8(static_cast<uint16_t>(record_address(rt, n) + offset));
}

uint16_t record_word(const Runtime& rt, uint16_t n, uint16_t offset) {
  return rt.cpu.image.read16(static_cast<uint16_t>(record_address(rt, n) + offset));
}

// Whether the parent chain from record n reaches a root without failing. A chain that loops
// (the game's links must form no cycle) is cut off after 65,536 steps as a failure.
bool chain_reaches_root(const Runtime& rt, uint16_t n) {
  uint16_t m = n;
  for (uint32_t steps = 0; steps < 65536; ++steps) {
    if (record_byte(rt, m, kBarred) & 1) return false;
    const uint8_t link = record_byte(rt, m, kLinkKind);
    if (link & kFailingLinks) return false;
    const uint16_t parent = record_word(rt, m, kParent);
    if (parent == 0) return true;
    // A parent number counts only with a link kind beside it: parent 5 with link 0 fails here,
    // while parent 0 with link 0 has already succeeded as a root.
    if (link == 0) return false;
    m = parent;
  }
  return false;
}

}  // namespace

void object_address(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  // The top bit is dropped and the masked number written back, so 0x8003 leaves 3 in D0.w and an
  // address 42 bytes past the table base.
  const uint16_t n = image.reg_w(kD0) & 0x7FFF;
  image.set_reg_w(kD0, n);
  image.set_reg_w(kA0, record_address(rt, n));
  drain_keyboard(rt.machine, rt.keyboard);
}

void find_marked_object(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  const uint16_t stop = image.reg_w(kD4);
  for (uint16_t n = image.reg_w(kD2);; --n) {
    // Tested before the stop number and the marks, so record 0 is never examined; running down to
    // it answers 1 with carry clear.
    if (n == 0) {
      set_flag(rt, kFlagC, false);
      image.set_reg_w(kD2, 1);
      return;
    }
    // The stop record ends the search with carry set whether or not it is marked.
    if (n == stop || (record_word(rt, n, kMarks) & kMarkBits) != 0) {
      set_flag(rt, kFlagC, true);
      image.set_reg_w(kD2, n);
      return;
    }
  }
}

void find_rooted_object(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  uint16_t n = image.reg_w(kD0) & 0x7FFF;
  for (;;) {
    if (chain_reaches_root(rt, n)) {
      set_flag(rt, kFlagZ, true);
      image.set_reg_w(kD0, n);
      return;
    }
    if (--n == 0) {
      set_flag(rt, kFlagZ, false);
      image.set_reg_w(kD0, 1);
      return;
    }
  }
}

void find_object_by_key(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  const bool second = image.reg_b(kD5) != 0;
  const uint8_t key = image.reg_b(kD2);
  const uint8_t second_key = static_cast<uint8_t>(image.reg_w(kD2) >> 8);
  const uint16_t end = image.reg_w(kD4);
  uint16_t d = image.reg_w(kD3);
  // With a second key the scan runs one byte further on: key is compared there, and the low six
  // bits of the byte before it with D2's high byte.
  uint16_t a = static_cast<uint16_t>(image.reg_w(kA0) + (second ? 1 : 0));
  bool found = false;
  while (d != end) {
    found = second ? image.read8(a) == key &&
                         (image.read8(static_cast<uint16_t>(a - 1)) & 0x3F) == second_key
                   : image.read8(a) == key;
    // Both advance before the match is acted on, so a hit leaves D3.w and A0.w one record past it:
    // from D3.w 4, a match at 6 returns 7 and A0.w plus 42.
    ++d;
    a = static_cast<uint16_t>(a + kRecordSize);
    if (found) break;
  }
  set_flag(rt, kFlagC, found);
  image.set_reg_w(kD3, d);
  image.set_reg_w(kA0, static_cast<uint16_t>(a - (second ? 1 : 0)));
}

}  // namespace ruvo
