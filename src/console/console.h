#pragma once
// The context of the console's floor: the pictures' context with the console's state and the
// message decoder's.

#include "console/console_state.h"
#include "console/message_state.h"
#include "pictures/pictures.h"

namespace ruvo {

struct Console : Pictures {
  using Pictures::Pictures;
  ConsoleState console;
  MessageState messages;
};

}  // namespace ruvo
