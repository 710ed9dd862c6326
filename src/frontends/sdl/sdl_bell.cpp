// A 150 ms square wave at 880 Hz, queued on an audio device opened at the first ring.
#include "frontends/sdl/sdl_bell.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace ruvo {
namespace {
constexpr int kToneHz = 880, kToneMs = 150;
constexpr int16_t kAmplitude = 3000;

// ALSA prints its failures on standard error itself; without a sound card of its own to
// open, only the sound servers are asked.
bool have_sound_card() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
    if (entry.path().filename().string().starts_with("pcm")) return true;
  return false;
}
}  // namespace

void SdlBell::open() {
  tried_ = true;
  if (!std::getenv("SDL_AUDIODRIVER") && !have_sound_card())
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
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
  if (!tried_) open();
  if (!device_ || SDL_GetQueuedAudioSize(device_) > 0) return;  // one tone at a time
  const int samples = rate_ * kToneMs / 1000;
  const int half_period = rate_ / (2 * kToneHz);
  std::vector<int16_t> tone(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) tone[i] = ((i / half_period) % 2) ? kAmplitude : -kAmplitude;
  SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
}

}  // namespace ruvo
