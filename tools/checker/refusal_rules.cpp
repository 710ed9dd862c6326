// The encodings that this processor runs differently from a 68000, by opcode group.
#include "program_checker.h"

namespace ruvo {
namespace {

// The first instruction word cut up: high is bits 15-8, low bits 7-0, size bits 7-6, mode bits
// 5-3, reg bits 2-0 and bit8 the lowest bit of high. LEA 4(A0),A0 is 0x41E8, which gives size 3,
// mode 5, reg 0 and bit8 set.
struct Fields {
  uint8_t high, low;
  unsigned size, mode, reg;
  bool bit8;
};

bool control_mode(unsigned mode, unsigned reg) {
  return mode == 2 || mode == 5 || mode == 6 || (mode == 7 && reg <= 3);
}

// Rules about the operands themselves, whatever the instruction.
const char* operand_reason(const Disassembly& d, bool destination_check) {
  for (int i = 0; i < d.operand_count; ++i) {
    const DecodedOperand& o = d.operands[i];
    if (o.mode != 7) continue;
    if (o.reg >= 5) return "an operand of mode 7 with register 5-7 ends the program";
    // 0x7FFF is the last address that means the same on both; a 68000 reads 0x8000 as 0xFFFF8000.
    if (o.reg == 0 && o.extension > 0x7FFF) {
      return "an abs.W address above 0x7FFF (a 68000 sign-extends it)";
    }
    if (o.reg == 1 && (o.extension >> 16) != 0) {
      return "an abs.L address above 0xFFFF (only its low word addresses the image here)";
    }
    // Registers 5-7 have returned above, so 2 and 3 (PC-relative) and 4 (immediate) remain. The
    // caller switches this test off for bit operations, because BTST only reads its destination;
    // line_0 judges those itself.
    if (destination_check && o.destination && o.reg >= 2) {
      return "a PC-relative or immediate destination";
    }
  }
  return nullptr;
}

const char* line_0(const Fields& f) {
  const bool btst = f.size == 0;
  if (f.bit8 || f.high == 0x08) {
    if (f.mode == 1)
      return f.bit8 ? "MOVEP (runs here as a bit operation)" : "a bit operation on An";
    // A 68000 has BTST Dn,#data but no form with a static bit number, so only 0x08 is refused
    // here.
    if (f.high == 0x08 && f.mode == 7 && f.reg == 4)
      return "a static bit operation on an immediate";
    if (!btst && f.mode == 7 && f.reg >= 2) return "a PC-relative or immediate destination";
    return nullptr;
  }
  if (f.high == 0x0E) return "MOVES (runs here as a bit operation with D7)";
  const bool logic = f.high == 0x00 || f.high == 0x02 || f.high == 0x0A;
  if (logic && f.low == 0x3C) return nullptr;  // to CCR
  if (logic && f.low == 0x7C) return "ORI/ANDI/EORI to SR (runs here on the next word)";
  if (f.size == 3) return "no 68000 instruction (size field 3 runs here on six bytes)";
  if (f.mode == 1) return "an immediate operation on An";
  return nullptr;
}

// mask is the word after the opcode. Only the MOVEM load looks at it; for other instructions it
// may be anything.
const char* line_4(const Fields& f, uint16_t mask) {
  if (f.high == 0x40)
    return f.size == 3 ? "MOVE from SR (runs here as LEA)" : "NEGX (runs here as LEA)";
  // Odd high bytes all return in this block. With 0x40 gone as well, the default of the switch
  // below is left with 0x4E alone.
  if (f.high & 1) {
    if (f.size == 2) return "CHK (runs here as LEA)";
    if (f.size != 3) return "no 68000 instruction (runs here as LEA)";
    return control_mode(f.mode, f.reg) ? nullptr : "LEA of an operand that has no address";
  }
  switch (f.high) {
    case 0x42:
      if (f.size == 3) return "MOVE from CCR (runs here as CLR of six bytes)";
      return f.mode == 1 ? "CLR of An" : nullptr;
    case 0x44:
      return f.mode == 1 ? "NEG or MOVE to CCR with An" : nullptr;
    case 0x46:
      if (f.size == 3) return "MOVE to SR (runs here as NOT of six bytes)";
      return f.mode == 1 ? "NOT of An" : nullptr;
    case 0x48:
      if (!(f.low & 0x80)) {
        if (f.size == 0) return "NBCD (runs here as SWAP or PEA)";
        if (f.mode == 0) return nullptr;  // SWAP
        return control_mode(f.mode, f.reg) ? nullptr : "no 68000 instruction (runs here as PEA)";
      }
      if (f.mode == 0 || f.mode == 4) return nullptr;  // EXT, MOVEM to -(An)
      return "MOVEM to memory in a mode other than -(An) (runs here as -(An))";
    case 0x4A:
      return "TST, TAS or ILLEGAL (runs here as a no-operation; use the compact TST)";
    case 0x4C:
      if (!(f.low & 0x80)) return "no 68000 instruction (runs here as MOVEM)";
      if (f.mode != 3) return "MOVEM from memory in a mode other than (An)+ (runs here as (An)+)";
      // For (An)+ the mask runs from D0 in bit 0 to A7 in bit 15, so An is bit 8 + n. MOVEM.L
      // (A0)+,D0/A0 has the mask 0x0101 and is refused through bit 8.
      if (mask & (1 << (8 + f.reg))) return "MOVEM (An)+ that loads An itself";
      return nullptr;
    default:  // 0x4E
      if (f.low & 0x80) {
        return control_mode(f.mode, f.reg) ? nullptr
                                           : "JSR or JMP to an operand that has no address";
      }
      if (f.low == 0x71 || f.low == 0x75) return nullptr;  // NOP, RTS
      if (f.low >= 0x40 && f.low <= 0x4F) return "TRAP (runs here as RTS or a no-operation)";
      if (f.low >= 0x50 && f.low <= 0x5F)
        return "LINK or UNLK (runs here as RTS or a no-operation)";
      return "a 68000 control instruction that runs here as RTS or a no-operation";
  }
}

// Bcc, DBcc and Scc with VC or VS: V is never set here and never read.
const char* condition_v(unsigned condition) {
  return (condition == 8 || condition == 9) ? "a VC or VS condition (V is never set here)"
                                            : nullptr;
}

const char* byte_of_address_register(const Fields& f) {
  return (f.size == 0 && f.mode == 1) ? "a byte operand of An" : nullptr;
}

// Shared by groups 8, 9 and D. Bit 8 with mode 0 or 1 is where a 68000 keeps SBCD, SUBX or ADDX;
// the caller passes the text for the one its group has and nullptr for the other.
const char* arithmetic(const Fields& f, const char* decimal, const char* extended) {
  // Must come before the test of bit 8: with size 3 that bit means long, and ADDA.L D0,A0 (0xD1C0)
  // would pass for ADDX.
  if (f.size == 3) return nullptr;  // ADDA, SUBA, CMPA
  if (f.bit8 && f.mode <= 1) return extended ? extended : decimal;
  return byte_of_address_register(f);
}

}  // namespace

// Operand faults win over an odd target, and both win over the group rules, so one instruction
// yields one reason. The texts are string literals and stay valid for the caller. Groups 2 and 3
// have no case below, so only the first two tests apply to them.
const char* refusal_reason(const GameImage& image, const Disassembly& d) {
  const uint16_t a = d.address;
  Fields f{};
  f.high = image.read8(a);
  f.low = image.read8(static_cast<uint16_t>(a + 1));
  f.size = f.low >> 6;
  f.mode = (f.low >> 3) & 7;
  f.reg = f.low & 7;
  f.bit8 = f.high & 1;
  const bool bit_operation = (f.high >> 4) == 0 && (f.bit8 || f.high == 0x08 || f.high == 0x0E);
  if (const char* r = operand_reason(d, !bit_operation)) return r;
  if (d.target_known && (d.target & 1) && d.flow != Flow::Next && (f.high >> 4) != 0xF) {
    return "a branch, call or jump to an odd address";
  }
  const char* r = nullptr;
  switch (f.high >> 4) {
    case 0x0:
      r = line_0(f);
      break;
    case 0x1:
      // MOVE keeps its destination mode in bits 8-6, with bit 8 as the top bit: 0x1040 gives 0 <<
      // 2 | 1 = 1, an address register.
      if (((f.high & 1) << 2 | f.low >> 6) == 1) r = "MOVEA.B";
      if (!r && f.mode == 1) r = "a byte operand of An";
      break;
    case 0x4:
      r = line_4(f, image.read16(static_cast<uint16_t>(a + 2)));
      break;
    case 0x5:
      if (f.size == 3) {
        r = condition_v(f.high & 15);
      } else if (f.size == 0 && f.mode == 1) {
        r = "ADDQ or SUBQ of a byte to An";
      }
      break;
    case 0x6:
      if (f.high >= 0x62) r = condition_v(f.high & 15);
      break;
    case 0x7:
      if (f.bit8) r = "no 68000 instruction (MOVEQ with bit 8 set)";
      break;
    case 0x8:
      if (f.size == 3) {
        r = "DIVU or DIVS (runs here as OR of six bytes)";
      } else {
        r = arithmetic(f, "SBCD (runs here as OR)", nullptr);
      }
      break;
    case 0x9:
      r = arithmetic(f, nullptr, "SUBX (runs here as SUB)");
      break;
    case 0xA: {
      // The cast wraps: low bytes 0xE4 to 0xFF give 0 to 27, 0x00 gives 28, and 0x01 to 0xE3 give
      // 29 or more and are refused. High bytes 0xA2 to 0xAB are left alone.
      const unsigned n = static_cast<uint8_t>(f.low - 0xE4);
      const bool trap = f.high <= 0xA1 || f.high >= 0xAC;
      if (trap && n > 28) r = "a trap with no service (the program ends)";
      break;
    }
    case 0xB:
      if (f.size != 3 && f.bit8 && f.mode == 1) {
        r = "CMPM (runs here as EOR)";
      } else if (f.size != 3 && !f.bit8) {
        r = byte_of_address_register(f);
      }
      break;
    case 0xC:
      if (f.size == 3) {
        r = "MULU or MULS (runs here as AND of six bytes)";
      } else if (f.bit8 && f.mode <= 1) {
        // 0x08 is EXG Dn,Dn, 0x09 EXG An,An and 0x11 EXG Dn,An. EXG D0,D1 is 0xC141, and 0x41 >> 3
        // = 0x08.
        const unsigned form = f.low >> 3;
        if (form <= 1) {
          r = "ABCD (runs here as EXG)";
        } else if (form != 0x08 && form != 0x09 && form != 0x11) {
          r = "no 68000 instruction (runs here as EXG)";
        }
      } else {
        r = byte_of_address_register(f);
      }
      break;
    case 0xD:
      r = arithmetic(f, nullptr, "ADDX (runs here as ADD)");
      break;
    case 0xE:
      if (f.high <= 0xE7 && f.size == 3) {
        // Memory shifts keep their kind in bits 10-9, where 2 is ROXL or ROXR; register shifts
        // keep it in bits 4-3, tested in the last branch. ROXL.W #1,D0 is 0xE350, and (0x50 >> 3)
        // & 3 = 2.
        if ((f.high & 6) == 4) r = "ROXL or ROXR (runs here as ROL or ROR)";
        if (!r && f.mode <= 1) r = "a memory shift of a register";
      } else if (f.high >= 0xE8 && f.size == 3) {
        r = "no 68000 instruction (runs here as a long shift)";
      } else if (((f.low >> 3) & 3) == 2) {
        r = "ROXL or ROXR (runs here as LSL or ROR)";
      }
      break;
  }
  return r;
}

}  // namespace ruvo
