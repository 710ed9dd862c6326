// The disassembler: decodes as the handlers do, without running anything.
#include "cpu/disassembler.h"

#include <cstdarg>
#include <cstdio>

namespace ruvo {

// An entry's position is the service number that line_a gets from the low opcode byte minus 0xE4,
// so the order must not change. line_a also takes the array's size as the limit for a valid
// number, and tests positions 0 to 2 and 9 directly to set the control flow.
const std::array<const char*, 29> kServiceNames = {
    "drop_return",
    "return_true",
    "return_false",
    "set_true",
    "set_false",
    "copy_dictionary_word",
    "print_dictionary_word",
    "poke_dictionary_byte",
    "peek_dictionary_byte",
    "quit_game",
    "restart_game",
    "set_printer_echo",
    "picture_service",
    "skip_strings",
    "find_marked_object",
    "print_char",
    "save_game",
    "restore_game",
    "random_below",
    "random_byte",
    "print_message",
    "find_rooted_object",
    "find_object_by_key",
    "skip_dictionary_words",
    "skip_words_and_strings",
    "set_tables",
    "object_address",
    "match_words",
    "next_input_char",
};

namespace {

// Indexed by the low four bits of the high opcode byte, for Bcc, Scc and DBcc alike. branch() does
// not reach entries 0 and 1, because 0x60 and 0x61 are taken as BRA and BSR first.
constexpr const char* kConditionNames[16] = {"t",  "f",  "hi", "ls", "cc", "cs", "ne", "eq",
                                             "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};

const char* size_suffix(int width) {
  switch (width) {
    case 1:
      return ".b";
    case 2:
      return ".w";
    case 4:
      return ".l";
    default:
      return ".6";
  }
}

// Size fields 0, 1 and 2 give 1, 2 and 4 bytes; 3 gives 6, not the 8 a plain shift would. Opcode
// 0x80C1 therefore prints as "or.6 d1,d0".
int size_of(unsigned field) {
  return field == 3 ? 6 : 1 << field;
}

// Decodes one instruction and is then used up: the read position pc_ and the text position used_
// only move forward, so each method must read words and print pieces in encoding order. It keeps
// references to the image and the call parameters, so both must outlive it.
class Decoder {
 public:
  Decoder(const GameImage& image, uint16_t address, const CallParameters& calls)
      : m_(image), calls_(calls), pc_(static_cast<uint16_t>(address + 2)) {
    d_.address = address;
    high_ = image.read8(address);
    low_ = image.read8(static_cast<uint16_t>(address + 1));
  }

  // The length is measured, not looked up: word() moves pc_ past every extension word, so a method
  // that skipped one would report too short an instruction. The 16-bit cast keeps this right
  // across the wrap: at 0xFFFE with one extension word, pc_ ends at 0x0002 and the length is 4.
  // The flow stays Next unless a method changes it.
  Disassembly run() {
    switch (high_ >> 4) {
      case 0x0:
        line_0();
        break;
      case 0x1:
      case 0x2:
      case 0x3:
        move();
        break;
      case 0x4:
        line_4();
        break;
      case 0x5:
        quick();
        break;
      case 0x6:
        branch();
        break;
      case 0x7:
        put("moveq #%d,d%d", static_cast<int8_t>(low_), upper());
        break;
      case 0x8:
        register_and_operand("or");
        break;
      case 0x9:
        add_or_sub("sub");
        break;
      case 0xA:
        line_a();
        break;
      case 0xB:
        // Size 3 must be tested before bit 8, since in this form bit 8 selects the width in
        // address_form and not the direction.
        if (size_field() == 3) {
          address_form("cmpa");
        } else {
          register_and_operand(bit8() ? "eor" : "cmp");
        }
        break;
      case 0xC:
        // With bit 8 set the result goes to the operand, and modes 0 and 1 would name a plain
        // register there. Those encodings are exchanges, whatever the size field holds.
        if (bit8() && mode_field() <= 1) {
          exg();
        } else {
          register_and_operand("and");
        }
        break;
      case 0xD:
        add_or_sub("add");
        break;
      case 0xE:
        shift();
        break;
      default:
        compact_call();
        break;
    }
    d_.length = static_cast<uint16_t>(pc_ - d_.address);
    return d_;
  }

 private:
  int upper() const { return (high_ >> 1) & 7; }
  unsigned size_field() const { return low_ >> 6; }
  unsigned mode_field() const { return (low_ >> 3) & 7; }
  unsigned ea() const { return low_ & 0x3F; }
  bool bit8() const { return high_ & 1; }

  uint16_t word() {
    const uint16_t w = m_.read16(pc_);
    pc_ = static_cast<uint16_t>(pc_ + 2);
    return w;
  }

  // The format attribute counts the implicit object pointer as argument 1, so the format string is
  // argument 2.
  void put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (used_ >= d_.text.size() - 1) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(d_.text.data() + used_, d_.text.size() - used_, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had, even when it was cut. The cap
    // keeps used_ on the terminating zero, so later calls return at once and the subtraction above
    // cannot underflow.
    if (n > 0) used_ = std::min(d_.text.size() - 1, used_ + static_cast<size_t>(n));
  }

  static const char* register_name(int k) {
    static constexpr const char* kNames[16] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7",
                                               "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"};
    return kNames[k & 15];
  }

  // Prints one effective-address operand, consuming its extension words.
  void operand(unsigned field, int width, bool destination = false) {
    // The first two operands get a slot each; a further one would overwrite the second slot
    // instead of running past the array.
    DecodedOperand& o = d_.operands[d_.operand_count < 2 ? d_.operand_count++ : 1];
    o.mode = static_cast<uint8_t>((field >> 3) & 7);
    o.reg = static_cast<uint8_t>(field & 7);
    o.width = static_cast<uint8_t>(width);
    o.destination = destination;
    const int n = o.reg;
    switch (o.mode) {
      case 0:
        return put("d%d", n);
      case 1:
        return put("a%d", n);
      case 2:
        return put("(a%d)", n);
      case 3:
        return put("(a%d)+", n);
      case 4:
        return put("-(a%d)", n);
      case 5:
        o.extension = word();
        return put("%d(a%d)", static_cast<int16_t>(o.extension), n);
      case 6:
        o.extension = word();
        return put("%d(a%d,%s)", static_cast<int8_t>(o.extension & 0xFF), n,
                   register_name(static_cast<int>(o.extension >> 12)));
    }
    // PC-relative operands count from the address of their own extension word, so it is saved
    // before word() moves on. With the extension word at 0x1002 and a displacement of 0x0010, the
    // text shows 0x1012.
    const uint16_t p = pc_;
    switch (n) {
      case 0:
        o.extension = word();
        return put("0x%04x.w", o.extension);
      case 1:
        // The two halves are read in separate statements because the order of two word() calls
        // within one expression is not fixed by the language.
        o.extension = static_cast<uint32_t>(word()) << 16;
        o.extension |= word();
        return put("0x%08x.l", o.extension);
      case 2:
        o.extension = word();
        return put("0x%04x(pc)", static_cast<uint16_t>(p + static_cast<int16_t>(o.extension)));
      case 3:
        o.extension = word();
        return put("%d(pc,%s)", static_cast<int8_t>(o.extension & 0xFF),
                   register_name(static_cast<int>(o.extension >> 12)));
      case 4:
        // A byte immediate still takes a whole extension word, of which the low byte is printed.
        // Widths 4 and 6 both read two words.
        if (width <= 2) {
          o.extension = word();
          return put("#0x%x", width == 1 ? o.extension & 0xFF : o.extension);
        }
        o.extension = static_cast<uint32_t>(word()) << 16;
        o.extension |= word();
        return put("#0x%x", o.extension);
      default:
        d_.flow = Flow::Stop;  // "Dubious moth": the program ends here
        return put("<mode 7 register %d>", n);
    }
  }

  // The address a jump or call operand names, when it is fixed by the program.
  void operand_target() {
    // Forms that depend on a register leave the target unknown. For the PC-relative form, address
    // + 2 is the place of the extension word, which holds because jumps and calls have no other
    // words before their operand.
    const DecodedOperand& o = d_.operands[0];
    if (o.mode != 7) return;
    if (o.reg == 0 || o.reg == 1) {
      d_.target_known = true;
      d_.target = static_cast<uint16_t>(o.extension);
    } else if (o.reg == 2) {
      d_.target_known = true;
      d_.target = static_cast<uint16_t>(d_.address + 2 + static_cast<int16_t>(o.extension));
    }
  }

  // "d0-d3/a0/a7": bit b of the mask stands for register order(b).
  void register_list(uint16_t mask, bool predecrement) {
    // Predecrement masks run backwards, with bit 0 for a7 and bit 15 for d0. Mask 0xF081 selects
    // d0 to d3 by bits 15 to 12, a0 by bit 7 and a7 by bit 0, and prints as "d0-d3/a0/a7".
    bool selected[16] = {};
    for (int b = 0; b < 16; ++b) {
      if (mask & (1 << b)) selected[predecrement ? 15 - b : b] = true;
    }
    bool first = true;
    for (int k = 0; k < 16;) {
      if (!selected[k]) {
        ++k;
        continue;
      }
      // A run of neighbours is joined into a range but stops at d7, so d7 and a0 print as two
      // items and not as a range across the register kinds.
      int end = k;
      while (end + 1 < 16 && selected[end + 1] && (end + 1) / 8 == k / 8) ++end;
      put("%s%s", first ? "" : "/", register_name(k));
      if (end > k) put("-%s", register_name(end));
      first = false;
      k = end + 1;
    }
    if (first) put("#0");
  }

  void line_0() {
    static constexpr const char* kBitNames[4] = {"btst", "bchg", "bclr", "bset"};
    if (bit8() || high_ == 0x0E) {
      put("%s d%d,", kBitNames[size_field()], high_ == 0x0E ? 7 : upper());
      return operand(ea(), 1, true);
    }
    if (high_ == 0x08) {
      // The bit number has a word of its own, which must be read before operand() reads any
      // extension words of the destination.
      put("%s #%d,", kBitNames[size_field()], word() & 0xFF);
      return operand(ea(), 1, true);
    }
    // The "?" entries belong to 0x08 and 0x0E, which have already returned above, so they are not
    // printed.
    static constexpr const char* kNames[8] = {"ori", "andi", "subi", "addi",
                                              "?",   "eori", "cmpi", "?"};
    const char* name = kNames[(high_ >> 1) & 7];
    // 0x3C is the immediate mode, which makes no sense as a destination; with these three
    // operations it stands for the condition codes.
    if (low_ == 0x3C && (high_ == 0x00 || high_ == 0x02 || high_ == 0x0A)) {
      return put("%s #0x%02x,ccr", name, word() & 0xFF);
    }
    const int w = size_of(size_field());
    put("%s%s ", name, size_suffix(w));
    // Octal 074 is mode 7, register 4: the immediate is decoded like an ordinary operand and fills
    // slot 0, which leaves slot 1 for the destination. Its words come first in the encoding.
    operand(074, w);
    put(",");
    operand(ea(), w, true);
  }

  void move() {
    static constexpr int kWidths[4] = {0, 1, 4, 2};
    const int w = kWidths[(high_ >> 4) & 3];
    // The destination has its register bits above its mode bits, the reverse of the source field,
    // so the two are put back together in the usual order. Opcode 0x2F00 gives mode 4 and register
    // 7, and prints as "move.l d0,-(a7)".
    const unsigned mode = (high_ & 1) << 2 | low_ >> 6;
    put(mode == 1 ? "movea%s " : "move%s ", size_suffix(w));
    operand(ea(), w);
    put(",");
    operand(mode << 3 | static_cast<unsigned>(upper()), w, true);
  }

  void line_4() {
    if ((high_ & 1) || high_ == 0x40) {
      put("lea ");
      operand(ea(), 4);
      return put(",a%d", upper());
    }
    const int w = size_of(size_field());
    switch (high_) {
      case 0x42:
        put("clr%s ", size_suffix(w));
        return operand(ea(), w, true);
      case 0x44:
        if (size_field() == 3) {
          put("move ");
          operand(ea(), 2);
          return put(",ccr");
        }
        put("neg%s ", size_suffix(w));
        return operand(ea(), w, true);
      case 0x46:
        put("not%s ", size_suffix(w));
        return operand(ea(), w, true);
      case 0x48:
        if (!(low_ & 0x80)) {
          if (mode_field() == 0) return put("swap d%d", low_ & 7);
          put("pea ");
          return operand(ea(), 4);
        }
        if (mode_field() == 0) return put("ext%s d%d", (low_ & 0x40) ? ".l" : ".w", low_ & 7);
        put("movem%s ", (low_ & 0x40) ? ".l" : ".w");
        // The mode field is not looked at beyond the test for 0, so the mask is read in
        // predecrement order for every other mode.
        register_list(word(), true);
        return put(",-(a%d)", low_ & 7);
      case 0x4A:
        return put("nop");
      case 0x4C:
        // Four bits are taken as the register index, so bit 3, part of the mode field, picks the
        // address registers. A low byte of 0x9F gives index 15, a7.
        put("movem%s (%s)+,", (low_ & 0x40) ? ".l" : ".w", register_name(low_ & 15));
        return register_list(word(), false);
      default:
        if (low_ & 0x80) {
          const bool jsr = !(low_ & 0x40);
          put(jsr ? "jsr " : "jmp ");
          operand(ea(), 1);
          // Must follow operand(), which records the mode and the extension that the target is
          // worked out from.
          operand_target();
          d_.flow = jsr ? Flow::Call : Flow::Jump;
          return;
        }
        if (low_ & 0x04) {
          d_.flow = Flow::Return;
          return put("rts");
        }
        return put("nop");
    }
  }

  void quick() {
    const unsigned condition = high_ & 15;
    if (size_field() == 3) {
      if (mode_field() == 1) {
        // The displacement counts from its own word, so the base is saved before the read: at
        // 0x2000, a displacement of -4 leads to 0x1FFE. Condition 0 is always true and ends the
        // loop at once, hence Flow::Next, though the target is still recorded.
        const uint16_t base = pc_;
        const int16_t displacement = static_cast<int16_t>(word());
        set_branch(static_cast<uint16_t>(base + displacement),
                   condition == 0 ? Flow::Next : Flow::Branch);
        return put("db%s d%d,0x%04x", kConditionNames[condition], low_ & 7, d_.target);
      }
      put("s%s ", kConditionNames[condition]);
      return operand(ea(), 1, true);
    }
    // Three bits hold the values 1 to 8, with 0 standing for 8.
    const int q = upper() == 0 ? 8 : upper();
    const int w = size_of(size_field());
    put("%s%s #%d,", bit8() ? "subq" : "addq", size_suffix(w), q);
    operand(ea(), w, true);
  }

  void set_branch(uint16_t target, Flow flow) {
    d_.flow = flow;
    d_.target_known = true;
    d_.target = target;
  }

  // BRA, BSR, Bcc and the compact BSR: an 8-bit displacement, or a word when it is 0.
  uint16_t branch_target(const char** size) {
    // Both forms count from the address after the opcode word, even when a displacement word
    // follows. Opcode 0x6002 at 0x1000 leads to 0x1004.
    const uint16_t base = pc_;
    if (low_ != 0) {
      *size = ".s";
      return static_cast<uint16_t>(base + static_cast<int8_t>(low_));
    }
    *size = ".w";
    return static_cast<uint16_t>(base + static_cast<int16_t>(word()));
  }

  void branch() {
    const char* size;
    const uint16_t target = branch_target(&size);
    if (high_ == 0x60) {
      set_branch(target, Flow::Jump);
      return put("bra%s 0x%04x", size, target);
    }
    if (high_ == 0x61) {
      set_branch(target, Flow::Call);
      return put("bsr%s 0x%04x", size, target);
    }
    const unsigned condition = high_ & 15;
    // VC and VS are never true here: the branch only falls through.
    set_branch(target, (condition == 8 || condition == 9) ? Flow::Next : Flow::Branch);
    put("b%s%s 0x%04x", kConditionNames[condition], size, target);
  }

  // Bit 8 gives the direction: set, the data register is the source and the operand is written;
  // clear, the other way round. The register is only printed and gets no slot in the operands, so
  // with bit 8 clear no operand is marked as a destination.
  void register_and_operand(const char* name) {
    const int w = size_of(size_field());
    put("%s%s ", name, size_suffix(w));
    if (bit8()) {
      put("d%d,", upper());
      operand(ea(), w, true);
    } else {
      operand(ea(), w);
      put(",d%d", upper());
    }
  }

  void address_form(const char* name) {
    const int w = bit8() ? 4 : 2;
    put("%s%s ", name, size_suffix(w));
    operand(ea(), w);
    put(",a%d", upper());
  }

  void add_or_sub(const char* name) {
    if (size_field() == 3) {
      char full[8];
      std::snprintf(full, sizeof full, "%sa", name);
      return address_form(full);
    }
    register_and_operand(name);
  }

  void exg() {
    const bool address_mode = low_ & 0x08;
    // The second register is an address register whenever bit 3 is set, the first only if bit 7 is
    // clear too. A low byte of 0x48 thus swaps a0 with a0, and 0x88 swaps d0 with a0.
    const int x = upper() + (address_mode && !(low_ & 0x80) ? 8 : 0);
    const int y = (low_ & 7) + (address_mode ? 8 : 0);
    put("exg %s,%s", register_name(x), register_name(y));
  }

  void shift() {
    // Size 3 means a word shift in memory only up to 0xE7; from 0xE8 on it falls through to the
    // register form and prints as ".l".
    if (high_ <= 0xE7 && size_field() == 3) {
      static constexpr const char* kMemory[8] = {"asr", "asl", "lsr", "lsl",
                                                 "ror", "rol", "ror", "rol"};
      put("%s.w ", kMemory[high_ & 7]);
      return operand(ea(), 2, true);
    }
    static constexpr const char* kRegister[8] = {"asr", "asl", "lsr", "lsl",
                                                 "ror", "lsl", "ror", "rol"};
    const unsigned type = (low_ >> 3) & 3;
    const char* name = kRegister[type * 2 + (high_ & 1)];
    const char* size = size_field() == 0 ? ".b" : size_field() == 1 ? ".w" : ".l";
    // Bit 5 selects a count held in a data register; otherwise the same three bits are the count
    // itself, with 0 for 8.
    if (low_ & 0x20) return put("%s%s d%d,d%d", name, size, upper(), low_ & 7);
    put("%s%s #%d,d%d", name, size, upper() == 0 ? 8 : upper(), low_ & 7);
  }

  void line_a() {
    switch (high_) {
      case 0xA2:
      case 0xA3:
        d_.flow = Flow::Return;
        return put("c.rts");
      case 0xA4:
      case 0xA5: {
        const char* size;
        // branch_target has to run before the text is printed, since it sets size and, in the word
        // form, reads the displacement.
        set_branch(branch_target(&size), Flow::Call);
        return put("c.bsr%s 0x%04x", size, d_.target);
      }
      case 0xA6:
      case 0xA7: {
        const int w = size_of(size_field());
        put("c.tst%s ", size_suffix(w));
        return operand(ea(), w);
      }
      case 0xA8:
      case 0xA9:
        put("c.movem%s ", (low_ & 0x40) ? ".l" : ".w");
        register_list(word(), true);
        return put(",-(a%d)", low_ & 7);
      case 0xAA:
      case 0xAB:
        put("c.movem%s (%s)+,", (low_ & 0x40) ? ".l" : ".w", register_name(low_ & 15));
        return register_list(word(), false);
    }
    // The subtraction wraps at 8 bits: 0xE4 is service 0, 0xFF is 27, and 0x00 gives 0x1C, service
    // 28. Low bytes 0x01 to 0xE3 land at 29 or above and are rejected.
    const unsigned n = static_cast<uint8_t>(low_ - 0xE4);
    if (n >= kServiceNames.size()) {
      d_.flow = Flow::Stop;  // "Frivolous fish": the program ends
      return put("trap.none #0x%02x", low_);
    }
    if (n <= 2) d_.flow = Flow::Return;
    if (n == 9) d_.flow = Flow::Stop;
    put("trap.%s", kServiceNames[n]);
  }

  void compact_call() {
    const uint16_t number = static_cast<uint16_t>((high_ & 7) << 8 | low_);
    // Below the threshold the jump bit is ignored, so such a number is shown as a call even when
    // the bit is set.
    const bool jump = (high_ & 0x08) && number >= calls_.CallThreshold;
    d_.flow = jump ? Flow::Jump : Flow::Call;
    d_.compact_call = true;
    put("%s #0x%03x", jump ? "jump" : "call", number);
    const bool tables_set =
        calls_.CallCommonTarget != 0 || calls_.CallThreshold != 0 || calls_.CallTableBase != 0;
    if (!tables_set) return;
    d_.target_known = true;
    if (number < calls_.CallThreshold) {
      d_.target = calls_.CallCommonTarget;
    } else {
      // The table runs downwards, with number 0x7FF at its base, and each entry holds a signed
      // offset from its own address. With the base at 0x3000, number 0x7FE has its entry at
      // 0x3002, and a stored 0xFFF0 leads to 0x2FF2.
      const uint16_t entry = static_cast<uint16_t>(calls_.CallTableBase + 2 * (0x7FF - number));
      d_.target = static_cast<uint16_t>(entry + static_cast<int16_t>(m_.read16(entry)));
    }
    put(" -> 0x%04x", d_.target);
  }

  const GameImage& m_;
  const CallParameters& calls_;
  uint16_t pc_;
  uint8_t high_ = 0, low_ = 0;
  Disassembly d_;
  size_t used_ = 0;
};

}  // namespace

Disassembly disassemble(const GameImage& image, uint16_t address, const CallParameters& calls) {
  return Decoder(image, address, calls).run();
}

}  // namespace ruvo
