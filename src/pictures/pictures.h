#pragma once
// The context of the pictures' floor: the menus' context with the pictures' state.

#include "menus/menus.h"
#include "pictures/pictures_state.h"

namespace ruvo {

struct Pictures : Menus {
  using Menus::Menus;
  PictureState pictures;
};

}  // namespace ruvo
