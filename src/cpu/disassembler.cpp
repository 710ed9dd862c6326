// The disassembler: each word's form from the table of instruction forms, its syntax filled
// in from the words, without running anything.
#include "cpu/disassembler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "cpu/instruction_forms.h"

namespace ruvo {

// Turns one instruction into text and control-flow facts by interpreting its form's syntax string.
// The Decoder reads the opcode's two bytes, looks up the form, then walks the syntax: plain
// characters are copied, and each % letter calls a routine that prints a field. These routines
// share a read position, so extension words are consumed in syntax order and the final position
// gives the length. Branches, traps and compact calls also refine the flow and target. Service
// names are indexed by the number that trap() derives from the low byte.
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

// Indexed by the low four bits of the opcode's high byte: 0x66 gives entry 6, "ne".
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

// Codes 0, 1 and 2 give 1, 2 and 4 bytes. Code 3 gives 6, which size_suffix prints as ".6" and
// operand() treats like a long when it reads an immediate.
int size_of(unsigned field) {
  return field == 3 ? 6 : 1 << field;
}

class Decoder {
 public:
  // Starts the read position just past the opcode word, so the first word() returns the first
  // extension word. The casts wrap addresses at 16 bits.
  Decoder(const GameImage& image, uint16_t address, const CallParameters& calls)
      : m_(image), calls_(calls), pc_(static_cast<uint16_t>(address + 2)) {
    d_.address = address;
    high_ = image.read8(address);
    low_ = image.read8(static_cast<uint16_t>(address + 1));
  }

  Disassembly run() {
    const uint16_t opcode = static_cast<uint16_t>(high_ << 8 | low_);
    const InstructionForm& form = form_of(opcode);
    // Keeps a second copy of the form's flow, because operand() can change d_.flow to Stop and the
    // 'j' field has to put it back.
    flow_ = d_.flow = form.flow;
    width_ = width_of(form.width);
    for (const char* c = form.syntax; *c; ++c) {
      if (*c != '%') {
        put("%c", *c);
        continue;
      }
      field(*++c);
    }
    // The 16-bit subtraction stays right across the top of memory: from 0xFFFE to 0x0000 is 2.
    d_.length = static_cast<uint16_t>(pc_ - d_.address);
    return d_;
  }

 private:
  int upper() const { return (high_ >> 1) & 7; }
  unsigned size_field() const { return low_ >> 6; }
  unsigned ea() const { return low_ & 0x3F; }
  unsigned condition() const { return high_ & 15; }

  int width_of(Width width) const {
    switch (width) {
      case Width::SizeField:
        return size_of(size_field());
      case Width::MoveSize: {
        // MOVE orders its sizes differently from the usual size field: 1 is byte, 3 is word and 2
        // is long.
        static constexpr int kWidths[4] = {0, 1, 4, 2};
        return kWidths[(high_ >> 4) & 3];
      }
      case Width::Byte:
        return 1;
      case Width::Word:
        return 2;
      case Width::Long:
        return 4;
      case Width::AddressSize:
        return (high_ & 1) ? 4 : 2;
      case Width::ShiftSize:
        // Size codes 2 and 3 both count as long here, so this case never yields 6.
        return size_field() == 0 ? 1 : size_field() == 1 ? 2 : 4;
      case Width::ListSize:
        return (low_ & 0x40) ? 4 : 2;
      case Width::None:
        break;
    }
    return 0;
  }

