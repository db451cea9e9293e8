// The main of every test program. A program whose tests passed but some were skipped (for want of a
// peer, a privilege or a mount) answers 77, which CTest shows as not run, and names each skipped test
// with its reason on a line of its own ("skipped: Suite.Test: why"), so that a missing peer cannot hide
// behind a pass. scripts/test lists those lines in its summary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  if (unit.skipped_test_count() == 0) return rc;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const testing::TestInfo& test = *suite.GetTestInfo(j);
      if (!test.result()->Skipped()) continue;
      std::string why;
      for (int k = 0; k < test.result()->total_part_count(); ++k) {
        const testing::TestPartResult& part = test.result()->GetTestPartResult(k);
        if (part.skipped() && part.message()) why = part.message();
      }
      for (char& c : why)
        if (c == '\n') c = ' ';
      std::printf("skipped: %s.%s: %s\n", suite.name(), test.name(), why.empty() ? "no reason given" : why.c_str());
    }
  }
  return rc == 0 ? 77 : rc;
}
