// Each opcode word's form and handler, from the table of instruction forms.
#include "cpu/instruction_forms.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ruvo {
namespace {

// Each word's form, as an index of kInstructionForms.
using FormIndex = std::array<uint8_t, 65536>;
// Indexes are stored in a uint8_t, so a 257th form would be cut to 0 in index_forms.
static_assert(std::size(kInstructionForms) <= 256);

FormIndex index_forms() {
  FormIndex index{};
  for (uint32_t word = 0; word < index.size(); ++word) {
    // The first match wins, so a narrow pattern must precede a wider one: 0x003C fits both the CCR
    // form of ORI and the general one.
    const auto* form = std::find_if(std::begin(kInstructionForms), std::end(kInstructionForms),
                                    [&](const auto& f) { return (word & f.mask) == f.match; });
    if (form == std::end(kInstructionForms))
      throw std::logic_error("an opcode word without a form");
    index[word] = static_cast<uint8_t>(form - std::begin(kInstructionForms));
  }
  return index;
}

// For 0xE188 the type is 1 * 2 + 1 = 3 and the size 2, giving index 11.
unsigned shift_instance(uint16_t opcode) {
  const unsigned type = ((opcode >> 3) & 3) * 2 + ((opcode >> 8) & 1);
  return type * 3 + std::min((opcode >> 6) & 3u, 2u);
}

}  // namespace

const InstructionForm& form_of(uint16_t opcode) {
  // Built on the first call, with a table search for each word; later calls only index it.
  static const FormIndex index = index_forms();
  return kInstructionForms[index[opcode]];
}

Handler handler_of(const InstructionForm& form, uint16_t opcode) {
  const int k = ea_class(opcode & 0x3F);
  switch (form.instances) {
    case Instances::One:
      return form.generic;
    case Instances::ByClassAndSize:
      return form.handlers[k * 4 + ((opcode >> 6) & 3)];
    case Instances::ByMoveClasses:
      // MOVE's destination has its register above its mode, so the shifts restore
      // mode-then-register order: 0x2241 gives 0x08 | 1, mode 1 with register 1.
      return form.handlers[k * kEaClasses + ea_class((opcode >> 3 & 0x38) | (opcode >> 9 & 7))];
    case Instances::ByClass:
      return form.handlers[k];
    case Instances::ByCondition:
      return form.handlers[(opcode >> 8) & 15];
    case Instances::ByShiftAndSize:
      return form.handlers[shift_instance(opcode)];
  }
  return form.generic;
}

}  // namespace ruvo
