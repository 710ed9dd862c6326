// Parsing of the command line into Options.
#include "app/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

namespace ruvo {

// Turns the argument list into an Options value or the text of the first error. parse_options
// walks the words once, looks up option names in kOptions and lets the entry's function write into
// the Options; other words collect as positionals. Those functions return an error text, empty on
// success, which parse_options prefixes with the option's name. Conflicts between options are
// tested after the walk, except within the resume group, where set_resume refuses the second
// choice at once.
constinit const std::string_view kHelpText =
    R"(usage: ruvo [OPTIONS]                  play the bundled game
       ruvo [OPTIONS] GAMEDIR          DISK1.PIX, DISK2.PIX and RUVO0-RUVO4 in GAMEDIR
       ruvo [OPTIONS] PIC1 PIC2 [/M]   the two picture files; the data files beside PIC1
       ruvo [OPTIONS] DISK1.IMG [DISK2.IMG] [/M]
                                       the game's floppy disk images, as drive A's stack

Options:
  --save-dir DIR       saved games (and printer.txt) go here (default: the current folder;
                       for an installed ruvo $XDG_DATA_HOME/ruvo/GAME)
  --drive X=DIR        mount DIR as DOS drive X (drive A is PIC1's folder unless given)
  --drive X=empty      drive X has no disk in it
  --drive X=D1.IMG,D2.IMG  drive X holds a stack of floppy disk images (read-only)
  --mouse, --no-mouse  use the mouse (default: on in the window, off headless; /M: on)
  --printer FILE       the printer appends to FILE (default: printer.txt in the save folder)
  --no-printer         no printer attached
  --resume             continue the moment kept in the save folder, without asking
  --resume=previous    continue the moment that the last new game replaced
  --new-game           start a new game, without asking; it replaces the kept moment
  --no-resume          start a new game and keep no moment of it
  --headless           no window: virtual time, input from --script or --keys
  --answer-more        headless: "<MORE>" is answered at once, the script need not
  --text               play in the terminal: the game's text as lines, commands typed
  --text=color         the same, with the pictures drawn in colour (24-bit or 256)
  --window             the window, even where no display is found
  --script FILE        headless input script (implies --headless)
  --keys TEXT          headless input typed as given (implies --headless)
  --screenshot FILE    write the screen as PNG when the program ends
  --screen-text FILE   write the screen's text when the program ends
  --dump-image FILE    write the 65,536-byte memory image as it stood at the end
  --scale N            the window at N times 640x480 (1-16)
  --trace FILE         write one line per instruction to FILE
  --trace-last N       print the last N instructions on standard error after a fault
  --max-instructions N headless: end the run (status 1) when the game runs N instructions
                       without waiting for the player (default 2000000000)
  --help, --version

Exit status: 0 the game quit or the window was closed, 1 a fatal error (a processor fault, an
output that could not be written, a runaway game headless), 2 a bad command line or script,
3 headless input ran out while the game waited for input.
)";

// The length test keeps the index from wrapping below zero and asks for at least one character
// before the dot: "a.img" passes, ".img" does not. Setting bit 0x20 folds upper case onto lower,
// so "A.IMG" passes too.
bool is_image_name(std::string_view name) {
  if (name.size() < 5 || name[name.size() - 4] != '.') return false;
  std::string extension(name.substr(name.size() - 3));
  for (char& c : extension) c = static_cast<char>(c | 0x20);
  return extension == "img" || extension == "ima";
}

namespace {

// With takes_value the value may follow '=' or be the next word. With inline_value the next word
// is left alone, so "--text color" makes "color" a positional. apply gets an empty value when none
// was given, which makes "--text=" the same as "--text".
struct OptionSpec {
  std::string_view name;
  bool takes_value;
  // Applies the option; returns an error text, empty on success.
  std::function<std::string(Options&, std::string_view)> apply;
  // A value may follow after '=' (only then): --text=color.
  bool inline_value = false;
};

// Accepts digits alone: a sign, a blank, trailing text as in "12x", an empty text or a number too
// large for size_t is refused. `out` is written on success and keeps its default otherwise.
std::string parse_count(std::string_view text, std::size_t& out, std::size_t at_least) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < at_least) {
    return "expects a number" + std::string(at_least ? " of at least 1" : "") + ", not \"" +
           std::string(text) + "\"";
  }
  out = value;
  return {};
}

