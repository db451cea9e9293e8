#include "language_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "language_texts.h"
#include "message_box.h"
#include "object_directory.h"
#include "qvl_container.h"
#include "temp_dir.h"
#include "win_resource_layouts.h"
#include "win_session.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

struct Box {
  std::string text, caption;
  UINT style;
  DWORD helpId, context;  // the help object's pair while the box was up
};
std::vector<Box> boxes;

// Reads the help object's pair during the call, because the previous pair is back by the time
// LoadLanguageLibrary returns. The answer 1 is IDOK.
int RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  hostobjects::HelpState help = hostobjects::Help();
  boxes.push_back({text, caption, style, help.helpId, help.context});
  return 1;
}

// Writes a library with one string table (type 6, RT_STRING). Resource number 1 covers strings 0
// to 15, so block[1] is text number 1, the one the tests ask for.
void WriteLibrary(const std::string& path, const char* text) {
  win::res::StringBlock block{};
  block[1] = text;
  std::vector<uint8_t> image = win::qvl::Write({{{6, ""}, {1, ""}, win::res::EncodeStringBlock(block)}});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                              static_cast<std::streamsize>(image.size()));
}

class LanguageLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ + "/LANG");
    win::SetWindowsDirectoryFolder(root_ + "/WINDOWS");
    session_ = std::make_unique<win::Session>();
    hubx::Reset();
    hostobjects::RegisterHostClasses();
    boxes.clear();
    qv::SetMessageBoxProc(&RecordBox);
  }
  // Undoes the set-up from the inside out: the language library goes before the plug-in it belongs
  // to, the host classes shut down while the broker still works, and what they posted is delivered
  // before the broker is reset. The session goes last.
  void TearDown() override {
    FreeLanguageLibrary();
    if (plugin_) FreeLibrary(plugin_);
    qv::SetModuleInstance(0);
    qv::SetMessageBoxProc(nullptr);
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    hubx::Reset();
    session_.reset();
  }
  // The plug-in module: a library of that name whose file names its language library.
  void Plugin(const std::string& name) {
    std::string path = root_ + "/" + name + ".QVL";
    WriteLibrary(path, "plug-in's own");
    plugin_ = LoadLibrary(path.c_str());
    // LoadLibrary reports errors as values up to 32. On failure the assertion leaves this method
    // only, before the module instance is set.
    ASSERT_GT(plugin_, 32);
    qv::SetModuleInstance(plugin_);
  }
  TempDir dir_{"langlib"};
  const std::string root_ = dir_.Path();
  std::unique_ptr<win::Session> session_;
  HINSTANCE plugin_ = 0;
};

TEST_F(LanguageLibrary, AnEightCharacterNameTriesUnderscoreThenDollar) {
  Plugin("OIDSCOPE");
  // The last of the eight characters gives way to the suffix: OIDSCOP_ is tried first, is not in
  // the folder, and OIDSCOP$ is found.
  WriteLibrary(root_ + "/LANG/OIDSCOP$.QVL", "from OIDSCOP$");
  WriteIniString("Language", "Path", (root_ + "/LANG").c_str());
  EXPECT_TRUE(LoadLanguageLibrary());
  EXPECT_STREQ(GetLanguageText(1), "from OIDSCOP$");
  EXPECT_FALSE(LoadLanguageLibrary()) << "loaded already";
  FreeLanguageLibrary();
  EXPECT_STREQ(GetLanguageText(1), "plug-in's own") << "the module's own resources again";
  EXPECT_TRUE(boxes.empty());
}

TEST_F(LanguageLibrary, ASevenCharacterNameIsPaddedAndAPathWithABackslashLoadsTheSame) {
  Plugin("NETWARD");
  WriteLibrary(root_ + "/LANG/NETWARD_.QVL", "from NETWARD_");
  // Seven characters leave room for the underscore, giving NETWARD_. Each pass has to free the
  // library, because loading while one is loaded answers FALSE.
  for (std::string path : {root_ + "/LANG", root_ + "/LANG\\"}) {
    WriteIniString("Language", "Path", path.c_str());
    EXPECT_TRUE(LoadLanguageLibrary()) << path;
    EXPECT_STREQ(GetLanguageText(1), "from NETWARD_");
    FreeLanguageLibrary();
  }
}

TEST_F(LanguageLibrary, WithoutAPathOrALibraryTheOperatorIsTold) {
  Plugin("OIDSCOPE");
  WriteIniString("Language", "Path", nullptr);  // the default profile names one
  EXPECT_FALSE(LoadLanguageLibrary());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot locate language support. Tolvex is not installed properly.");
  EXPECT_EQ(boxes[0].caption, "Tolvex Error");
  EXPECT_TRUE(boxes[0].style & qv::kSystemModal);
  EXPECT_EQ(boxes[0].style & MB_ICONMASK, UINT{MB_ICONEXCLAMATION}) << "a warning box";

  DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  // A pair other than zero lets the checks below tell restoring the old pair from clearing it.
  GSend(0, help, om::help::OM_HELP_SET_CONTEXT, 3, 99);
  // The folder exists now but holds no library, so this time the failure is the load and not the
  // missing path.
  WriteIniString("Language", "Path", (root_ + "/LANG").c_str());
  EXPECT_FALSE(LoadLanguageLibrary());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Cannot load language library for module OIDSCOPE !");
  EXPECT_EQ(boxes[1].caption, "Tolvex Error");
  EXPECT_EQ(boxes[1].style, UINT{MB_SYSTEMMODAL | MB_ICONEXCLAMATION});
  EXPECT_EQ(boxes[1].helpId, 0u);
  EXPECT_EQ(boxes[1].context, 705u) << "the box's help context while it is up";
  EXPECT_EQ(hostobjects::Help().helpId, 3u) << "and the previous pair afterwards";
  EXPECT_EQ(hostobjects::Help().context, 99u);
}

}  // namespace