  // One field of a form's syntax (see instruction_forms.cpp).
  void field(char c) {
    switch (c) {
      case 's':
        return put("%s", size_suffix(width_));
      case 'e':
        return operand(ea(), width_);
      case 'E':
        return operand(ea(), width_, true);
      case 'd':
        // MOVE's destination has its register above its mode, so the two are swapped back into the
        // usual mode-register order. For 0x2F00 the mode is 4 and the register 7, which prints
        // -(a7).
        return operand(((high_ & 1) << 2 | low_ >> 6) << 3 | static_cast<unsigned>(upper()), width_,
                       true);
      case 'i':
        // Octal 074 is mode 7 register 4, the immediate mode, so the value is read and recorded
        // like an encoded operand.
        return operand(074, width_);
      case 'b':
        return put("#%d", word() & 0xFF);
      case 'c':
        return put("#0x%02x", word() & 0xFF);
      case 'D':
        return put("d%d", upper());
      case 'A':
        return put("a%d", upper());
      case 'r':
        return put("d%d", low_ & 7);
      case 'a':
        return put("a%d", low_ & 7);
      case 'R':
        return put("%s", register_name(low_ & 15));
      case 'q':
        // The three-bit count has no use for zero, so 0 stands for 8.
        return put("#%d", upper() == 0 ? 8 : upper());
      case 'v':
        return put("#%d", static_cast<int8_t>(low_));
      case 'C':
        return put("%s", kConditionNames[condition()]);
      case 'B':
        return branch();
      case 'W':
        return decrement_and_branch();
      case 'L':
        return register_list(word(), true);
      case 'l':
        return register_list(word(), false);
      case 'x':
        return exg();
      case 'j':  // the form's flow even where the operand's mode is undefined
        // The operand is decoded first because operand_target() reads the extension stored in
        // operands[0].
        operand(ea(), 1);
        operand_target();
        d_.flow = flow_;
        return;
      case 't':
        return trap();
      case 'k':
        return compact_call();
      default:
        put("%%%c", c);
    }
  }

  uint16_t word() {
    const uint16_t w = m_.read16(pc_);
    pc_ = static_cast<uint16_t>(pc_ + 2);
    return w;
  }

  // Appends to the fixed text buffer. Output that doesn't fit is cut, while decoding goes on, so
  // length and flow don't depend on the text.
  void put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (used_ >= d_.text.size() - 1) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(d_.text.data() + used_, d_.text.size() - used_, format, args);
    va_end(args);
    // vsnprintf returns the length it wanted, not what it wrote, so the sum is clamped to leave
    // room for the terminator.
    if (n > 0) used_ = std::min(d_.text.size() - 1, used_ + static_cast<size_t>(n));
  }

