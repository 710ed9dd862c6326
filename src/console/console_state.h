#pragma once
// State of the console subsystem: screen text cells, game text output, printer echo and line
// input. Members carry the system's names and initial values.

#include <array>
#include <cstdint>

#include "screen/geometry.h"

namespace ruvo {

inline constexpr int kWordBufferSize = 16;
inline constexpr int kPendingLineSize = 80;
inline constexpr int kInputLineSize = 192;
inline constexpr int kMaxInputChars = 191;
inline constexpr uint8_t kLinesPerPage = 22;
inline constexpr uint8_t kLinesAfterInput = 23;

// The printer echo's switches, as a hold of the echo saves them.
struct SavedEcho {
  bool echo = false;
  bool held = false;

  template <class Fields>
  void describe(Fields& f) {
    f.saved("echo", echo);
    f.saved("held", held);
  }
};

struct ConsoleState {
  // Screen text cells.
  uint16_t TextCursor = 10080;  // row 9, column 0
  uint16_t OtherCursor = 0;
  uint8_t CursorColumn = 0;

  // Game text output.
  uint8_t OutputWindow = 0;
  uint8_t AtFlag = 0;
  uint8_t CapitaliseNext = 0;
  uint8_t PreviousChar = 0xFF;
  std::array<uint8_t, kWordBufferSize> WordBuffer{};
  uint8_t WordLength = 0;
  uint8_t OutputColumn = 0;
  uint8_t DroppedSpace = 0;
  std::array<uint8_t, kPendingLineSize> PendingLine{};
  uint8_t PendingLength = 0;
  uint8_t LinesBeforeMore = kLinesPerPage;

  // Printer echo.
  bool PrinterEcho = false;
  // The echo is held off (EchoHeldOff): neither the printer nor the transcript gets the text.
  bool EchoHeld = false;
  // What the echo returns to when the line being edited is finished (the editing is held off).
  SavedEcho EchoAfterLine;

  // Line input.
  std::array<uint8_t, kInputLineSize> InputLine{};
  uint8_t InputLength = 0;
  // Where the editor's cursor stands in the line being edited. Kept here rather than by the
  // editor, so that all of a line wait's state is in this struct (a snapshot restored during
  // the wait goes on from it).
  int InputCursor = 0;
  uint16_t InputReadPos = 0;
  std::array<uint8_t, kInputLineSize> RecallLine{0x0D};
  uint8_t MenusOff = 0;
  uint8_t MenuChoiceMark = 0;
  // The blinking underline is inverted in FrontPage (shown) at this moment.
  bool CursorShown = false;

  // What a snapshot keeps (see snapshot/state_fields.h).
  template <class Fields>
  void describe(Fields& f) {
    f.saved("TextCursor", TextCursor, 0, kTextEnd - 1);
    f.saved("OtherCursor", OtherCursor, 0, kTextEnd - 1);
    f.saved("CursorColumn", CursorColumn, 0, kColumns - 1);
    f.saved("OutputWindow", OutputWindow);
    f.saved("AtFlag", AtFlag);
    f.saved("CapitaliseNext", CapitaliseNext);
    f.saved("PreviousChar", PreviousChar);
    f.saved("WordBuffer", WordBuffer);
    f.saved("WordLength", WordLength, 0, kWordBufferSize - 1);  // a full word is written out
    f.saved("OutputColumn", OutputColumn);
    f.saved("DroppedSpace", DroppedSpace);
    f.saved("PendingLine", PendingLine);
    f.saved("PendingLength", PendingLength, 0, kPendingLineSize - 1);  // a full line is drawn
    f.saved("LinesBeforeMore", LinesBeforeMore, 1, kLinesAfterInput);
    f.saved("PrinterEcho", PrinterEcho);
    f.saved("EchoHeld", EchoHeld);
    f.saved("EchoAfterLine", EchoAfterLine);
    f.saved("InputLine", InputLine);
    f.saved("InputLength", InputLength, 0, kInputLineSize);
    f.saved("InputCursor", InputCursor, 0, kMaxInputChars);
    f.saved("InputReadPos", InputReadPos, 0, kInputLineSize);
    f.saved("RecallLine", RecallLine);
    f.saved("MenusOff", MenusOff);
    f.saved("MenuChoiceMark", MenuChoiceMark, 0, kMaxInputChars + 1);
    f.saved("CursorShown", CursorShown);
    f.check("has its cursor past the line", [&] { return InputCursor <= InputLength; });
    // 0xFF: the column after a line of input.
    f.check("has its output column past the row's end",
            [&] { return OutputColumn < kColumns || OutputColumn == 0xFF; });
    f.check("has its text cursor past its row's end", [&] {
      return TextCursor % kRowBytes < kColumns && OtherCursor % kRowBytes < kColumns;
    });
  }
};

}  // namespace ruvo
