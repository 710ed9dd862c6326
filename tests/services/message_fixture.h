#pragma once
// A large message file: 1,700 messages of 54 characters drawn evenly from 64 printable
// characters, which codes to between 64 KB and 78,000 bytes of stream, so it has a split.
#include <cstdint>
#include <map>
#include <string>

#include "message_builder.h"

namespace ruvo::testing {

inline std::map<uint16_t, tools::SourceMessage> large_messages() {
  static constexpr char kCharacters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:!?'-()";
  std::map<uint16_t, tools::SourceMessage> messages;
  uint32_t state = 12345;
  for (uint16_t n = 1; n <= 1700; ++n) {
    std::string text;
    for (int i = 0; i < 54; ++i) {
      state = state * 1103515245u + 12345u;
      text += kCharacters[(state >> 16) % 64];
    }
    messages[n] = {static_cast<int>(n), {}, text};
  }
  return messages;
}

}  // namespace ruvo::testing
