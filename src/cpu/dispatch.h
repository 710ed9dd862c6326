#pragma once
// The DispatchTable: 128 entries indexed by the top seven opcode bits, each naming the
// handler family of its group; `dispatch` runs the entry's handler. The handlers are inline
// and the table is one switch, so an instruction costs a jump and no call.

#include <array>
#include <cstdint>

#include "cpu/arithmetic.h"
#include "cpu/bit_operations.h"
#include "cpu/branches.h"
#include "cpu/extension.h"
#include "cpu/immediates.h"
#include "cpu/miscellany.h"
#include "cpu/moves.h"
#include "cpu/processor.h"
#include "cpu/shifts.h"

namespace ruvo {

// The handler families. Where the two high bytes of an entry (bit 8 clear and set) belong to
// different families, the entry names the pair and its handler tests bit 8.
enum class HandlerFamily : uint8_t {
  OriOrBitDynamic,
  AndiOrBitDynamic,
  SubiOrBitDynamic,
  AddiOrBitDynamic,
  BitStaticOrDynamic,
  EoriOrBitDynamic,
  CmpiOrBitDynamic,
  BitDynamic,  // 0x0E (MOVES) and 0x0F
  MoveByte,
  MoveLong,
  MoveWord,
  Lea,
  ClrOrLea,
  NegOrMoveToCcrOrLea,
  NotOrLea,
  SwapPeaExtMovemOrLea,
  NoOperationOrLea,
  MovemLoadOrLea,
  JsrJmpRtsOrLea,
  Quick,  // ADDQ, SUBQ, Scc, DBcc
  BraOrBsr,
  Bcc,
  Moveq,
  Or,
  Sub,
  ServiceTrap,
  CompactRts,
  CompactBsr,
  CompactTst,
  CompactMovemStore,
  CompactMovemLoad,
  CmpEor,
  AndExg,
  Add,
  ShiftRegisterOrMemory,
  ShiftRegister,
  CompactCall,
};

// The family of the entry for the high bytes h and h + 1 (h even).
constexpr HandlerFamily family_of(unsigned h) {
  using F = HandlerFamily;
  if (h >= 0xF0) return F::CompactCall;
  if (h >= 0xE8) return F::ShiftRegister;
  if (h >= 0xE0) return F::ShiftRegisterOrMemory;
  if (h >= 0xD0) return F::Add;
  if (h >= 0xC0) return F::AndExg;
  if (h >= 0xB0) return F::CmpEor;
  switch (h) {
    case 0xA0:
    case 0xAC:
    case 0xAE:
      return F::ServiceTrap;
    case 0xA2:
      return F::CompactRts;
    case 0xA4:
      return F::CompactBsr;
    case 0xA6:
      return F::CompactTst;
    case 0xA8:
      return F::CompactMovemStore;
    case 0xAA:
      return F::CompactMovemLoad;
  }
  if (h >= 0x90) return F::Sub;
  if (h >= 0x80) return F::Or;
  if (h >= 0x70) return F::Moveq;
  if (h >= 0x62) return F::Bcc;
  if (h == 0x60) return F::BraOrBsr;
  if (h >= 0x50) return F::Quick;
  switch (h) {
    case 0x00:
      return F::OriOrBitDynamic;
    case 0x02:
      return F::AndiOrBitDynamic;
    case 0x04:
      return F::SubiOrBitDynamic;
    case 0x06:
      return F::AddiOrBitDynamic;
    case 0x08:
      return F::BitStaticOrDynamic;
    case 0x0A:
      return F::EoriOrBitDynamic;
    case 0x0C:
      return F::CmpiOrBitDynamic;
    case 0x0E:
      return F::BitDynamic;
    case 0x40:
      return F::Lea;
    case 0x42:
      return F::ClrOrLea;
    case 0x44:
      return F::NegOrMoveToCcrOrLea;
    case 0x46:
      return F::NotOrLea;
    case 0x48:
      return F::SwapPeaExtMovemOrLea;
    case 0x4A:
      return F::NoOperationOrLea;
    case 0x4C:
      return F::MovemLoadOrLea;
    case 0x4E:
      return F::JsrJmpRtsOrLea;
  }
  if (h >= 0x30) return F::MoveWord;
  if (h >= 0x20) return F::MoveLong;
  return F::MoveByte;
}

inline constexpr std::array<HandlerFamily, 128> kDispatchTable = [] {
  std::array<HandlerFamily, 128> table{};
  for (unsigned i = 0; i < 128; ++i) table[i] = family_of(2 * i);
  return table;
}();

// Runs the handler of the current opcode's entry.
[[gnu::always_inline]] inline void dispatch(Processor& cpu) {
  using F = HandlerFamily;
  const bool odd = cpu.opcode_high & 1;
  switch (kDispatchTable[cpu.opcode_high >> 1]) {
    case F::OriOrBitDynamic:
      return odd ? bit_operation_dynamic(cpu) : ori(cpu);
    case F::AndiOrBitDynamic:
      return odd ? bit_operation_dynamic(cpu) : andi(cpu);
    case F::SubiOrBitDynamic:
      return odd ? bit_operation_dynamic(cpu) : subi(cpu);
    case F::AddiOrBitDynamic:
      return odd ? bit_operation_dynamic(cpu) : addi(cpu);
    case F::BitStaticOrDynamic:
      return odd ? bit_operation_dynamic(cpu) : bit_operation_static(cpu);
    case F::EoriOrBitDynamic:
      return odd ? bit_operation_dynamic(cpu) : eori(cpu);
    case F::CmpiOrBitDynamic:
      return odd ? bit_operation_dynamic(cpu) : cmpi(cpu);
    case F::BitDynamic:
      return bit_operation_dynamic(cpu);
    case F::MoveByte:
      return move_byte(cpu);
    case F::MoveLong:
      return move_long(cpu);
    case F::MoveWord:
      return move_word(cpu);
    case F::Lea:
      return lea(cpu);
    case F::ClrOrLea:
      return odd ? lea(cpu) : clr(cpu);
    case F::NegOrMoveToCcrOrLea:
      return odd ? lea(cpu) : neg_or_move_to_ccr(cpu);
    case F::NotOrLea:
      return odd ? lea(cpu) : not_(cpu);
    case F::SwapPeaExtMovemOrLea:
      return odd ? lea(cpu) : swap_pea_ext_movem(cpu);
    case F::NoOperationOrLea:
      return odd ? lea(cpu) : no_operation(cpu);
    case F::MovemLoadOrLea:
      return odd ? lea(cpu) : movem_load(cpu);
    case F::JsrJmpRtsOrLea:
      return odd ? lea(cpu) : jsr_jmp_rts(cpu);
    case F::Quick:
      return quick_group(cpu);
    case F::BraOrBsr:
      return odd ? bsr(cpu) : bra(cpu);
    case F::Bcc:
      return bcc(cpu);
    case F::Moveq:
      return moveq(cpu);
    case F::Or:
      return or_group(cpu);
    case F::Sub:
      return sub_group(cpu);
    case F::ServiceTrap:
      return service_trap_opcode(cpu);
    case F::CompactRts:
      return compact_rts(cpu);
    case F::CompactBsr:
      return bsr(cpu);  // the compact BSR is BSR itself
    case F::CompactTst:
      return compact_tst(cpu);
    case F::CompactMovemStore:
      return compact_movem_store(cpu);
    case F::CompactMovemLoad:
      return compact_movem_load(cpu);
    case F::CmpEor:
      return cmp_eor_group(cpu);
    case F::AndExg:
      return and_exg_group(cpu);
    case F::Add:
      return add_group(cpu);
    case F::ShiftRegisterOrMemory:
      return shift_register_or_memory(cpu);
    case F::ShiftRegister:
      return shift_register(cpu);
    case F::CompactCall:
      return compact_call(cpu);
  }
}

}  // namespace ruvo
