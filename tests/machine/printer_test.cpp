// The printer device behind DOS handle 4 and the BIOS printer status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fake_front_end.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

using test::TempFolder;
using testing::FakeFrontEnd;

// The span views the caller's characters without copying them, so it must not outlive the text;
// the string literals passed here last for the whole program.
std::span<const uint8_t> bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Printer, AppendsToItsFileCreatedOnTheFirstByte) {
  TempFolder folder;
  folder.write_text("printer.txt", "old ");
  FakeFrontEnd front_end;
  {
    Machine machine(front_end, Drives{}, PrinterDevice(folder.path() / "printer.txt"));
    EXPECT_EQ(machine.bios.printer_status(), kPrinterStatusReady);
    EXPECT_EQ(machine.dos.write(kPrinterHandle, bytes("hall.")), 5);
    EXPECT_EQ(machine.dos.write(kPrinterHandle, bytes("\r\n")), 2);
  }
  EXPECT_EQ(folder.read("printer.txt"), "old hall.\r\n");

  Machine machine(front_end, Drives{}, PrinterDevice(folder.path() / "new.txt"));
  // Constructing the device must not touch the file system: the file appears only with the first
  // byte written.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "new.txt"));
  machine.dos.write(kPrinterHandle, bytes("x"));
  // The machine is still alive here, so the byte must have reached the file by the time write
  // returned, not only when the device is destroyed.
  EXPECT_EQ(folder.read("new.txt"), "x");
}

TEST(Printer, AFailingWriteRaisesTheCriticalErrorForACharacterDevice) {
  struct Case {
    const char* name;
    PrinterDevice printer;
    uint8_t status;
  };
  // /dev/full opens normally but fails each write for lack of space. Both it and the path in a
  // missing folder still report ready, so only the write reveals the failure; the device without a
  // file reports a time-out beforehand.
  Case cases[] = {
      {"full device", PrinterDevice("/dev/full"), kPrinterStatusReady},
      {"file that cannot be opened", PrinterDevice("/nonexistent-folder/printer.txt"),
       kPrinterStatusReady},
      {"no printer", PrinterDevice(), kPrinterStatusTimeOut},
  };
  // The reference is not const because the printer is moved out of the case into the machine.
  for (Case& test : cases) {
    FakeFrontEnd front_end;
    Machine machine(front_end, Drives{}, std::move(test.printer));
    EXPECT_EQ(machine.bios.printer_status(), test.status) << test.name;
    int calls = 0;
    machine.dos.set_critical_error_handler([&](const CriticalError& error) {
      ++calls;
      EXPECT_TRUE(error.flags & kCriticalErrorCharacterDevice) << test.name;
      // Answering retry for good would loop, since the device never recovers; ignoring the second
      // call lets write return its failure.
      return calls == 1 ? CriticalAnswer::kRetry : CriticalAnswer::kIgnore;
    });
    EXPECT_FALSE(machine.dos.write(kPrinterHandle, bytes("A"))) << test.name;
    EXPECT_EQ(calls, 2) << test.name;  // retried once, then the byte is lost
  }
}

// A FIFO as the printer: without a reader the write fails at once instead of waiting in
// open(); a reader that quits makes the next write fail (not a SIGPIPE that ends the program).
TEST(Printer, AFifoWithoutAReaderOrWhoseReaderQuitIsAFailingPrinter) {
  TempFolder folder;
  const auto fifo = folder.path() / "printer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  FakeFrontEnd front_end;
  Machine machine(front_end, Drives{}, PrinterDevice(fifo));
  EXPECT_FALSE(machine.dos.write(kPrinterHandle, bytes("nobody")));

  // O_NONBLOCK lets the reader open before there is a writer; a blocking open would hang, because
  // the same thread does the writing afterwards.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The same machine failed a moment ago, so a failed write must not put the printer out of use:
  // the next one has to try again.
  EXPECT_EQ(machine.dos.write(kPrinterHandle, bytes("read")), 4);
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 4);
  EXPECT_EQ(std::string(got, 4), "read");
  ::close(reader);
  EXPECT_FALSE(machine.dos.write(kPrinterHandle, bytes("quit")));
  // The failures must leave the FIFO itself in place, not a regular file under its name.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace ruvo
