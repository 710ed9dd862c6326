// Wiring of the program: the game's drives, the front end, the machine and the outputs.
#include "app/run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "app/front_end_choice.h"
#include "app/game_location.h"
#include "app/moment_owner.h"
#include "app/screen_glyphs.h"
#include "app/snapshot_keeper.h"
#include "app/stop_signals.h"
#include "cpu/tracer.h"
#include "frontends/capture/screen_capture.h"
#include "machine/output_file.h"
#include "machine/printable_text.h"
#include "menus/pointer.h"
#include "startup/program.h"
#include "startup/start.h"

namespace ruvo {

namespace {

// "cannot write FILE: reason", with errno's reason.
std::string cannot_write(const std::string& what, const std::filesystem::path& file) {
  return "cannot write " + what + file.string() + ": " + std::strerror(errno);
}

bool write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  return write_output_file(file, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// The instruction trace of --trace and --trace-last. The trace is written as it goes (a run
// that is killed keeps what it traced), so its file is opened at once and not replaced.
class TraceOutput {
 public:
  explicit TraceOutput(const Options& options) {
    if (options.trace) {
      file_ = std::fopen(options.trace->string().c_str(), "w");
      failed_ = !file_;
    }
    if (file_ || options.trace_last > 0) tracer_.emplace(file_, options.trace_last);
  }
  ~TraceOutput() { close(); }
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;
  Tracer* tracer() { return tracer_ ? &*tracer_ : nullptr; }
  bool failed() const { return failed_; }
  // Closes the file; false (errno set) when a write to it failed at any time.
  bool close() {
    if (!file_) return true;
    const bool written = !std::ferror(file_);
    const int error = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written) errno = error;
    return written && closed;
  }

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::optional<Tracer> tracer_;
};

// --dump-image, --screenshot and --screen-text; false when one could not be written.
bool write_outputs(const Options& options, const Runtime& rt, const ProgramExit& exit) {
  bool ok = true;
  auto check = [&ok](bool written, const std::filesystem::path& file) {
    if (!written) report_error(cannot_write("", file));
    ok = ok && written;
  };
  if (options.dump_image) {
    check(write_bytes(*options.dump_image,
                      {reinterpret_cast<const char*>(exit.image.data()), exit.image.size()}),
          *options.dump_image);
  }
  if (options.screenshot) {
    check(write_screenshot_png(rt.machine.ega, *options.screenshot), *options.screenshot);
  }
  if (options.screen_text) {
    // Under the pointer the text is read from the bytes the pointer saved when drawn.
    CoveredBox pointer;
    if (rt.menus.PointerVisible)
      pointer = {pointer_box(rt), kPointerLines, kPointerBoxBytes, rt.menus.PointerSave};
    const ScreenTextReader reader(screen_glyphs());
    check(write_bytes(*options.screen_text, reader.read(rt.machine.ega, pointer) + "\n"),
          *options.screen_text);
  }
  return ok;
}

// The run; `needed_for` says what memory is being taken for, should it run out.
int run_game(const Options& options, const AppPaths& paths, const char*& needed_for) {
  // The game's location is checked first, so that its errors do not wait for a window. The
  // mouse is on by default in the window.
  GameSetupResult located =
      locate_game(options, !options.headless && !options.text, paths, is_moment_of_game);
  if (!located.error.empty()) {
    report_error(located.error);
    return located.status;
  }
  needed_for = "the front end and its script";
  FrontEndChoice chosen = choose_front_end(options, located.setup, paths.window_module);
  if (!chosen.front_end) {
    report_error(chosen.error);
    return chosen.status;
  }
  const GameSetup& setup = located.setup;

  needed_for = "the game";
  TraceOutput trace(options);
  if (trace.failed()) {
    report_error(cannot_write("the trace file ", *options.trace));
    return kExitUsage;
  }
  PrinterDevice printer =
      setup.printer_file.empty() ? PrinterDevice() : PrinterDevice(setup.printer_file);
  FrontEnd& front_end = *chosen.front_end;
  SnapshotKeeper keeper(front_end, resume_plan(options, setup.save_dir, chosen.interactive),
                        chosen.interactive ? UndoHistory::Compression::kWhileWaiting
                                           : UndoHistory::Compression::kWhenFull);
  auto machine = std::make_unique<Machine>(keeper, setup.drives, std::move(printer));
  auto rt = std::make_unique<Program>(*machine);
  keeper.bind(*rt);
  install_stop_signals();

  needed_for = "playing the game";
  const ProgramExit exit = start(*rt, setup.command_tail, trace.tracer());
  report_error(exit.message);
  if (exit.status == kExitFatal && !exit.message.empty() && chosen.show_fatal_error)
    chosen.show_fatal_error(exit.message);
  if (exit.status == kExitFatal && options.trace_last > 0) {
    report_error("the last instructions, oldest first:");
    trace.tracer()->write_last(stderr);
  }
  if (exit.on_screen) front_end.linger(*machine);
  front_end.program_ended(*machine);
  needed_for = "the resume file and the outputs";
  report_error(keeper.finish());

  bool written = write_outputs(options, *rt, exit);
  if (!trace.close()) {
    report_error(cannot_write("the trace file ", *options.trace));
    written = false;
  }
  // An output that could not be written makes the run a failure, whatever its end.
  return written ? exit.status : kExitFatal;
}

}  // namespace

int run_app(const Options& options, const AppPaths& paths) {
  // Memory runs out where the host has little to give (a small limit, a crowded machine): the
  // run ends with one line naming what it was for; what was written before is kept.
  const char* needed_for = "the game's files";
  try {
    return run_game(options, paths, needed_for);
  } catch (const std::bad_alloc&) {
    report_error(std::string("not enough memory for ") + needed_for);
    return kExitFatal;
  }
}

}  // namespace ruvo
