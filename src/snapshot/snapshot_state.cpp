// The block is the fields of the state structs copied byte for byte, in one fixed order.
#include "snapshot/snapshot_state.h"

#include <cstring>
#include <type_traits>

#include "machine/machine_state.h"
#include "startup/program.h"

namespace ruvo {
namespace {

// Calls visit(field) for every field of the block, always in the same order.
template <class Visit>
void visit_state(Program& p, Visit&& visit) {
  // This list is the layout of the block: measuring, capturing and restoring all walk it, so they
  // agree on every offset. A new or removed field changes the size, which decode_snapshot_file
  // notices; a mere reordering keeps the size, so old files would be read into the wrong fields
  // unless kFormatVersion changes too.
  MachineState::visit(p.machine, visit);
  visit(p.screen), visit(p.keyboard), visit(p.menus), visit(p.console);
  PictureState& pictures = p.pictures;
  visit(pictures.PictureLimit), visit(pictures.LastPictureHeight), visit(pictures.LastResize);
  visit(pictures.PreviousResize), visit(pictures.BackPageRebuilt), visit(pictures.TitleMode);
  visit(pictures.AreaSpeed), visit(pictures.RunValue), visit(pictures.PrefixCodeTree);
  visit(pictures.SymbolCount), visit(pictures.CodedBytes), visit(pictures.SymbolBuffer);
  visit(pictures.PictureBuffer), visit(pictures.RowBuffer), visit(pictures.PairTable);
  MessageState& messages = p.messages;
  visit(messages.MessageSplit), visit(messages.ResumePoint), visit(messages.PreviousMessageChar);
  Processor& cpu = p.cpu;
  visit(cpu.pc), visit(cpu.ccr), visit(cpu.opcode_high), visit(cpu.opcode_low);
  visit(cpu.calls), visit(cpu.instructions), visit(cpu.image.bytes);
  visit(p.second_segment);
  ServiceState& services = p.services;
  visit(services.PicturePath1), visit(services.PicturePath2), visit(services.SavedVideoMode);
  visit(services.RandomSeed), visit(services.CriticalErrorsReported);
  visit(services.PrinterFailed), visit(services.ObjectTableBase), visit(services.loaded_picture);
  visit(p.startup);
}

struct Sizer {
  std::size_t total = 0;
  template <class T>
  void operator()(const T&) {
    // Stops the build when a field holds, say, a std::vector, whose bytes are pointers that mean
    // nothing once put back.
    static_assert(std::is_trivially_copyable_v<T>, "a snapshot copies the bytes of each field");
    total += sizeof(T);
  }
};

}  // namespace

std::size_t state_size(Program& program) {
  // Worked out on the first call and kept. It rests on the types of the fields, not their values,
  // so it does not matter which program is passed. The optional added at the end is the shown
  // picture, which visit_state does not reach.
  static const std::size_t size = [&] {
    Sizer sizer;
    visit_state(program, sizer);
    return sizer.total + sizeof(std::optional<uint8_t>);
  }();
  return size;
}

std::string snapshot_refusal(const Program& program) {
  if (program.machine.awaited() != Awaited::kLine)
    return "the game is not waiting for a line of input";
  if (MachineState::files_open(program.machine)) return "the game has a file open";
  return {};
}

void capture_state(Program& program, std::vector<uint8_t>& state) {
  state.resize(state_size(program));
  uint8_t* at = state.data();
  // Fields are packed without padding, so one may start at an odd offset; memcpy copes with that
  // where a cast pointer might not.
  visit_state(program, [&at](const auto& field) {
    std::memcpy(at, &field, sizeof field);
    at += sizeof field;
  });
  // The last bytes of the block; restore_state reads them from the same place, after the last
  // visited field.
  const std::optional<uint8_t> shown = program.machine.shown_picture();
  std::memcpy(at, &shown, sizeof shown);
}

void restore_state(Program& program, std::span<const uint8_t> state) {
  // The length is not tested here: a shorter span would be read past its end.
  const uint8_t* at = state.data();
  visit_state(program, [&at](auto& field) {
    std::memcpy(&field, at, sizeof field);
    at += sizeof field;
  });
  std::optional<uint8_t> shown;
  std::memcpy(&shown, at, sizeof shown);
  // The processor's decoded instructions check the image's bytes as they run: the new image
  // needs no word to them.
  MachineState::restored(program.machine);
  // Must follow the copying, since PictureHeight is itself a restored field; earlier, the old
  // height would be passed.
  program.machine.set_shown_picture(shown, program.screen.PictureHeight);
}

uint64_t game_identity(const Program& program) {
  // FNV-1a over the tables, each after its size.
  uint64_t hash = 0xCBF29CE484222325;
  auto add = [&hash](std::span<const uint8_t> bytes) {
    // With the sizes left out, tables {1,2},{3} and {1},{2,3} would hash alike.
    const uint64_t size = bytes.size();
    for (int i = 0; i < 8; ++i) hash = (hash ^ (size >> (8 * i) & 0xFF)) * 0x100000001B3;
    for (const uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3;
  };
  // The order counts in the hash: changing it, or the set of tables, makes existing files be
  // refused as another game's.
  add(program.messages.MessageTable);
  add(program.messages.MessageStream);
  add(program.pictures.PictureIndex);
  add(program.services.RestartSnapshot);
  return hash;
}

}  // namespace ruvo
