#pragma once
// The bell: a short tone through SDL audio. The audio device is opened when the bell first
// rings, so a game that never rings loads no sound library; with no sound device the bell
// stays silent and says nothing.

#include <SDL.h>

namespace ruvo {

class SdlBell {
 public:
  SdlBell() = default;
  ~SdlBell();
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;
  void ring();

 private:
  void open();

  bool tried_ = false;
  bool audio_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
};

}  // namespace ruvo