// The comma-separated parts of a target when every one names an image; none otherwise.
std::vector<std::filesystem::path> image_stack(std::string_view target) {
  std::vector<std::filesystem::path> images;
  size_t start = 0;
  for (;;) {
    // No further comma gives npos, which min turns into the end of the target; that value also
    // marks the last part below.
    const size_t comma = std::min(target.find(',', start), target.size());
    const std::string_view part = target.substr(start, comma - start);
    // One part that is no image name discards the whole list, and parse_drive then takes the full
    // text, commas included, as a folder. "a.img," ends in an empty part and so counts as a folder
    // too.
    if (!is_image_name(part)) return {};
    images.emplace_back(std::string(part));
    if (comma == target.size()) return images;
    start = comma + 1;
  }
}

std::string parse_drive(std::string_view text, Options& o) {
  // The length is tested first so that the two indexed reads stay inside the text; it also refuses
  // "X=" with nothing after it.
  const bool letter_ok = text.size() >= 3 && text[1] == '=' &&
                         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (!letter_ok) {
    return "expects X=DIR, X=empty or X=DISK1.IMG,DISK2.IMG, not \"" + std::string(text) + "\"";
  }
  DriveOption drive;
  // Clearing bit 0x20 makes the letter upper case: 'b' (0x62) becomes 'B' (0x42).
  drive.letter = static_cast<char>(text[0] & ~0x20);
  const std::string_view target = text.substr(2);
  drive.images = image_stack(target);
  // For "empty" both folder and images stay unset, which is how DriveOption says that no disk is
  // in the drive. The word is matched in lower case; "Empty" would be a folder.
  if (target != "empty" && drive.images.empty())
    drive.folder = std::filesystem::path(std::string(target));
  o.drives.push_back(std::move(drive));
  return {};
}

// Builds the apply function for an option that stores a path in the given member. The assignment
// engages the optional even for an empty value, so "--script=" still counts as given; a repeated
// option overwrites the earlier path.
template <typename T>
std::function<std::string(Options&, std::string_view)> set_path(T Options::*member) {
  return [member](Options& o, std::string_view v) {
    o.*member = std::filesystem::path(std::string(v));
    return std::string();
  };
}

std::string parse_text_mode(std::string_view v, Options& o) {
  if (v.empty()) {
    o.text = TextMode::kPlain;
  } else if (v == "color") {
    o.text = TextMode::kColor;
  } else {
    return "expects nothing or =color, not \"" + std::string(v) + "\"";
  }
  return {};
}

// --resume, --resume=previous, --new-game and --no-resume exclude each other.
std::string set_resume(Options& o, ResumeChoice choice) {
  // kAsk doubles as "none given yet". Repeating the same choice passes, but --resume followed by
  // --resume=previous is refused, since they are different choices.
  if (o.resume != ResumeChoice::kAsk && o.resume != choice)
    return "cannot be given with another of --resume, --new-game and --no-resume";
  o.resume = choice;
  return {};
}

std::string parse_resume(std::string_view v, Options& o) {
  if (v.empty()) return set_resume(o, ResumeChoice::kResume);
  if (v == "previous") return set_resume(o, ResumeChoice::kPrevious);
  return "expects nothing or =previous, not \"" + std::string(v) + "\"";
}

