// The editor keeps the screen in step with InputLine: every echo and cursor move goes through
// put_char_both (so the line is the same on both pages), a move left being BS and a move right
// being TAB.
#include "console/line_editor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/console.h"
#include "console/key_wait.h"
#include "console/screen_text.h"
#include "keyboard/key_bytes.h"
#include "menus/pointer.h"
#include "screen/characters.h"

namespace ruvo {
namespace {

constexpr uint8_t kFirstPrintable = 0x20, kLastPrintable = 0x7A;

bool is_separator(uint8_t ch) {
  return ch == ' ' || ch == ',' || ch == '.' || ch == '?';
}

class Editor {
 public:
  explicit Editor(Console& rt) : rt_(rt), c_(rt.console) {}

  void insert(uint8_t ch) {
    const int length = c_.InputLength;
    std::copy_backward(line() + c_.InputCursor, line() + length, line() + length + 1);
    line()[c_.InputCursor] = ch;
    c_.InputLength = static_cast<uint8_t>(length + 1);
    // The character and the rest of the line, then the screen cursor back after it.
    for (int i = c_.InputCursor; i <= length; ++i) put_char_both(rt_, line()[i]);
    ++c_.InputCursor;
    move_screen_left(length + 1 - c_.InputCursor);
  }

  void backspace() {
    if (c_.InputCursor == 0) return;
    const int length = c_.InputLength;
    std::copy(line() + c_.InputCursor, line() + length, line() + c_.InputCursor - 1);
    c_.InputLength = static_cast<uint8_t>(length - 1);
    --c_.InputCursor;
    put_char_both(rt_, kBackspace);
    for (int i = c_.InputCursor; i < length - 1; ++i) put_char_both(rt_, line()[i]);
    put_char_both(rt_, ' ');
    move_screen_left(length - c_.InputCursor);
  }

  // Move right, then Backspace: at the end of the line the move does nothing and the
  // character before the cursor goes.
  void delete_under_cursor() {
    right();
    backspace();
  }

  void left() {
    if (c_.InputCursor == 0) return;
    --c_.InputCursor;
    put_char_both(rt_, kBackspace);
  }

  void right() {
    if (c_.InputCursor == c_.InputLength) return;
    ++c_.InputCursor;
    put_char_both(rt_, kTab);
  }

  void home() {
    while (c_.InputCursor > 0) left();
  }

  void end() {
    while (c_.InputCursor < c_.InputLength) right();
  }

  void word_left() {
    if (c_.InputCursor == 0) return;
    do {
      left();
    } while (c_.InputCursor > 0 && !is_separator(line()[c_.InputCursor]));
  }

  void word_right() {
    if (c_.InputCursor == c_.InputLength) return;
    do {
      right();
    } while (c_.InputCursor < c_.InputLength && !is_separator(line()[c_.InputCursor]));
  }

  void delete_word_left() {
    while (c_.InputCursor > 0) {
      const uint8_t deleted = line()[c_.InputCursor - 1];
      backspace();
      if (is_separator(deleted)) return;
    }
  }

  void delete_word_right() {
    if (c_.InputCursor == c_.InputLength) return;
    do {
      delete_under_cursor();
    } while (c_.InputCursor < c_.InputLength && !is_separator(line()[c_.InputCursor]));
  }

  void recall() {
    erase_line();
    for (int i = 0; i < kMaxInputChars && c_.RecallLine[i] != kCarriageReturn; ++i) {
      line()[i] = c_.RecallLine[i];
      put_char_both(rt_, line()[i]);
      c_.InputLength = static_cast<uint8_t>(i + 1);
    }
    c_.InputCursor = c_.InputLength;
  }

  // Enter: the line gets its CR and the screen cursor stands after the text.
  void finish() {
    if (c_.MenuChoiceMark != 0) {
      show_menu_word();
    } else {
      end();
      if (c_.MenusOff == 0 && c_.InputLength > 0) {
        std::copy(line(), line() + c_.InputLength, c_.RecallLine.begin());
        c_.RecallLine[c_.InputLength] = kCarriageReturn;
      }
    }
    line()[c_.InputLength] = kCarriageReturn;
    ++c_.InputLength;
    rt_.console.OutputColumn = 0xFF;
  }

 private:
  uint8_t* line() { return c_.InputLine.data(); }

  void move_screen_left(int places) {
    for (int i = 0; i < places; ++i) put_char_both(rt_, kBackspace);
  }

  // Blanks the whole line on the screen and empties it.
  void erase_line() {
    end();
    for (int i = 0; i < c_.InputLength; ++i) erase_before_screen_cursor();
    c_.InputLength = 0;
    c_.InputCursor = 0;
  }

  void erase_before_screen_cursor() {
    put_char_both(rt_, kBackspace);
    put_char_both(rt_, ' ');
    put_char_both(rt_, kBackspace);
  }

  // A menu word replaced the line: InputLine holds the word, and the characters typed before
  // the choice (MenuChoiceMark - 1 of them) are still on the screen. They are erased from
  // their end and the word is written in their place.
  void show_menu_word() {
    const int typed = c_.MenuChoiceMark - 1;
    for (int i = c_.InputCursor; i < typed; ++i) put_char_both(rt_, kTab);
    for (int i = 0; i < typed; ++i) erase_before_screen_cursor();
    c_.InputLength = std::min<uint8_t>(c_.InputLength, kMaxInputChars);
    for (int i = 0; i < c_.InputLength; ++i) put_char_both(rt_, line()[i]);
  }

  Console& rt_;
  ConsoleState& c_;
};

struct EditingKey {
  uint8_t key;
  void (Editor::*action)();
  bool ends_line = false;
};

constexpr std::array<EditingKey, 12> kEditingKeys = {{
    {key_bytes::kEnter, &Editor::finish, true},
    {key_bytes::kBackspace, &Editor::backspace},
    {key_bytes::kDel, &Editor::delete_under_cursor},
    {key_bytes::kLeft, &Editor::left},
    {key_bytes::kRight, &Editor::right},
    {key_bytes::kHome, &Editor::home},
    {key_bytes::kEnd, &Editor::end},
    {key_bytes::kUp, &Editor::word_left},
    {key_bytes::kDown, &Editor::word_right},
    {key_bytes::kCtrlLeft, &Editor::delete_word_left},
    {key_bytes::kCtrlRight, &Editor::delete_word_right},
    {key_bytes::kRecall, &Editor::recall},
}};

}  // namespace

void edit_line(Console& rt) {
  ConsoleState& c = rt.console;
  c.InputLength = 0;
  c.InputCursor = 0;
  Editor editor(rt);
  if (c.MenuChoiceMark != 0) {
    c.MenuChoiceMark = 0;
    // The text typed before the last menu choice comes back.
    if (c.MenusOff == 0) editor.recall();
  }
  for (;;) {
    draw_pointer(rt);
    const uint8_t key = read_key(rt);
    erase_pointer(rt);
    if (key >= kFirstPrintable && key <= kLastPrintable && c.InputLength < kMaxInputChars) {
      editor.insert(key);
      continue;
    }
    for (const EditingKey& k : kEditingKeys) {
      if (k.key != key) continue;
      (editor.*k.action)();
      if (k.ends_line) return;
    }
  }
}

}  // namespace ruvo
