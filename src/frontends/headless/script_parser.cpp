// The script reader. Positions count lines and columns from 1, so an error points at the
// character that is wrong; only {undo} and {redo} keep theirs, for what they report.
#include <charconv>
#include <filesystem>
#include <optional>

#include "frontends/headless/script.h"
#include "machine/ega.h"
#include "machine/mouse.h"
#include "machine/pc_keys.h"

namespace ruvo {
namespace {

constexpr std::string_view kTypeAhead = "type-ahead";
// Lines and columns count in an int, and that leaves them room.
constexpr size_t kMostBytes = 2'000'000'000;

// Changes ASCII letters only and does not depend on the locale; other bytes pass through
// unchanged.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `word` is lowered, so `name` must be given in lower case.
bool is_named(std::string_view word, std::string_view name) {
  if (word.size() != name.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (lower(word[i]) != name[i]) return false;
  return true;
}

// One word of a command's body with its column.
struct Word {
  std::string_view text;
  int column = 0;
};

// Only spaces separate words. `first_column` is the column of the body's first character: for
// {wait 5} at column 1 it is 2, and the 5 at offset 5 gets column 7.
std::vector<Word> split_words(std::string_view body, int first_column) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && body[i] == ' ') ++i;
    const size_t start = i;
    while (i < body.size() && body[i] != ' ') ++i;
    // Blanks at the end of the body leave start equal to i. Skipping them means no word is ever
    // empty, which drive_letter relies on when it reads the first letter.
    if (i > start)
      words.push_back({body.substr(start, i - start), first_column + static_cast<int>(start)});
  }
  return words;
}

