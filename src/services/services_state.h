#pragma once
// State of the services subsystem: one struct whose members carry the system's names and
// initial values. Start-up fills in the picture paths, the saved video mode, the random seed
// and the restart snapshot.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "services/fixed_text.h"

namespace ruvo {

inline constexpr std::size_t kPicturePathSize = 45;
inline constexpr std::size_t kRestartSnapshotSize = 16384;

struct ServiceState {
  std::array<char, kPicturePathSize> PicturePath1 = fixed_text<kPicturePathSize>("d:\\disk1.pix");
  std::array<char, kPicturePathSize> PicturePath2 = fixed_text<kPicturePathSize>("d:\\disk2.pix");
  // Empty until start-up has read the mode: an exit before that leaves the screen as it is.
  std::optional<uint8_t> SavedVideoMode;
  uint16_t RandomSeed = 0;
  // GameImage 0x0040-0x403F as loaded, for restart_game.
  std::array<uint8_t, kRestartSnapshotSize> RestartSnapshot{};
  // Off while a game is saved or restored: the critical-error handler then answers without a
  // message.
  bool CriticalErrorsReported = true;
  // Set by the critical-error handler when the printer fails; read and cleared by
  // set_printer_echo.
  bool PrinterFailed = false;
  // Address of object record 0 in the GameImage; set by set_tables.
  uint16_t ObjectTableBase = 0;
  // The picture decoded last, for the front ends (the game cannot see it).
  std::optional<uint8_t> loaded_picture;

  // What a snapshot keeps (see snapshot/state_fields.h).
  template <class Fields>
  void describe(Fields& f) {
    f.saved("PicturePath1", PicturePath1);
    f.saved("PicturePath2", PicturePath2);
    f.saved("SavedVideoMode", SavedVideoMode, 0, 0x7F);
    f.saved("RandomSeed", RandomSeed);
    f.not_saved(RestartSnapshot, "loaded at start-up from the game's files (its identity)");
    f.saved("CriticalErrorsReported", CriticalErrorsReported);
    f.saved("PrinterFailed", PrinterFailed);
    f.saved("ObjectTableBase", ObjectTableBase);
    f.saved("loaded_picture", loaded_picture);
    // Each path is a word of the command tail: it ends at a space, a comma or the CR.
    f.check("has a picture path that no command tail gives", [&] {
      return holds_fixed_text(PicturePath1, " ,\r") && holds_fixed_text(PicturePath2, " ,\r");
    });
  }
};

}  // namespace ruvo
