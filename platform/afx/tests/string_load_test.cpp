// CString::LoadString from the current resource module.
#include <gtest/gtest.h>

#include <string>

#include "afx.h"
#include "win_resources.h"

namespace {

TEST(StringLoad, EntriesOfTheCurrentResourceModule) {
  const HINSTANCE kStrings = 0x4323;
  std::string error;
  ASSERT_TRUE(win::AttachModuleResources(kStrings, tolvex_module_resources, tolvex_module_resources_size, &error))
      << error;
  AfxSetResourceHandle(kStrings);

  // Starts with text so that the checks show it being replaced.
  CString s("old text");
  EXPECT_TRUE(s.LoadString(1));
  EXPECT_EQ(s, "agent not responding");

  std::string longText;
  // Builds "000-001-" up to "074-". Each of the 75 numbers is padded to three digits and followed
  // by a dash, which gives 75 * 4 = 300 characters.
  for (int i = 0; i < 75; i++) longText += (i < 10 ? "00" : "0") + std::to_string(i) + "-";
  EXPECT_TRUE(s.LoadString(2)) << "longer than the first buffer";
  EXPECT_EQ(s.GetLength(), 300);
  EXPECT_EQ(std::string(s), longText);

  EXPECT_FALSE(s.LoadString(99));
  EXPECT_TRUE(s.IsEmpty()) << "a missing entry leaves the string empty";

  // Also needed before the detach below, so that the current handle does not name a module that is
  // gone.
  AfxSetResourceHandle(0);  // another module: the entry is not there
  EXPECT_FALSE(s.LoadString(1));
  win::DetachModuleResources(kStrings);
}

}  // namespace
