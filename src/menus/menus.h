#pragma once
// The context of the menus' floor: the devices with the pointer's and the menus' state.

#include "menus/menus_state.h"
#include "screen/devices.h"

namespace ruvo {

struct Menus : Devices {
  using Devices::Devices;
  MenuState menus;
};

}  // namespace ruvo
