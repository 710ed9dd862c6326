// The DispatchTable, built from the opcode high byte of each group.
#include "cpu/dispatch_table.h"

#include "cpu/handlers.h"

namespace ruvo {
namespace {

// An entry whose two high bytes (bit 8 clear and set) belong to different groups.
template <Handler even, Handler odd>
uint16_t by_bit8(Processor& cpu, uint16_t pc) {
  if (cpu.opcode_high & 1) return odd(cpu, pc);
  return even(cpu, pc);
}

// The handler of the entry for the high bytes h and h + 1 (h even).
constexpr Handler handler_for(unsigned h) {
  if (h >= 0xF0) return compact_call;
  if (h >= 0xE8) return shift_register;
  if (h >= 0xE0) return shift_register_or_memory;
  if (h >= 0xD0) return add_group;
  if (h >= 0xC0) return and_exg_group;
  if (h >= 0xB0) return cmp_eor_group;
  switch (h) {
    case 0xA0:
    case 0xAC:
    case 0xAE:
      return service_trap_opcode;
    case 0xA2:
      return compact_rts;
    case 0xA4:
      return bsr;  // the compact BSR is BSR itself
    case 0xA6:
      return compact_tst;
    case 0xA8:
      return compact_movem_store;
    case 0xAA:
      return compact_movem_load;
  }
  if (h >= 0x90) return sub_group;
  if (h >= 0x80) return or_group;
  if (h >= 0x70) return moveq;
  if (h >= 0x62) return bcc;
  if (h == 0x60) return by_bit8<bra, bsr>;
  if (h >= 0x50) return quick_group;
  if (h >= 0x40) {
    // Every odd high byte of line 4 is LEA.
    switch (h) {
      case 0x40:
        return lea;
      case 0x42:
        return by_bit8<clr, lea>;
      case 0x44:
        return by_bit8<neg_or_move_to_ccr, lea>;
      case 0x46:
        return by_bit8<not_, lea>;
      case 0x48:
        return by_bit8<swap_pea_ext_movem, lea>;
      case 0x4A:
        return by_bit8<no_operation, lea>;
      case 0x4C:
        return by_bit8<movem_load, lea>;
      default:
        return by_bit8<jsr_jmp_rts, lea>;
    }
  }
  if (h >= 0x30) return move_word;
  if (h >= 0x20) return move_long;
  if (h >= 0x10) return move_byte;
  // Every odd high byte of line 0 is a dynamic bit operation.
  switch (h) {
    case 0x00:
      return by_bit8<ori, bit_operation_dynamic>;
    case 0x02:
      return by_bit8<andi, bit_operation_dynamic>;
    case 0x04:
      return by_bit8<subi, bit_operation_dynamic>;
    case 0x06:
      return by_bit8<addi, bit_operation_dynamic>;
    case 0x08:
      return by_bit8<bit_operation_static, bit_operation_dynamic>;
    case 0x0A:
      return by_bit8<eori, bit_operation_dynamic>;
    case 0x0C:
      return by_bit8<cmpi, bit_operation_dynamic>;
    default:
      return bit_operation_dynamic;  // 0x0E (MOVES) too, with D7
  }
}

constexpr std::array<Handler, 128> build() {
  std::array<Handler, 128> table{};
  for (unsigned i = 0; i < 128; ++i) table[i] = handler_for(2 * i);
  return table;
}

}  // namespace

const std::array<Handler, 128> kDispatchTable = build();

}  // namespace ruvo
