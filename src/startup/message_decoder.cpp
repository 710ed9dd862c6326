// Placeholder until the message decoder lands.
#include "startup/message_decoder.h"

namespace ruvo {

MessageResult decode_message(Runtime&, uint16_t, bool, uint8_t, uint8_t) {
  return MessageResult::kEnded;
}

}  // namespace ruvo
