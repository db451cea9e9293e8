// Paths on a NetWare server engine, with an engine that answers the Version call as one and the
// NetWare library stand-in loaded by name.
#include <cstdlib>
#include <filesystem>

#include "btr_engine.h"
#include "table_fixture.h"
#include "win_paths.h"

namespace btr_test {
namespace {

// The engine's entry point is a plain function with no context argument, so a test passes it the
// wanted answer through these two variables. They keep their values from test to test, and each
// test sets both before it resolves a path.
char engineType = 'W';
int engineMajor = 6;

SHORT NetWareCall(WORD operation, void* pb, void* data, WORD* length, void* key, BYTE keyLength, signed char keyNumber) {
  // Only a Version call with room for the five bytes is answered here. Everything else goes to the
  // real engine, so files can still be created and opened while the type and version are made up.
  if (operation == btrieve::kVersion && data && length && *length >= 5) {
    auto* d = static_cast<BYTE*>(data);
    d[0] = static_cast<BYTE>(engineMajor);
    d[1] = 0;
    d[2] = 10;
    d[3] = 0;
    d[4] = static_cast<BYTE>(engineType);
    *length = 5;
    return btrieve::kOk;
  }
  return BTRCALL(operation, pb, data, length, key, keyLength, keyNumber);
}

const btr::Engine kNetWare{&NetWareCall, &WBTRVINIT, &WBTRVSTOP};

class NetWare : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The library is looked up by name, so the search path is the folder of the built module, cut
    // at its last slash.
    const std::string module = NWNETAPI_MODULE;
    setenv("TOLVEX_MODULE_PATH", module.substr(0, module.rfind('/')).c_str(), 1);
    btr::SetEngine(&kNetWare);
    ASSERT_TRUE(table_.Init("DB_TRAPS", 0, nullptr));
    std::filesystem::create_directories(LinuxData() + "/SUB");
  }
  void TearDown() override {
    // Done before the base TearDown stops the record manager. That one also frees the NetWare
    // library, so the next test starts with it unloaded.
    btr::SetEngine(nullptr);
    unsetenv("TOLVEX_MODULE_PATH");
    TableTest::TearDown();
  }
  std::string Resolve(const std::string& path, BOOL* ok) {
    // ResolveNetWarePath rewrites its argument in place; the copy keeps the caller's path for
    // comparison.
    std::string p = path;
    *ok = table_.ResolveNetWarePath(&p);
    return p;
  }
  btr::BtrColorTable table_;
};

TEST_F(NetWare, ALocalEngineOrANewServerLeavesPathsAlone) {
  BOOL ok = FALSE;
  const std::string path = WindowsData() + "\\SUB\\QVTRAP2.DAT";
  // Type and version count together: W stays local even at 3, and N at 6 is new enough to take the
  // path unchanged.
  for (auto [type, major] : {std::pair{'W', 3}, std::pair{'N', 6}}) {
    engineType = type;
    engineMajor = major;
    EXPECT_EQ(Resolve(path, &ok), path);
    EXPECT_TRUE(ok);
  }
  engineType = 'X';
  Resolve(path, &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(NetWare, AnOlderServerGetsTheServersNameOfTheDirectory) {
  engineType = 'N';
  engineMajor = 3;
  char before[260];
  ASSERT_NE(_getcwd(before, sizeof before), nullptr);
  BOOL ok = FALSE;
  const std::string path = WindowsData() + "\\SUB\\QVTRAP2.DAT";
  // The stand-in answers the directory as it stands, so the path comes back whole.
  EXPECT_EQ(Resolve(path, &ok), win::FullWindowsPath(WindowsData() + "\\SUB") + "\\QVTRAP2.DAT");
  EXPECT_TRUE(ok);
  char after[260];
  ASSERT_NE(_getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(after, before);  // the drive's directory is given back
  // The file can be created and opened through it.
  CreateFileFor(table_);
  EXPECT_TRUE(table_.Open());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(NetWare, ADirectoryThatCannotBeEnteredIsShownAndRefused) {
  engineType = 'N';
  engineMajor = 3;
  // Starts as TRUE so that the refusal has to come from the call. SetUp creates SUB but not
  // NOWHERE.
  BOOL ok = TRUE;
  const std::string path = WindowsData() + "\\NOWHERE\\QVTRAP2.DAT";
  EXPECT_EQ(Resolve(path, &ok), path);
  EXPECT_FALSE(ok);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "NetWare");
  EXPECT_EQ(Boxes()[0].text, "The directory " + WindowsData() + "\\NOWHERE cannot be entered on the server.");
}

TEST_F(NetWare, WithoutTheLibraryThePathStaysAsItIs) {
  engineType = 'N';
  engineMajor = 3;
  // Undoes what SetUp set, before the first Resolve tries to load the library. Its absence is
  // reported yet is no refusal: the path is unchanged and the answer TRUE, unlike a directory that
  // cannot be entered.
  unsetenv("TOLVEX_MODULE_PATH");
  BOOL ok = FALSE;
  const std::string path = WindowsData() + "\\SUB\\QVTRAP2.DAT";
  EXPECT_EQ(Resolve(path, &ok), path);
  EXPECT_TRUE(ok);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "The NetWare library NWNETAPI.DLL cannot be loaded (error 2).");
  // Tried once: a second path is not another box.
  Resolve(path, &ok);
  EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
}  // namespace btr_test
