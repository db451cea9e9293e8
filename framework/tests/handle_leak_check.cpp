// At the end of the run: no global-memory block, file or GDI object left over, and nothing freed
// twice (FARPOOL has its own check, farpool_leakcheck; the broker is checked after each test).
#include <gtest/gtest.h>

#include "win_gdi_session.h"
#include "win_kernel_debug.h"

namespace {

class HandleLeakCheck : public ::testing::Environment {
 public:
  void TearDown() override {
    EXPECT_EQ(win::KernelHandleReport(), "");
    EXPECT_EQ(win::gdi::GdiHandleReport(), "");
  }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new HandleLeakCheck);

}  // namespace