// Reads the text in one pass. parse_keys turns characters into keys and hands each command to
// parse_command, which calls parse_keys again for the inside of a {type-ahead}. The first error
// ends the loops. parse moves the script out, so a Parser serves for one call.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::variant<Script, ScriptError> parse() {
    if (text_.size() > kMostBytes)
      return ScriptError{1, 1,
                         "the script is longer than " + std::to_string(kMostBytes) + " bytes"};
    // The result matters only inside {type-ahead}; at the top level the loop ends at the end of
    // the text or at an error.
    parse_keys(false);
    if (error_) return *error_;
    return std::move(script_);
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  // Past the end this gives a zero byte, so looking one character ahead at the last character
  // needs no check of its own.
  char peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  // Must not be called at the end of the text. All movement goes through here, which keeps line_
  // and column_ in step with pos_.
  void advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }
  void fail(int line, int column, std::string message) {
    // The first error wins. When a key inside {type-ahead} is bad, parse_command goes on to report
    // a missing brace as well, and that second message is dropped here.
    if (!error_) error_ = ScriptError{line, column, std::move(message)};
  }

  // Keys go to the {type-ahead} being read, else into the script.
  void add_key(KeyStroke key, bool type_ahead) {
    if (type_ahead) return script_.add_type_ahead_key(key);
    ScriptItem item;
    item.kind = ScriptItem::Kind::kKey;
    item.key = key;
    script_.add(item);
  }

  // Characters and commands up to the end or, inside {type-ahead}, up to its closing brace
  // (true when that brace was found).
  bool parse_keys(bool type_ahead) {
    while (!at_end() && !error_) {
      const int line = line_, column = column_;
      const char c = peek();
      // Doubled braces are tested before single ones, else {{ would open a command. Inside
      // {type-ahead} too, }} is a typed brace and does not close the command.
      if ((c == '{' && peek(1) == '{') || (c == '}' && peek(1) == '}')) {
        add_key(*key_for_char(c), type_ahead);
        advance();
        advance();
      } else if (c == '{') {
        parse_command(type_ahead);
      } else if (c == '}') {
        if (type_ahead) {
          advance();
          return true;
        }
        fail(line, column, "unmatched } (write }} for a brace)");
      } else if (c == '\r') {
        // A CR adds no key wherever it stands; the newline after it gives the Enter.
        advance();  // CR LF line ends count as one Enter
      } else if (c == '\n') {
        add_key(kKeyEnter, type_ahead);
        advance();
      } else if (c == '\t') {
        add_key(kKeyTab, type_ahead);
        advance();
      } else if (const std::optional<KeyStroke> key = key_for_char(c)) {
        add_key(*key, type_ahead);
        advance();
      } else {
        fail(line, column, "not a key: byte " + std::to_string(static_cast<unsigned char>(c)));
      }
    }
    return false;
  }

  void parse_command(bool type_ahead) {
    const int line = line_, column = column_;
    advance();  // '{'
    // The space after the name is part of the match. Without it the text goes on to the general
    // command reading below.
    if (!type_ahead && text_.substr(pos_, kTypeAhead.size() + 1) == std::string(kTypeAhead) + " ") {
      // Runs one step more than the name is long, to pass that space too; further spaces are typed
      // as keys.
      for (size_t i = 0; i <= kTypeAhead.size(); ++i) advance();
      ScriptItem item;
      item.kind = ScriptItem::Kind::kTypeAhead;
      // Added while still empty, so that add_type_ahead_key finds a {type-ahead} record to extend.
      // With no keys it remains an item of its own.
      script_.add(item);
      // `line` and `column` still hold the opening brace, so the error points there and not at the
      // end of the text.
      if (!parse_keys(true)) fail(line, column, "{type-ahead has no closing }");
      return;
    }
    // Stops at the nearest brace or newline, so a command can neither span lines nor hold a brace,
    // not even in a path.
    const size_t close = text_.find_first_of("{}\n", pos_);
    if (close == std::string_view::npos || text_[close] != '}')
      return fail(line, column, "{ has no closing }");
    const std::string_view body = text_.substr(pos_, close - pos_);
    // The body starts one column after the opening brace, hence the + 1; `rest` below takes it off
    // again.
    const std::vector<Word> words = split_words(body, column + 1);
    while (pos_ <= close) advance();
    if (words.empty()) return fail(line, column, "empty command {}");

    const Word& name = words[0];
    // Key names come first, but only when they stand alone. A word that names both a key and a
    // command is still a command when arguments follow, as in {left down}.
    if (const std::optional<KeyStroke> key = key_for_name(name.text); key && words.size() == 1)
      return add_key(*key, type_ahead);
    if (type_ahead) return fail(line, name.column, "only keys may stand inside {type-ahead}");

    ScriptItem item;
    // The body from a given word to its end, with inner spaces kept, so a path may contain them.
    // In {shot a b.png} at column 1 the word a has column 7, and 7 - 1 - 1 = 5 is its offset in
    // the body.
    const auto rest = [&](size_t from) -> std::string_view {
      if (words.size() <= from) return {};
      const size_t start = static_cast<size_t>(words[from].column - column - 1);
      return body.substr(start);
    };
    if (is_named(name.text, "wait")) {
      item.kind = ScriptItem::Kind::kWait;
      uint64_t frames = 0;
      // The order matters: expect_args must have passed before words[1] may be read.
      if (!expect_args(words, 1, line, column) || !number(words[1], 1'000'000'000, line, frames))
        return;
      // The limit of 1'000'000'000 fits in 32 bits, so the cast loses nothing.
      item.count = static_cast<uint32_t>(frames);
    } else if (is_named(name.text, "mouse") || is_named(name.text, "click")) {
      uint64_t x = 0, y = 0;
      if (!expect_args(words, 2, line, column) || !number(words[1], kScreenWidth - 1, line, x) ||
          !number(words[2], kScreenHeight - 1, line, y))
        return;
      item.kind = ScriptItem::Kind::kMouseMove;
      item.x = static_cast<int16_t>(x), item.y = static_cast<int16_t>(y);
      if (is_named(name.text, "click")) {
        // A click is three items: the move and the press are added here, and the release by the
        // common add at the end. The item is reused for the release, so it keeps the same button.
        script_.add(item);
        item = {};
        item.kind = ScriptItem::Kind::kMouseButton;
        item.button = kLeftButton;
        item.down = true;
        script_.add(item);
        item.down = false;
      }
    } else if (is_named(name.text, "left") || is_named(name.text, "right")) {
      if (!expect_args(words, 1, line, column)) return;
      item.kind = ScriptItem::Kind::kMouseButton;
      item.button = is_named(name.text, "left") ? kLeftButton : kRightButton;
      if (is_named(words[1].text, "down")) {
        item.down = true;
      } else if (!is_named(words[1].text, "up")) {
        return fail(line, words[1].column, "expected down or up");
      }
    } else if (is_named(name.text, "shot") || is_named(name.text, "text")) {
      if (words.size() < 2)
        return fail(line, column, std::string(1, '{').append(name.text).append("} needs a file"));
      item.kind = is_named(name.text, "shot") ? ScriptItem::Kind::kShot : ScriptItem::Kind::kText;
      // Still a view into the script text; Script::add copies the characters.
      item.path = rest(1);
    } else if (is_named(name.text, "undo") || is_named(name.text, "redo")) {
      if (!expect_args(words, 0, line, column)) return;
      item.kind = is_named(name.text, "undo") ? ScriptItem::Kind::kUndo : ScriptItem::Kind::kRedo;
      item.line = line;
    } else if (is_named(name.text, "swap")) {
      // The player changes the disk, then answers the disk prompt with a key.
      if (words.size() > 2) return fail(line, column, "{swap} takes at most a drive letter");
      item.kind = ScriptItem::Kind::kSwap;
      item.drive = 'A';
      // On success this replaces the default drive A.
      if (words.size() == 2 && !drive_letter(words[1], line, item.drive)) return;
      script_.add(item);
      item = {};
      item.kind = ScriptItem::Kind::kKey;
      item.key = *key_for_char(' ');
    } else if (is_named(name.text, "mount")) {
      if (words.size() < 3)
        return fail(line, column, "{mount} needs a drive letter and a folder or empty");
      if (!drive_letter(words[1], line, item.drive)) return;
      // Means no disk only as the sole word after the drive; with more words after it, the whole
      // rest is taken as a folder.
      if (words.size() == 3 && is_named(words[2].text, "empty")) {
        item.kind = ScriptItem::Kind::kMountEmpty;
      } else {
        // As --drive: the folder must exist; blanks before the closing brace are not its.
        std::string_view folder = rest(2);
        while (folder.ends_with(' ')) folder.remove_suffix(1);
        item.kind = ScriptItem::Kind::kMount;
        item.path = folder;
        // With an error code the check does not throw: a path that cannot be examined is reported
        // like one that is not a folder. It is made while the script is read, before any item is
        // delivered.
        std::error_code error;
        if (!std::filesystem::is_directory(std::filesystem::path(folder), error))
          return fail(line, words[2].column, "{mount} is not a folder: " + std::string(folder));
      }
    } else {
      return fail(line, name.column, "unknown command {" + std::string(body) + "}");
    }
    // Reached only by branches that succeeded, each leaving its last or only item here.
    script_.add(item);
  }

  // "A" or "a:".
  bool drive_letter(const Word& word, int line, char& drive) {
    const std::string_view letter = word.text;
    // Lowering first lets both cases share one formula: b and B both give B. Other characters land
    // outside A to Z, as 1 gives code 17, and the test below rejects them. `drive` is written even
    // on failure, so callers must not use it then.
    drive = static_cast<char>(lower(letter[0]) - 'a' + 'A');
    if ((letter.size() == 1 || (letter.size() == 2 && letter[1] == ':')) && drive >= 'A' &&
        drive <= 'Z')
      return true;
    fail(line, word.column, "not a drive letter: " + std::string(letter));
    return false;
  }

  bool expect_args(const std::vector<Word>& words, size_t count, int line, int column) {
    // `count` leaves out the command's own name, hence the + 1.
    if (words.size() == count + 1) return true;
    std::string message = "{";
    message.append(words[0].text).append("} takes ");
    if (count == 0) {
      message.append("nothing");
    } else {
      message.append(std::to_string(count)).append(count == 1 ? " number" : " numbers");
    }
    fail(line, column, std::move(message));
    return false;
  }

  bool number(const Word& word, uint64_t most, int line, uint64_t& value) {
    const char* end = word.text.data() + word.text.size();
    const auto [stop, problem] = std::from_chars(word.text.data(), end, value);
    // The whole word must be digits: 12x stops before its end, and a minus sign is refused because
    // the value is unsigned. A number too large for 64 bits is reported through `problem`.
    if (problem != std::errc() || stop != end || value > most) {
      fail(line, word.column,
           "bad number " + std::string(word.text) + " (0 to " + std::to_string(most) + ")");
      return false;
    }
    return true;
  }
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1, column_ = 1;
  Script script_;
  std::optional<ScriptError> error_;
};

}  // namespace

std::variant<Script, ScriptError> parse_script(std::string_view text) {
  // The parser only views `text`, but the script it returns holds copies of its keys and paths, so
  // the text may go away afterwards.
  return Parser(text).parse();
}

}  // namespace ruvo
