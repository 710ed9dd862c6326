// The walk over a game program: every instruction reachable from the entry.
#include "program_checker.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <memory>

namespace ruvo {
namespace {

// Constants known to be in the registers that set_tables reads, along one path.
struct Known {
  // Low 16 bits of each register; empty means unknown.
  std::optional<uint16_t> a3, a5, d7;
};

// The start of a path still to be walked, with the constants that hold on arrival there.
struct Item {
  uint16_t address;
  Known known;
};

// Walks the code depth first from kProgramBase. Each run goes straight ahead and queues its branch
// targets in work_, while compact calls met before the table is known are parked in waiting_. The
// table parameters come from the options or from a set_tables instruction met on the way.
class Walker {
 public:
  Walker(const std::vector<uint8_t>& program, const CheckOptions& options)
      : image_(std::make_unique<GameImage>()), end_(kProgramBase + program.size()) {
    std::copy(program.begin(), program.end(), image_->bytes.begin() + kProgramBase);
    // One option is enough to fix the parameters: those not given count as 0, and set_tables in
    // the program is then no longer adopted.
    if (options.call_table || options.call_threshold || options.call_common) {
      calls_ = CallParameters{.CallCommonTarget = options.call_common.value_or(0),
                              .CallThreshold = options.call_threshold.value_or(0),
                              .CallTableBase = options.call_table.value_or(0)};
    }
  }

  CheckReport run() {
    // With an empty program this address is already outside, so the report shows zero
    // instructions.
    work_.push_back({kProgramBase, {}});
    for (;;) {
      while (!work_.empty()) {
        const Item item = work_.back();
        work_.pop_back();
        walk(item);
      }
      // Without a table the parked calls cannot be resolved, so they stay for the note below.
      if (!calls_ || waiting_.empty()) break;
      // This may queue new work, hence the outer loop. Nothing more is parked from here on,
      // because walk parks calls only while calls_ is empty.
      for (const Item& item : waiting_) follow_compact(item);  // the table is known now
      waiting_.clear();
    }
    if (!waiting_.empty()) {
      report_.notes.push_back(std::to_string(waiting_.size()) +
                              " compact calls not followed: the call table is unknown "
                              "(give --call-table, --call-threshold and --call-common)");
    }
    // The order of discovery depends on the work stack; sorting lists the refusals by address.
    std::sort(report_.refusals.begin(), report_.refusals.end(),
              [](const Refusal& a, const Refusal& b) { return a.address < b.address; });
    report_.calls = calls_;
    return report_;
  }

 private:
  bool inside(uint16_t address) const { return address >= kProgramBase && address < end_; }

  void push(uint16_t address, const Known& known) {
    if (!inside(address)) {
      char note[96];
      std::snprintf(note, sizeof note, "a target outside the program is not followed: 0x%04x",
                    address);
      report_.notes.emplace_back(note);
      return;
    }
    // An address can be queued twice before it is walked, so walk tests visited_ again. The first
    // path to arrive decides which constants are used there.
    if (!visited_[address]) work_.push_back({address, known});
  }

  // Follows one straight run of instructions, queueing the other paths.
  void walk(Item item) {
    uint16_t address = item.address;
    Known known = item.known;
    while (inside(address) && !visited_[address]) {
      // Marks only the instruction's first byte, so a jump into the middle of a walked instruction
      // is still decoded as a separate one.
      visited_[address] = true;
      ++report_.instructions;
      const Disassembly d = disassemble(*image_, address, calls_.value_or(CallParameters{}));
      // A refusal does not stop the walk, so one run reports all those it reaches.
      if (const char* reason = refusal_reason(*image_, d)) refuse(d, reason);
      // Must precede the pushes below, so that queued targets receive the constants as they stand
      // after this instruction.
      track(d, known);
      const uint16_t next = static_cast<uint16_t>(address + d.length);
      if (d.compact_call && !calls_) {
        // The target decoded without a table is not used; follow_compact decodes the instruction
        // again later. A jump ends the run, while after a call the walk goes on behind it.
        waiting_.push_back({address, known});
        if (d.flow == Flow::Jump) return;
        address = next;
        continue;
      }
      switch (d.flow) {
        case Flow::Next:
          address = next;
          break;
        case Flow::Branch:
        case Flow::Call:
          if (d.target_known) push(d.target, known);
          address = next;
          break;
        case Flow::Jump:
          if (d.target_known) push(d.target, known);
          return;
        case Flow::Return:
        case Flow::Stop:
          return;
      }
    }
  }

