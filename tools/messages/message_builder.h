#pragma once
// The message builder: numbered messages -> RUVO2 (code tree, split, offsets), RUVO3 (the
// coded stream) and an assembler include file of message numbers.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::tools {

inline constexpr uint32_t kMessageCount = 1800;  // numbers 0 to 1,799
inline constexpr std::size_t kMessageTableBytes = 3856;
inline constexpr std::size_t kMaxStreamBytes = 78000;

struct SourceMessage {
  int line = 0;
  std::string name;
  std::string text;  // 7-bit characters, escapes resolved
};

struct BuiltMessages {
  std::vector<uint8_t> table;   // RUVO2, 3,856 bytes
  std::vector<uint8_t> stream;  // RUVO3
  std::string include;
};

// Throws SourceError for the first fault.
std::map<uint16_t, SourceMessage> parse_message_source(std::string_view source,
                                                       std::string_view file_name);
BuiltMessages code_messages(const std::map<uint16_t, SourceMessage>& messages,
                            std::string_view file_name);
BuiltMessages build_messages(std::string_view source, std::string_view file_name);

}  // namespace ruvo::tools
