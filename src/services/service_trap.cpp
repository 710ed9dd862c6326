// The service trap: the low byte of a trap opcode selects one of the 29 services.
#include "services/service_trap.h"

#include <array>

#include "machine/front_end.h"
#include "services/program_end.h"
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

namespace {

constexpr uint8_t kFirstServiceByte = 0xE4;
constexpr std::string_view kBadService = "Frivolous fish detected.\r$";

// Indexed by (low byte - 0xE4) modulo 256: 0xE4-0xFF are services 0-27, 0x00 is service 28.
constexpr std::array<Service, 29> kServiceTable = {
    drop_return,             // 0xA0E4
    return_true,             // 0xA0E5
    return_false,            // 0xA0E6
    set_true,                // 0xA0E7
    set_false,               // 0xA0E8
    copy_dictionary_word,    // 0xA0E9
    print_dictionary_word,   // 0xA0EA
    poke_dictionary_byte,    // 0xA0EB
    peek_dictionary_byte,    // 0xA0EC
    quit_game,               // 0xA0ED
    restart_game,            // 0xA0EE
    set_printer_echo,        // 0xA0EF
    picture,                 // 0xA0F0
    skip_strings,            // 0xA0F1
    find_marked_object,      // 0xA0F2
    print_char,              // 0xA0F3
    save_game,               // 0xA0F4
    restore_game,            // 0xA0F5
    random_below,            // 0xA0F6
    random_byte,             // 0xA0F7
    print_message,           // 0xA0F8
    find_rooted_object,      // 0xA0F9
    find_object_by_key,      // 0xA0FA
    skip_dictionary_words,   // 0xA0FB
    skip_words_and_strings,  // 0xA0FC
    set_tables,              // 0xA0FD
    object_address,          // 0xA0FE
    match_words,             // 0xA0FF
    next_input_char,         // 0xA000
};

}  // namespace

void service_trap(Runtime& rt) {
  const uint8_t n = static_cast<uint8_t>(rt.cpu.opcode_low - kFirstServiceByte);
  // No such service: the message on the game screen, and the program ends as a failure
  // (exit status 1, not the 0 of a normal end, so that a script sees the fault).
  if (n >= kServiceTable.size()) abort_on_screen(rt, kBadService, "a trap that names no service");
  kServiceTable[n](rt);
}

void ServiceHost::service_trap(Processor&) {
  ruvo::service_trap(rt_);
}
void ServiceHost::abort(std::string_view dollar_message) {
  abort_on_screen(rt_, dollar_message, "an operand in a mode the processor does not have");
}
void ServiceHost::pump() {
  rt_.machine.front_end.pump(rt_.machine);
}

}  // namespace ruvo
