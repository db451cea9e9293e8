#include <gtest/gtest.h>

#include "farpool_debug.h"

namespace {

class FarPoolLeakCheck : public ::testing::Environment {
 public:
  void SetUp() override { farpool::SetDebug(true); }
  void TearDown() override {
    farpool::Report r = farpool::GetReport();
    EXPECT_TRUE(r.Clean()) << "FARPOOL at the end of the tests: " << r.Text();
  }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new FarPoolLeakCheck);

}  // namespace
