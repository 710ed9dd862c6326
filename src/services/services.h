#pragma once
// The 29 host services of the ServiceTable. Each reads its arguments from the registers and
// leaves its results there (low bytes and low words only) and in the one flag it names.

#include <cstdint>

namespace ruvo {

struct Runtime;

using Service = void (*)(Runtime&);

// Flags and returns.
void drop_return(Runtime& rt);
void return_true(Runtime& rt);
void return_false(Runtime& rt);
void set_true(Runtime& rt);
void set_false(Runtime& rt);

// Dictionary words in the second segment.
void copy_dictionary_word(Runtime& rt);
void print_dictionary_word(Runtime& rt);
void poke_dictionary_byte(Runtime& rt);
void peek_dictionary_byte(Runtime& rt);
void skip_dictionary_words(Runtime& rt);
void skip_words_and_strings(Runtime& rt);
void skip_strings(Runtime& rt);
void match_words(Runtime& rt);

// The program and the host.
void quit_game(Runtime& rt);
void restart_game(Runtime& rt);
void set_printer_echo(Runtime& rt);
void set_tables(Runtime& rt);
void print_char(Runtime& rt);
void print_message(Runtime& rt);
void next_input_char(Runtime& rt);
void picture(Runtime& rt);

// Random numbers.
uint8_t next_random(uint16_t& seed);
void random_below(Runtime& rt);
void random_byte(Runtime& rt);

// Saved games.
void save_game(Runtime& rt);
void restore_game(Runtime& rt);

// The object table.
void find_marked_object(Runtime& rt);
void find_rooted_object(Runtime& rt);
void find_object_by_key(Runtime& rt);
void object_address(Runtime& rt);

// Flag helpers: only the named bit of ConditionCodes changes.
void set_flag(Runtime& rt, uint8_t flag, bool on);

}  // namespace ruvo
