// The critical-error handler's three answers and the flags it changes, called directly and
// where our DOS calls it: an empty drive and a failing printer.
#include "startup/system_traps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "screen_text.h"
#include "temp_folder.h"
#include "test_runtime.h"

namespace ruvo {
namespace {

// The handler tells the two apart by the device flag: set for the printer, clear for the disk.
constexpr CriticalError kPrinterError{kCharacterDeviceFlag, 9, 0};
constexpr CriticalError kDiskError{0x00, 2, 'A'};

class CriticalErrorHandler : public testing::Test {
 protected:
  test::TestRuntime t;
  Runtime& rt = *t.rt;
  // Echo starts switched on, so that each test can tell whether the handler switched it off.
  void SetUp() override { rt.console.PrinterEcho = true; }
};

TEST_F(CriticalErrorHandler, PrinterErrorSwitchesEchoOffAndIsIgnored) {
  EXPECT_EQ(critical_error_handler(rt, kPrinterError), CriticalAnswer::kIgnore);
  EXPECT_FALSE(rt.console.PrinterEcho);
  EXPECT_TRUE(rt.services.PrinterFailed);
}

// A retry repeats the failed operation, so a disk error changes neither the echo nor the printer's
// failure flag.
TEST_F(CriticalErrorHandler, DiskErrorIsRetriedAndLeavesThePrinterAlone) {
  EXPECT_EQ(critical_error_handler(rt, kDiskError), CriticalAnswer::kRetry);
  EXPECT_TRUE(rt.console.PrinterEcho);
  EXPECT_FALSE(rt.services.PrinterFailed);
}

// This setting comes before the kind of error: even the disk error, otherwise retried, is ignored,
// and the printer error leaves echo on.
TEST_F(CriticalErrorHandler, WhileErrorsAreNotReportedEverythingIsIgnoredSilently) {
  rt.services.CriticalErrorsReported = false;
  for (const CriticalError& error : {kPrinterError, kDiskError}) {
    EXPECT_EQ(critical_error_handler(rt, error), CriticalAnswer::kIgnore);
  }
  EXPECT_TRUE(rt.console.PrinterEcho);
  EXPECT_FALSE(rt.services.PrinterFailed);
  EXPECT_EQ(t.front_end.waits, 0);  // no prompt waited for a key
  EXPECT_TRUE(t.machine->keyboard.empty());
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

// Reads the screen at every key wait, answers it with a key, and puts a disk into drive B
// at the second wait.
class WatchingFrontEnd : public FrontEnd {
 public:
  explicit WatchingFrontEnd(std::filesystem::path disk) : disk_(std::move(disk)) {}
  void next_frame(Machine&) override {}
  // The screen is read before the key is supplied, while the message is still displayed. Without
  // the key the wait would have nothing to end it.
  void player_awaited(Machine& machine, const PlayerWait&) override {
    screens.push_back(read_screen_text(machine.ega));
    // The count already includes the screen just taken, so the disk arrives during the second wait
    // and the first retry still meets an empty drive.
    if (screens.size() == 2) machine.drives.mount('B', disk_);
    machine.keyboard.push({' ', 0x39});
  }
  std::vector<std::string> screens;

 private:
  std::filesystem::path disk_;
};

// Members are destroyed in reverse order, so the runtime goes before the machine it was built on,
// and the machine before its front end. The folder comes first because the front end takes its
// path.
class SystemTraps : public testing::Test {
 protected:
  SystemTraps() {
    drives.mount_empty('B');
    folder.write("DATA", {1, 2, 3});
  }
  // Each test calls this first, as machine and rt are null until then. The traps need the runtime,
  // so they are installed last.
  void start_machine(PrinterDevice printer) {
    machine = std::make_unique<Machine>(front_end, drives, std::move(printer));
    rt = std::make_unique<Runtime>(*machine);
    machine->bios.set_video_mode(0x10);
    install_system_traps(*rt);
  }
  test::TempFolder folder;
  Drives drives;
  WatchingFrontEnd front_end{folder.path()};
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Runtime> rt;
};

bool shows(const std::string& screen, std::string_view text) {
  return screen.find(text) != std::string::npos;
}

TEST_F(SystemTraps, AnEmptyDriveShowsTheDiscMessageAndRetriesAfterEachKey) {
  start_machine(PrinterDevice());
  // The call returns after three tries: the first two each show the message and wait for a key,
  // and the third finds the disk mounted during the second wait.
  const std::optional<uint16_t> handle = machine->dos.open("B:\\DATA");
  ASSERT_TRUE(handle);  // opened once the disk was in
  ASSERT_EQ(front_end.screens.size(), 2u);
  for (const std::string& screen : front_end.screens) {
    EXPECT_TRUE(shows(screen, "Disc error - reset floppy disc and press a key")) << screen;
  }
  EXPECT_FALSE(shows(read_screen_text(machine->ega), "Disc error"));  // erased after the key
}

TEST_F(SystemTraps, AFailingPrinterShowsItsMessageOnceAndEchoGoesOff) {
  // On Linux, /dev/full refuses writes as if the disk were full, which makes a printer that fails.
  start_machine(PrinterDevice("/dev/full"));
  rt->console.PrinterEcho = true;
  const uint8_t byte = 'x';
  machine->dos.write(kPrinterHandle, std::span(&byte, 1));
  // One screen means one wait: the error is ignored after the key, so the write is not tried
  // again.
  ASSERT_EQ(front_end.screens.size(), 1u);
  EXPECT_TRUE(shows(front_end.screens[0],
                    "Printer failure - reverting to no printer output. Please press a key"));
  EXPECT_FALSE(rt->console.PrinterEcho);
  EXPECT_TRUE(rt->services.PrinterFailed);
}

// The answer is then to ignore the error, so the open gives up without a handle. No key is
// awaited, and so the front end never gets to mount the disk.
TEST_F(SystemTraps, WhileErrorsAreNotReportedAnEmptyDriveFailsAtOnce) {
  start_machine(PrinterDevice());
  rt->services.CriticalErrorsReported = false;
  EXPECT_FALSE(machine->dos.open("B:\\DATA"));
  EXPECT_TRUE(front_end.screens.empty());
}

}  // namespace
}  // namespace ruvo
