#pragma once
// The screen's state: the shown page, the height of the picture area at its top, the CRT
// ports and the TextUnderlay (the text the picture area and the menu bar cover). Members carry
// the system's names and initial values.

#include <array>
#include <cstdint>

#include "screen/geometry.h"

namespace ruvo {

struct ScreenState {
  // The page shown (0x0000 or 0x8000); the other one is the BackPage.
  uint16_t FrontPage = 0x0000;
  // The picture area's height in pixel lines below the status line (at most 266).
  uint16_t PictureHeight = 0;
  // Read from the BIOS at the end of start-up; 0 until then (the standard ports stand in).
  uint16_t CrtPort = 0;
  uint16_t CrtStatusPort = 0;
  // Text rows 1-21 as the text scroll last left them, a ring of rows starting at UnderlayTop.
  std::array<uint8_t, kUnderlayBytes> TextUnderlay{};
  uint16_t UnderlayTop = 0;

  // What a snapshot keeps (see snapshot/state_fields.h).
  template <class Fields>
  void describe(Fields& f) {
    f.saved("FrontPage", FrontPage);
    f.saved("PictureHeight", PictureHeight);
    f.saved("CrtPort", CrtPort);
    f.saved("CrtStatusPort", CrtStatusPort);
    f.saved("TextUnderlay", TextUnderlay);
    f.saved("UnderlayTop", UnderlayTop, 0, kUnderlayBytes - 1);
    f.check("has ports of no adapter", [&] {
      return (CrtPort == 0 && CrtStatusPort == 0) || (CrtPort == 0x3D4 && CrtStatusPort == 0x3DA);
    });
    f.check("has a page or a picture area that is none", [&] {
      return (FrontPage == 0 || FrontPage == kOtherPage) && PictureHeight <= kAreaPlaneRows &&
             UnderlayTop % kRowBytes == 0;
    });
  }
};

}  // namespace ruvo
