#pragma once
// A whole Runtime on our machine, with a save folder mounted as drive C and a printer file,
// that runs assembled programs through the real processor and the service trap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "machine/front_end.h"
#include "machine/machine.h"
#include "machine/program_exit.h"
#include "read_file.h"
#include "services/runtime.h"
#include "services/service_trap.h"

namespace ruvo::testing {

// Keys never come: a wait for the player ends the run. Files put in place are noted, and
// kept while `keeps_files`.
class ScriptlessFrontEnd : public FrontEnd {
 public:
  void next_frame(Machine&) override {}
  void player_awaited(Machine&, const PlayerWait&) override {
    throw ProgramExit{kExitInputEnded, {}};
  }
  bool file_replaced(Machine&, const std::filesystem::path& file) override {
    replaced.push_back(file);
    return keeps_files;
  }

  std::vector<std::filesystem::path> replaced;
  bool keeps_files = true;
};

using test::read_bytes;

class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ruvo-services-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    Drives drives;
    drives.mount('C', folder_);
    drives.set_current('C');
    machine_ = std::make_unique<Machine>(front_end_, std::move(drives),
                                         PrinterDevice(folder_ / "printer.txt"));
    rt_ = std::make_unique<Runtime>(*machine_);
    host_ = std::make_unique<ServiceHost>(*rt_);
    rt_->cpu.host = host_.get();
    rt_->cpu.reset_registers();
  }
  ~ServiceTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  Runtime& rt() { return *rt_; }
  GameImage& image() { return rt_->cpu.image; }
  const std::filesystem::path& folder() const { return folder_; }

  void load_program(const std::vector<uint8_t>& program) {
    ASSERT_LE(program.size(), kGameImageSize - kProgramBase);
    std::copy(program.begin(), program.end(), image().bytes.begin() + kProgramBase);
  }
  void load_program_file(const char* path) {
    const auto program = read_bytes(path);
    ASSERT_FALSE(program.empty()) << path;
    load_program(program);
  }
  // Runs from PC until the program ends (by quit_game, a fault, or waiting for a key).
  ProgramExit run_program(uint64_t most_instructions = 10'000'000) {
    try {
      while (rt_->cpu.instructions < most_instructions) fetch_and_dispatch(rt_->cpu);
    } catch (const ProgramExit& exit) {
      return exit;
    }
    ADD_FAILURE() << "the program did not end";
    return {};
  }
  // One service as the trap runs it, with the registers as they stand.
  void call(uint16_t trap) {
    rt_->cpu.opcode_high = static_cast<uint8_t>(trap >> 8);
    rt_->cpu.opcode_low = static_cast<uint8_t>(trap);
    service_trap(*rt_);
  }

  ScriptlessFrontEnd front_end_;
  std::filesystem::path folder_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<ServiceHost> host_;
};

}  // namespace ruvo::testing
