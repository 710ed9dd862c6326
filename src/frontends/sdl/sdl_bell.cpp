// A 150 ms square wave at 880 Hz, queued on an audio device opened once.
#include "frontends/sdl/sdl_bell.h"

#include <vector>

namespace ruvo {
namespace {
constexpr int kToneHz = 880, kToneMs = 150;
constexpr int16_t kAmplitude = 3000;
}  // namespace

SdlBell::SdlBell() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  audio_ = true;
  SDL_AudioSpec wanted{}, got{};
  wanted.freq = 22050;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) return;
  rate_ = got.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SdlBell::~SdlBell() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlBell::ring() {
  if (!device_ || SDL_GetQueuedAudioSize(device_) > 0) return;  // one tone at a time
  const int samples = rate_ * kToneMs / 1000;
  const int half_period = rate_ / (2 * kToneHz);
  std::vector<int16_t> tone(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) tone[i] = ((i / half_period) % 2) ? kAmplitude : -kAmplitude;
  SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
}

}  // namespace ruvo