// The array size must match the number of entries: one too many does not compile, one too few
// leaves a blank entry without a function to call. The short lambdas use the comma operator to
// assign first and then return the empty text that means success.
const std::array<OptionSpec, 26> kOptions = {{
    {"--save-dir", true, set_path(&Options::save_dir)},
    {"--drive", true, [](Options& o, std::string_view v) { return parse_drive(v, o); }},
    {"--mouse", false, [](Options& o, std::string_view) { return o.mouse = true, std::string(); }},
    {"--no-mouse", false,
     [](Options& o, std::string_view) { return o.mouse = false, std::string(); }},
    {"--resume", false, [](Options& o, std::string_view v) { return parse_resume(v, o); }, true},
    {"--new-game", false,
     [](Options& o, std::string_view) { return set_resume(o, ResumeChoice::kNewGame); }},
    {"--no-resume", false,
     [](Options& o, std::string_view) { return set_resume(o, ResumeChoice::kNoResume); }},
    {"--headless", false,
     [](Options& o, std::string_view) { return o.headless = true, std::string(); }},
    {"--answer-more", false,
     [](Options& o, std::string_view) { return o.answer_more = true, std::string(); }},
    {"--text", false, [](Options& o, std::string_view v) { return parse_text_mode(v, o); }, true},
    {"--window", false,
     [](Options& o, std::string_view) { return o.window = true, std::string(); }},
    {"--script", true, set_path(&Options::script)},
    {"--keys", true,
     [](Options& o, std::string_view v) { return o.keys = std::string(v), std::string(); }},
    {"--screenshot", true, set_path(&Options::screenshot)},
    {"--screen-text", true, set_path(&Options::screen_text)},
    {"--dump-image", true, set_path(&Options::dump_image)},
    {"--printer", true, set_path(&Options::printer)},
    {"--no-printer", false,
     [](Options& o, std::string_view) { return o.no_printer = true, std::string(); }},
    {"--scale", true,
     [](Options& o, std::string_view v) {
       // The number is read as size_t so that the upper limit is tested before the cast to int.
       // Zero is refused because Options keeps it for "the window chooses".
       std::size_t scale = 0;
       std::string error = parse_count(v, scale, 1);
       if (error.empty() && scale > 16) error = "expects a number from 1 to 16";
       o.scale = static_cast<int>(scale);
       return error;
     }},
    {"--trace", true, set_path(&Options::trace)},
    {"--trace-last", true,
     [](Options& o, std::string_view v) { return parse_count(v, o.trace_last, 1); }},
    {"--max-instructions", true,
     [](Options& o, std::string_view v) { return parse_count(v, o.max_instructions, 1); }},
    {"--help", false, [](Options& o, std::string_view) { return o.help = true, std::string(); }},
    {"-h", false, [](Options& o, std::string_view) { return o.help = true, std::string(); }},
    {"--version", false,
     [](Options& o, std::string_view) { return o.version = true, std::string(); }},
    {"-V", false, [](Options& o, std::string_view) { return o.version = true, std::string(); }},
}};

const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace

// Takes the words without the program's name, as the walk starts at index 0. After an error the
// options hold whatever was applied up to then, so `error` has to be looked at first.
ParsedOptions parse_options(const std::vector<std::string_view>& arguments) {
  ParsedOptions result;
  Options& o = result.options;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A word with one dash is an option too (-h, -V, and unknown ones such as -x), except in
    // the place of the original's option word, after PIC1 and PIC2 (/M, or -M there); a lone
    // "-" is a word.
    const bool option_word_place = o.positional.size() == 2 && !argument.starts_with("--");
    const bool is_option =
        !options_ended && argument.size() > 1 && argument[0] == '-' && !option_word_place;
    // After PIC1 and PIC2, "-M" lands here as the third positional, while "--help" in the same
    // place is still an option.
    if (!is_option) {
      o.positional.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // The first '=' splits the word, so "--drive=B=DIR" gives the name "--drive" and the value
    // "B=DIR". Without one, npos makes substr take the whole word.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionSpec* spec = find_option(name);
    if (!spec) {
      result.error = "unknown option " + std::string(name);
      return result;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      if (!spec->takes_value && !spec->inline_value) {
        result.error = std::string(name) + " takes no value";
        return result;
      }
      value = argument.substr(equals + 1);
    } else if (spec->takes_value) {
      if (i + 1 == arguments.size()) {
        result.error = std::string(name) + " needs a value";
        return result;
      }
      // The next word is taken whatever it looks like, even with a leading dash, and the increment
      // keeps the loop from reading it again as an argument.
      value = arguments[++i];
    }
    // The texts are worded to follow the name: "--scale 0" yields --scale expects a number of at
    // least 1, not "0".
    if (std::string error = spec->apply(o, value); !error.empty()) {
      result.error = std::string(name) + " " + error;
      return result;
    }
  }
  // These tests wait for the end of the walk so that the order of the options does not matter; the
  // first one that applies is reported. The --text test names script and keys itself because
  // headless is derived from them further down.
  if (o.positional.size() > 3) {
    result.error = "too many arguments (at most PIC1 PIC2 and an option word)";
  } else if (o.script && o.keys) {
    result.error = "--script and --keys cannot both be given";
  } else if (o.printer && o.no_printer) {
    result.error = "--printer and --no-printer cannot both be given";
  } else if (o.text && (o.headless || o.script || o.keys || o.window)) {
    result.error =
        "--text plays in the terminal: not with --headless, --script, --keys or --window";
  }
  if (o.script || o.keys) o.headless = true;  // scripted input has no window
  return result;
}

}  // namespace ruvo
