// NWNETAPI.DLL's GetFullPath, loaded by name as the table layer loads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "win_module.h"
#include "win_paths.h"
#include "win_session.h"

namespace {

using GetFullPathProc = int (*)(int, char*);

class NwNetApiTest : public ::testing::Test {
 protected:
  // Maps drive D to a fresh temporary folder, so the tests can change directory without depending
  // on the machine's own. The process id in the name keeps parallel runs apart.
  void SetUp() override {
    module_ = LoadLibrary(NWNETAPI_MODULE);
    ASSERT_GT(module_, 32);
    getFullPath_ = reinterpret_cast<GetFullPathProc>(reinterpret_cast<void*>(GetProcAddress(module_, "GetFullPath")));
    ASSERT_NE(getFullPath_, nullptr);
    dir_ = std::filesystem::temp_directory_path() / ("nwnetapi-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_ / "DATA");
    win::SetDriveFolder('D', dir_.string());
  }
  void TearDown() override {
    win::SetDriveFolder('D', "");
    std::filesystem::remove_all(dir_);
    FreeLibrary(module_);
  }
  // As a member it is built before SetUp loads the module and outlives the FreeLibrary in
  // TearDown.
  win::Session session_{win::SessionOptions{}};
  HINSTANCE module_ = 0;
  GetFullPathProc getFullPath_ = nullptr;
  std::filesystem::path dir_;
};

TEST_F(NwNetApiTest, AnswersTheDrivesDirectoryAsItStands) {
  char buffer[255];
  ASSERT_EQ(_chdir("D:\\DATA"), 0);
  // Drives count from 0 here: 'D' - 'A' is 3, which GetFullPath raises to 4 for _getdcwd, where 1
  // is A.
  ASSERT_EQ(getFullPath_('D' - 'A', buffer), 0);
  EXPECT_STREQ(buffer, "D:\\DATA");
  ASSERT_EQ(_chdir("D:\\"), 0);
  ASSERT_EQ(getFullPath_('D' - 'A', buffer), 0);
  EXPECT_STREQ(buffer, "D:");  // the caller adds "\" and the file name
}

// Each refusal comes before the copy into the caller's buffer, so its old text must survive.
TEST_F(NwNetApiTest, RefusesADriveThatIsNotMapped) {
  char buffer[255] = "unchanged";
  EXPECT_NE(getFullPath_('Q' - 'A', buffer), 0);
  EXPECT_NE(getFullPath_(-5, buffer), 0);
  EXPECT_NE(getFullPath_(0, nullptr), 0);
  EXPECT_STREQ(buffer, "unchanged");
}

}  // namespace
