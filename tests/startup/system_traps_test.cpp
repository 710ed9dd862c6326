// The critical-error handler's three answers and the flags it changes.
#include "startup/system_traps.h"

#include <gtest/gtest.h>

#include "test_runtime.h"

namespace ruvo {
namespace {

constexpr CriticalError kPrinterError{kCharacterDeviceFlag, 9, 0};
constexpr CriticalError kDiskError{0x00, 2, 'A'};

class CriticalErrorHandler : public testing::Test {
 protected:
  test::TestRuntime t;
  Runtime& rt = *t.rt;
  void SetUp() override { rt.console.PrinterEcho = true; }
};

TEST_F(CriticalErrorHandler, PrinterErrorSwitchesEchoOffAndIsIgnored) {
  EXPECT_EQ(critical_error_handler(rt, kPrinterError), CriticalAnswer::kIgnore);
  EXPECT_FALSE(rt.console.PrinterEcho);
  EXPECT_TRUE(rt.services.PrinterFailed);
}

TEST_F(CriticalErrorHandler, DiskErrorIsRetriedAndLeavesThePrinterAlone) {
  EXPECT_EQ(critical_error_handler(rt, kDiskError), CriticalAnswer::kRetry);
  EXPECT_TRUE(rt.console.PrinterEcho);
  EXPECT_FALSE(rt.services.PrinterFailed);
}

TEST_F(CriticalErrorHandler, WhileErrorsAreNotReportedEverythingIsIgnoredSilently) {
  rt.startup.CriticalErrorsReported = false;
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
