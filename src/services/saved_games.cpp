// save_game and restore_game. A save writes a replacement of the saved game (Dos::
// create_replacement) and puts it in place only when every byte was written, so a failing
// save (a full disk, a failing write, a crash) never loses the game saved before and a
// restore at any moment finds the old game or the new one; the registers and bytes the game
// sees are those of a direct save.
#include "services/saved_games.h"

#include <span>
#include <string>

#include "machine/printable_text.h"
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

namespace {

constexpr uint8_t kSuccess = 0x00, kFailure = 0xFF;
constexpr char kExtension[] = ".GAM";
constexpr uint32_t kMostNameBytes = 65536;

// The NUL-terminated string at `at`, as a DOS path.
std::string name_at(const GameImage& image, uint16_t at) {
  std::string name;
  for (uint32_t n = 0; n < kMostNameBytes && image.read8(at) != 0; ++n) {
    name += static_cast<char>(image.read8(at++));
  }
  return name;
}

// The stretch of A1.w and D1.w, in at most two pieces: it wraps at the end of the image.
struct Stretch {
  std::span<uint8_t> first, second;
};

Stretch stretch_of(GameImage& image) {
  const uint32_t start = image.reg_w(kA1), length = image.reg_w(kD1);
  const uint32_t first = std::min(length, kGameImageSize - start);
  return {std::span(image.bytes).subspan(start, first),
          std::span(image.bytes).first(length - first)};
}

// Writes both pieces; the number of bytes written, or nothing if a write failed.
std::optional<uint32_t> write_stretch(Dos& dos, uint16_t handle, const Stretch& stretch) {
  uint32_t written = 0;
  for (const auto piece : {stretch.first, stretch.second}) {
    if (piece.empty()) continue;
    const auto count = dos.write(handle, piece);
    if (!count) return std::nullopt;
    written += *count;
    if (*count < piece.size()) break;
  }
  return written;
}

std::optional<uint32_t> read_stretch(Dos& dos, uint16_t handle, const Stretch& stretch) {
  uint32_t read = 0;
  for (const auto piece : {stretch.first, stretch.second}) {
    if (piece.empty()) continue;
    const auto count = dos.read(handle, piece);
    if (!count) return std::nullopt;
    read += *count;
    if (*count < piece.size()) break;
  }
  return read;
}

void save(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  Dos& dos = rt.machine.dos;
  append_game_extension(image, image.reg_w(kA0));
  const std::string name = name_at(image, image.reg_w(kA0));
  const auto handle = dos.create_replacement(name);
  if (!handle) {
    // The game says the save failed; a reason of the host's own is said beside it.
    if (!dos.host_error().empty())
      report_error("cannot save " + name + ": " + dos.host_error());
    return image.set_reg_b(kD7, kFailure);
  }
  const auto written = write_stretch(dos, *handle, stretch_of(image));
  // D0.w keeps its value when the write failed outright.
  if (written) image.set_reg_w(kD0, static_cast<uint16_t>(*written));
  const bool complete = written && *written == image.reg_w(kD1);
  const bool replaced = dos.close_replacement(*handle, complete);
  image.set_reg_b(kD7, replaced ? kSuccess : kFailure);
}

}  // namespace

void append_game_extension(GameImage& image, uint16_t name) {
  for (uint32_t n = 0; n < kMostNameBytes && image.read8(name) != 0 && image.read8(name) != '.';
       ++n) {
    ++name;
  }
  for (const char c : kExtension) image.write8(name++, static_cast<uint8_t>(c));
}

void save_game(Runtime& rt) {
  // A disk error during the save shows nothing and is answered with ignore.
  rt.services.CriticalErrorsReported = false;
  save(rt);
  rt.services.CriticalErrorsReported = true;
}

void restore_game(Runtime& rt) {
  GameImage& image = rt.cpu.image;
  Dos& dos = rt.machine.dos;
  image.set_reg_w(kD0, 0);
  append_game_extension(image, image.reg_w(kA0));
  const auto handle = dos.open(name_at(image, image.reg_w(kA0)));
  if (handle) {
    const auto read = read_stretch(dos, *handle, stretch_of(image));
    dos.close(*handle);
    // After a failing read D0.w stays 0.
    if (read) image.set_reg_w(kD0, static_cast<uint16_t>(*read));
    image.set_reg_b(kD7, read ? kSuccess : kFailure);
  } else {
    image.set_reg_b(kD7, kFailure);
  }
  rt.services.CriticalErrorsReported = true;
}

}  // namespace ruvo