  // A compact call met before the table was known.
  void follow_compact(const Item& item) {
    // Decoded afresh, now with the real table parameters.
    const Disassembly d = disassemble(*image_, item.address, *calls_);
    if (d.target_known) push(d.target, item.known);
    if (d.flow == Flow::Call) push(static_cast<uint16_t>(item.address + d.length), item.known);
  }

  // Keeps the constants of A3, A5 and D7 up to date and adopts them at set_tables.
  void track(const Disassembly& d, Known& known) {
    const uint8_t high = image_->read8(d.address),
                  low = image_->read8(static_cast<uint16_t>(d.address + 1));
    if (high == 0xA0 && low == 0xFD) {  // trap.set_tables
      // The first set_tables reached with all three constants known settles the parameters for the
      // rest of the walk.
      if (!calls_ && known.a3 && known.a5 && known.d7) {
        calls_ = CallParameters{
            .CallCommonTarget = *known.a3, .CallThreshold = *known.d7, .CallTableBase = *known.a5};
      }
      return;
    }
    // The register a LEA, MOVEA, MOVE or MOVEQ loads, and the constant if it is one.
    std::optional<int> loaded;
    // Stays empty when the loaded value is not a constant, which makes a tracked register unknown
    // again below.
    std::optional<uint16_t> value;
    const DecodedOperand& source = d.operands[0];
    // LEA has high nibble 4, bit 8 set and bits 7 and 6 set. For 0x47F9 the register field is 3,
    // so `loaded` becomes 11: data registers count from 0, address registers from 8.
    const bool lea = (high >> 4) == 4 && (high & 1) && (low >> 6) == 3;
    const bool move = (high >> 4) >= 1 && (high >> 4) <= 3;
    if (lea) {
      loaded = 8 + ((high >> 1) & 7);
      if (source.mode == 7 && source.reg <= 1) value = static_cast<uint16_t>(source.extension);
      if (source.mode == 7 && source.reg == 2) {
        // A PC-relative displacement counts from the extension word, 2 bytes after the opcode: at
        // 0x0100 a displacement of 0xFFF0 (-16) gives 0x00F2.
        value = static_cast<uint16_t>(d.address + 2 + static_cast<int16_t>(source.extension));
      }
    } else if ((high >> 4) == 7) {
      loaded = (high >> 1) & 7;
      // MOVEQ sign-extends its byte: 0x7EFF loads D7 with 0xFFFF.
      value = static_cast<uint16_t>(static_cast<int8_t>(low));
    } else if (move && d.operand_count == 2 && d.operands[1].mode <= 1) {
      loaded = d.operands[1].reg + (d.operands[1].mode == 1 ? 8 : 0);
      // Mode 7 with register 4 is an immediate operand.
      if (source.mode == 7 && source.reg == 4) value = static_cast<uint16_t>(source.extension);
    }
    // Any other write to a register direct operand makes it unknown.
    for (int i = 0; i < d.operand_count && !loaded; ++i) {
      const DecodedOperand& o = d.operands[i];
      if (o.destination && o.mode <= 1) loaded = o.reg + (o.mode == 1 ? 8 : 0);
    }
    if (!loaded) return;
    if (*loaded == kA3) known.a3 = value;
    if (*loaded == kA5) known.a5 = value;
    if (*loaded == kD7) known.d7 = value;
  }

  void refuse(const Disassembly& d, const char* reason) {
    char words[40];
    int used = 0;
    // Five words is the longest 68000 instruction; printed with spaces they take 24 characters and
    // fit in `words`.
    for (int i = 0; i < d.length / 2 && i < 5; ++i) {
      used += std::snprintf(words + used, sizeof words - used, "%s%04x", i ? " " : "",
                            image_->read16(static_cast<uint16_t>(d.address + 2 * i)));
    }
    report_.refusals.push_back({d.address, std::string(words) + "  " + d.text.data(), reason});
  }

  std::unique_ptr<GameImage> image_;
  // Wider than an address, so that base plus size cannot wrap at 16 bits.
  uint32_t end_;
  std::optional<CallParameters> calls_;
  std::bitset<kGameImageSize> visited_;
  std::vector<Item> work_, waiting_;
  CheckReport report_;
};

}  // namespace

CheckReport check_program(const std::vector<uint8_t>& program, const CheckOptions& options) {
  // Keeps the Walker's copy into the image from running past its end.
  const std::size_t size = std::min<std::size_t>(program.size(), kGameImageSize - kProgramBase);
  return Walker(std::vector<uint8_t>(program.begin(), program.begin() + static_cast<long>(size)),
                options)
      .run();
}

}  // namespace ruvo