  static const char* register_name(int k) {
    static constexpr const char* kNames[16] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7",
                                               "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"};
    return kNames[k & 15];
  }

  // Prints one effective-address operand, consuming its extension words.
  void operand(unsigned field, int width, bool destination = false) {
    // Two operands are recorded; a further one would overwrite the second slot instead of running
    // past the array.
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
        // The top four bits of the extension pick the index register and the low byte is a signed
        // displacement: 0xA0FE with a1 prints -2(a1,a2).
        return put("%d(a%d,%s)", static_cast<int8_t>(o.extension & 0xFF), n,
                   register_name(static_cast<int>(o.extension >> 12)));
    }
    // Taken before word() advances, since PC-relative displacements count from the extension
    // word's own address. With the extension at 0x1002 and a displacement of 0x10, the text shows
    // 0x1012.
    const uint16_t p = pc_;
    switch (n) {
      case 0:
        o.extension = word();
        return put("0x%04x.w", o.extension);
      case 1:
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
        // A byte immediate still takes a whole extension word, of which the low half is used.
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
    const DecodedOperand& o = d_.operands[0];
    // Other modes depend on register contents, so the target stays unknown, as it does for the
    // indexed PC form below.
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
    // Predecrement masks run backwards, with bit 15 for d0 and bit 0 for a7. So 0xF081 there and
    // 0x810F otherwise both give d0-d3/a0/a7.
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
      // Extends the run while registers are adjacent, but never from d7 into a0: a full mask
      // prints d0-d7/a0-a7.
      int end = k;
      while (end + 1 < 16 && selected[end + 1] && (end + 1) / 8 == k / 8) ++end;
      put("%s%s", first ? "" : "/", register_name(k));
      if (end > k) put("-%s", register_name(end));
      first = false;
      k = end + 1;
    }
    if (first) put("#0");
  }

  void set_branch(uint16_t target, Flow flow) {
    d_.flow = flow;
    d_.target_known = true;
    d_.target = target;
  }

  // BRA, BSR, Bcc and the compact BSR: an 8-bit displacement, or a word when it is 0. VC and
  // VS are never true here: such a Bcc only falls through.
  void branch() {
    // Displacements count from just after the opcode word, so this is saved before word() moves
    // on. At 0x1000, a low byte of 0xFE gives 0x1002 - 2, a branch to itself.
    const uint16_t base = pc_;
    const char* size = ".s";
    uint16_t target = static_cast<uint16_t>(base + static_cast<int8_t>(low_));
    if (low_ == 0) {
      size = ".w";
      target = static_cast<uint16_t>(base + static_cast<int16_t>(word()));
    }
    // A branch that can't be taken still has its target recorded and printed; only the flow
    // becomes Next.
    const bool never = d_.flow == Flow::Branch && (condition() == 8 || condition() == 9);
    set_branch(target, never ? Flow::Next : d_.flow);
    put("%s 0x%04x", size, target);
  }

  // DBT never branches.
  void decrement_and_branch() {
    const uint16_t base = pc_;
    const int16_t displacement = static_cast<int16_t>(word());
    set_branch(static_cast<uint16_t>(base + displacement),
               condition() == 0 ? Flow::Next : Flow::Branch);
    put("0x%04x", d_.target);
  }

  void exg() {
    const bool address_mode = low_ & 0x08;
    // Bit 3 makes the second register an address register, and the first one too unless bit 7 is
    // set: 0xC149 gives a0,a1 but 0xC189 gives d0,a1.
    const int x = upper() + (address_mode && !(low_ & 0x80) ? 8 : 0);
    const int y = (low_ & 7) + (address_mode ? 8 : 0);
    put("%s,%s", register_name(x), register_name(y));
  }

  void trap() {
    // The byte wrap matters: 0xE4 to 0xFF give 0 to 27, 0x00 gives 28, the last service, and 0x01
    // gives 29, which is rejected.
    const unsigned n = static_cast<uint8_t>(low_ - 0xE4);
    if (n >= kServiceNames.size()) {
      d_.flow = Flow::Stop;  // "Frivolous fish": the program ends
      return put("trap.none #0x%02x", low_);
    }
    // Services 0 to 2 return from the caller's routine and 9 quits; the rest keep the form's flow.
    if (n <= 2) d_.flow = Flow::Return;
    if (n == 9) d_.flow = Flow::Stop;
    put("trap.%s", kServiceNames[n]);
  }

  void compact_call() {
    const uint16_t number = static_cast<uint16_t>((high_ & 7) << 8 | low_);
    // Numbers below the threshold are calls even when the jump bit is set.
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
      // The table runs downwards by number: 0x7FF is at the base and 0x7FD is 4 bytes on. Each
      // entry is a signed displacement from its own address, so with base 0x0100, number 0x7FD and
      // a word of 0xFFF0, the target is 0x00F4.
      const uint16_t entry = static_cast<uint16_t>(calls_.CallTableBase + 2 * (0x7FF - number));
      d_.target = static_cast<uint16_t>(entry + static_cast<int16_t>(m_.read16(entry)));
    }
    put(" -> 0x%04x", d_.target);
  }

  // Both references must outlive the decoder; disassemble() uses it within a single expression.
  const GameImage& m_;
  const CallParameters& calls_;
  uint16_t pc_;
  uint8_t high_ = 0, low_ = 0;
  int width_ = 0;
  Flow flow_ = Flow::Next;
  Disassembly d_;
  // Characters written so far, without the terminator.
  size_t used_ = 0;
};

}  // namespace

Disassembly disassemble(const GameImage& image, uint16_t address, const CallParameters& calls) {
  return Decoder(image, address, calls).run();
}

}  // namespace ruvo
