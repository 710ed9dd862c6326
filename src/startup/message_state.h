#pragma once
// State of the message decoder: the MessageTable (RUVO2), the MessageStream (RUVO3), the split
// and the resume point. Owned and filled in by the message decoder.

#include <cstdint>

namespace ruvo {

struct MessageState {};

}  // namespace ruvo
