// MOVEM: the register mask is the word after the opcode, read first and consumed at the end.
#include "cpu/movem.h"

#include "cpu/cores.h"
#include "cpu/operand.h"

namespace ruvo {

uint16_t movem_store(Processor& cpu, uint16_t pc, int n, int width) {
  const uint16_t mask = cpu.image.read16(pc);
  GameImage& m = cpu.image;
  // Bit 0 stands for A7, bit 15 for D0: A7 lands highest, D0 lowest.
  uint16_t address = m.reg_w(8 + n);
  int count = 0;
  for (int bit = 0; bit < 16; ++bit) {
    if (!(mask & (1 << bit))) continue;
    address = static_cast<uint16_t>(address - width);
    copy_core(m, static_cast<uint16_t>(address + width - 1), register_last(15 - bit), width);
    ++count;
  }
  // The base register moves after the stores, so a selected base is stored as it was.
  m.set_reg(8 + n, m.reg(8 + n) - static_cast<uint32_t>(count * width));
  return static_cast<uint16_t>(pc + 2);
}

uint16_t movem_load_from(Processor& cpu, uint16_t pc, int k, int width) {
  const uint16_t mask = cpu.image.read16(pc);
  GameImage& m = cpu.image;
  // Bit r stands for register r: D0 first, A7 last.
  uint16_t address = m.reg_w(k);
  int count = 0;
  for (int r = 0; r < 16; ++r) {
    if (!(mask & (1 << r))) continue;
    copy_core(m, register_last(r), static_cast<uint16_t>(address + width - 1), width);
    if (width == 2) sign_extend_low_word(m, r);
    address = static_cast<uint16_t>(address + width);
    ++count;
  }
  // Applied after the loads: a selected base ends as the loaded value plus the total.
  m.set_reg(k, m.reg(k) + static_cast<uint32_t>(count * width));
  return static_cast<uint16_t>(pc + 2);
}

}  // namespace ruvo
