// The message decoder on any RUVO2 (the first 3,856 bytes, as the loader reads it, split word
// included) and RUVO3 (the rest): messages 0-7 and eight numbers from the input's last 16
// bytes decoded, each paused message resumed, never reading outside the table or the stream.
// (A message may read the whole stream, so a few numbers an input keep the runs fast.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "console/message_decoder.h"
#include "console/message_state.h"
#include "startup/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const auto state = std::make_unique<ruvo::MessageState>();
  *state = {};
  const std::size_t table = std::min<std::size_t>(size, ruvo::kMessageTableMax);
  std::copy_n(data, table, state->MessageTable.begin());
  std::copy_n(data + table, std::min(size - table, state->MessageStream.size()),
              state->MessageStream.begin());
  auto& t = state->MessageTable;
  state->MessageSplit =
      static_cast<uint16_t>(t[ruvo::kMessageSplitOffset] << 8 | t[ruvo::kMessageSplitOffset + 1]);
  t[ruvo::kMessageSplitOffset] = t[ruvo::kMessageSplitOffset + 1] = 0;
  std::size_t characters = 0;
  const auto count = [&characters](uint8_t) { ++characters; };
  std::vector<uint16_t> numbers = {0, 1, 2, 3, 4, 5, 6, 7};
  for (std::size_t at = size >= 16 ? size - 16 : size; at + 1 < size; at += 2)
    numbers.push_back(static_cast<uint16_t>(data[at] << 8 | data[at + 1]));
  for (const uint16_t number : numbers) {
    ruvo::MessageResult result = ruvo::decode_message_into(*state, number, false, count);
    for (int pauses = 0; result == ruvo::MessageResult::kPaused && pauses < 8; ++pauses)
      result = ruvo::decode_message_into(*state, number, true, count);
  }
  return 0;
}
