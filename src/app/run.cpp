// Wiring of the program: the game's drives, the front end, the machine and the outputs.
#include "app/run.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "app/game_location.h"
#include "cpu/tracer.h"
#include "frontends/headless/headless_front_end.h"
#include "runtime.h"
#include "startup/start.h"

namespace ruvo {

namespace {

void report(std::string_view message) {
  if (!message.empty()) {
    std::fprintf(stderr, "ruvo: %.*s\n", static_cast<int>(message.size()), message.data());
  }
}

// Writes the memory image as it stood when the end was decided; false on failure.
bool write_image(const std::filesystem::path& file, const GameImage& image) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.bytes.data()),
            static_cast<std::streamsize>(image.bytes.size()));
  return static_cast<bool>(out);
}

// The instruction trace of --trace and --trace-last; closes its file.
class TraceOutput {
 public:
  explicit TraceOutput(const Options& options) {
    if (options.trace) file_ = std::fopen(options.trace->string().c_str(), "w");
    if (file_ || options.trace_last > 0) tracer_.emplace(file_, options.trace_last);
  }
  ~TraceOutput() {
    if (file_) std::fclose(file_);
  }
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;
  bool failed(const Options& options) const { return options.trace && !file_; }
  Tracer* tracer() { return tracer_ ? &*tracer_ : nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::optional<Tracer> tracer_;
};

}  // namespace

int run_app(const Options& options, const AppPaths& paths) {
  if (!options.headless) {
    report("the window is not available in this build; use --headless");
    return kExitFatal;
  }
  HeadlessFrontEnd front_end;
  const GameSetupResult located = locate_game(options, false, paths.bundled_game);
  if (!located.error.empty()) {
    report(located.error);
    return located.status;
  }
  const GameSetup& setup = located.setup;

  TraceOutput trace(options);
  if (trace.failed(options)) {
    report("cannot write the trace file " + options.trace->string());
    return kExitUsage;
  }
  PrinterDevice printer =
      setup.printer_file.empty() ? PrinterDevice() : PrinterDevice(setup.printer_file);
  auto machine = std::make_unique<Machine>(front_end, setup.drives, std::move(printer));
  auto rt = std::make_unique<Runtime>(*machine);

  const ProgramExit exit = start(*rt, setup.command_tail, trace.tracer());
  report(exit.message);
  if (exit.status == kExitFatal && trace.tracer() && options.trace_last > 0) {
    trace.tracer()->write_last(stderr);
  }
  if (exit.on_screen) front_end.linger(*machine);

  int status = exit.status;
  if (options.dump_image && !write_image(*options.dump_image, *rt->image_at_end)) {
    report("cannot write " + options.dump_image->string());
    if (status == kExitQuit) status = kExitFatal;
  }
  return status;
}

}  // namespace ruvo
