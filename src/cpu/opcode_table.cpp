/*
 * Fills the dispatch table once, during static initialization, by passing each opcode word through
 * form_of and the resulting form to handler_of.
 */
#include "cpu/opcode_table.h"

#include "cpu/instruction_forms.h"

namespace ruvo {
namespace {

std::array<Handler, 65536> build() {
  std::array<Handler, 65536> table{};
  for (uint32_t word = 0; word < table.size(); ++word) {
    const auto opcode = static_cast<uint16_t>(word);
    table[word] = handler_of(form_of(opcode), opcode);
  }
  return table;
}

}  // namespace

const std::array<Handler, 65536> kOpcodeTable = build();

}  // namespace ruvo
