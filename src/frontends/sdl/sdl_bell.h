#pragma once
// The bell: a short tone through SDL audio, or nothing when there is no audio device.

#include <SDL.h>

namespace ruvo {

class SdlBell {
 public:
  SdlBell();
  ~SdlBell();
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;
  void ring();

 private:
  bool audio_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
};

}  // namespace ruvo
