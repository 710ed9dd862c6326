#pragma once
// The memory image that a program's end recorded (ProgramExit::image), to read as the
// processor's.

#include <gtest/gtest.h>

#include <algorithm>

#include "cpu/game_image.h"
#include "machine/program_exit.h"

namespace ruvo::test {

inline GameImage ended_image(const ProgramExit& exit) {
  GameImage image;
  EXPECT_EQ(exit.image.size(), image.bytes.size());
  std::copy_n(exit.image.begin(), std::min(exit.image.size(), image.bytes.size()),
              image.bytes.begin());
  return image;
}

}  // namespace ruvo::test
