// Building the headless front end from its script, or opening the window.
#include "app/front_end_choice.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <variant>

#include "app/installation.h"
#include "app/screen_glyphs.h"
#include "app/window_module.h"
#include "cpu/processor.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "frontends/headless/script_file.h"
#include "frontends/terminal/terminal_front_end.h"
#include "machine/printable_text.h"
#include "machine/program_exit.h"

namespace ruvo {

namespace {

// No front end is set here, so the result carries only the message and the exit status.
FrontEndChoice failure(std::string error, int status) {
  FrontEndChoice choice;
  choice.error = std::move(error);
  choice.status = status;
  return choice;
}

FrontEndChoice headless(const Options& options) {
  std::string text;
  std::string source = "--keys";
  if (options.script) {
    std::optional<std::string> file = read_script_file(*options.script);
    if (!file) return failure("cannot read the script " + options.script->string(), kExitUsage);
    text = std::move(*file);
    source = options.script->string();
  } else if (options.keys) {
    text = *options.keys;
  }
  std::variant<Script, ScriptError> parsed = parse_script(text);
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
    return failure(source + ":" + std::to_string(error->line) + ":" +
                       std::to_string(error->column) + ": " + error->message,
                   kExitUsage);
  }
  FrontEndChoice choice;
  // The screen's busy hook pumps as often as the processor does: each pump stands for as
  // many instructions.
  static_assert(kAccessesPerBusy == kInstructionsPerPump);
  const InstructionBudget budget{options.max_instructions, kInstructionsPerPump};
  auto front_end = std::make_unique<HeadlessFrontEnd>(std::move(std::get<Script>(parsed)),
                                                      ScreenTextReader(screen_glyphs()), budget);
  // Set while the pointer still has the concrete type, before it moves into the choice.
  front_end->answer_more(options.answer_more);
  choice.front_end = std::move(front_end);
  return choice;
}

// Interactive needs a terminal at both ends: piping either standard input or standard output
// selects the stream reader on stdin instead of the terminal's line reader.
FrontEndChoice terminal(TextMode mode) {
  TerminalOptions terminal;
  terminal.interactive = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  // Colour escapes only for a terminal that says which it shows: 24-bit colour (COLORTERM),
  // else xterm's 256 colours (TERM); neither, and the pictures are announced only.
  const char* colorterm = std::getenv("COLORTERM");
  const char* term = std::getenv("TERM");
  // The null tests come first because a string_view must not be built from a null pointer.
  // COLORTERM has to match exactly, while TERM is searched, so "xterm-256color" counts.
  const bool true_color = colorterm && (std::string_view(colorterm) == "truecolor" ||
                                        std::string_view(colorterm) == "24bit");
  const bool colors_256 = term && std::string_view(term).find("256color") != std::string_view::npos;
  // Colour depends on standard output alone, so piped input can still get coloured pictures. With
  // output redirected, a request for colour is dropped without a message. When both depths are
  // announced, 24-bit wins.
  if (mode == TextMode::kColor && isatty(STDOUT_FILENO)) {
    if (true_color || colors_256)
      terminal.color = true_color ? ColorDepth::kTrueColor : ColorDepth::k256;
    else
      report_error(
          "this terminal announces neither 24-bit nor 256 colours (COLORTERM, TERM): "
          "the pictures are announced, not drawn");
  }
  terminal.charset = terminal_charset();
  FrontEndChoice choice;
  choice.interactive = terminal.interactive;
  choice.front_end = std::make_unique<TerminalFrontEnd>(
      terminal, ScreenTextReader(screen_glyphs()),
      terminal.interactive ? make_terminal_line_reader() : make_stream_line_reader(stdin));
  return choice;
}

// A variable that is set but empty counts as no display.
bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

// Tried in order: headless, text, the terminal when no display is named, then the window. Both
// falls back to the terminal need a terminal on standard input and are barred by --window, which
// turns a window that will not open into an error.
FrontEndChoice choose_front_end(const Options& options, const GameSetup& setup,
                                const std::filesystem::path& window_module) {
  if (options.headless) return headless(options);
  if (options.text) return terminal(*options.text);
  if (!options.window && !has_display() && isatty(STDIN_FILENO)) {
    report_error("no display found: playing in the terminal (--window for a window)");
    return terminal(TextMode::kPlain);
  }
  SdlOptions window;
  window.title = setup.name.empty() ? "ruvo" : "ruvo - " + setup.name;
  window.scale = options.scale;
  window.mouse = setup.mouse;
  window.screenshot_dir = setup.save_dir;
  window.glyphs = screen_glyphs();
  // With no configuration root, placement_file keeps its default.
  if (const std::filesystem::path config = user_config_root(); !config.empty())
    window.placement_file = config / "window";
  std::string error;
  FrontEndChoice choice;
  choice.interactive = true;
  const WindowFunctions* module = load_window_module(window_module, error);
  if (module) {
    choice.front_end = module->open(window, error);
    // Kept even when open() gave no front end, so a failed choice returned below still carries the
    // module's way of showing an error.
    choice.show_fatal_error = module->show_error;
  } else {
    error = "cannot open a window: " + error;
  }
  if (!choice.front_end && !options.window && isatty(STDIN_FILENO)) {
    // A display is named but cannot be reached (ssh without its X server, a stale DISPLAY),
    // or the window's module does not load.
    const char* display = std::getenv("DISPLAY");
    // Here has_display() was true, or the earlier fallback would have returned. So if DISPLAY is
    // unset or empty, WAYLAND_DISPLAY is not, and the string is never built from null.
    report_error((module ? std::string("no window can be opened on the display ") +
                               (display && *display ? display : std::getenv("WAYLAND_DISPLAY"))
                         : error) +
                 ": playing in the terminal (--window for a window)");
    return terminal(TextMode::kPlain);
  }
  // Left for --window, or for standard input that is no terminal.
  if (!choice.front_end) {
    choice.error = error + " (to run without a window, use --headless)";
    choice.status = kExitFatal;
  }
  return choice;
}

}  // namespace ruvo
