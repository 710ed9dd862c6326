#pragma once
// The command line of ruvo: options and the game's location.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// A drive given with --drive X=DIR, --drive X=empty (no folder: no disk in the drive) or
// --drive X=DISK1.IMG,DISK2.IMG (a stack of floppy disk images, the first in the drive).
struct DriveOption {
  char letter = 'A';
  std::optional<std::filesystem::path> folder;
  std::vector<std::filesystem::path> images;
};

// A floppy disk image's file name ends in .img or .ima, in any letter case.
bool is_image_name(std::string_view name);

// The terminal front end: plain text, or the pictures drawn in colour with half blocks.
enum class TextMode { kPlain, kColor };

// Which moment the run starts from: --resume continues the resume moment, --resume=previous the
// one it replaced, --new-game starts anew and the run's moments replace the resume moment,
// --no-resume starts anew and keeps nothing. kAsk: none given (the window asks).
enum class ResumeChoice { kAsk, kResume, kPrevious, kNewGame, kNoResume };

inline constexpr std::size_t kDefaultMaxInstructions = 2'000'000'000;

struct Options {
  // Nothing (the bundled game), GAMEDIR, PIC1 PIC2 [option word], or IMAGE [IMAGE] [option
  // word].
  std::vector<std::string> positional;
  std::optional<std::filesystem::path> save_dir;  // none: the installation's default
  // From the settings file: each game saves in its own folder under it (unless --save-dir).
  std::optional<std::filesystem::path> save_root;
  std::vector<DriveOption> drives;
  std::optional<bool> mouse;  // --mouse / --no-mouse; otherwise the front end's default
  ResumeChoice resume = ResumeChoice::kAsk;
  bool headless = false;
  std::optional<TextMode> text;  // --text, --text=color
  bool window = false;           // --window: the window even without a display
  bool answer_more = false;      // --answer-more: scripts need not answer "<MORE>"
  std::optional<std::filesystem::path> script;
  std::optional<std::string> keys;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> screen_text;
  std::optional<std::filesystem::path> dump_image;
  std::optional<std::filesystem::path> printer;
  bool no_printer = false;
  int scale = 0;  // 0: the window chooses
  std::optional<std::filesystem::path> trace;
  std::size_t trace_last = 0;
  // Headless: instructions the game may run without waiting for the player before the run
  // ends as a runaway (exit status 1).
  std::size_t max_instructions = kDefaultMaxInstructions;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParsedOptions parse_options(const std::vector<std::string_view>& arguments);

// The one-line hint printed after a command-line error, and the full --help text.
inline constexpr std::string_view kUsageHint =
    "usage: ruvo [OPTIONS] [GAMEDIR | PIC1 PIC2 [/M] | DISK1.IMG [DISK2.IMG] [/M]]  (ruvo --help "
    "for more)";
// Initialised from a literal in options.cpp, at compile time (constinit): nothing waits for
// it, with thread-safe statics or without (the browser build has none), though clang-tidy
// cannot see the initialiser from here.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
extern constinit const std::string_view kHelpText;

}  // namespace ruvo
