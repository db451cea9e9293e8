/*
 * Checks the cached language texts, words read from RCDATA and the texts counted from a library
 * base, all from a resource image built in memory and attached to a made-up module handle. A text
 * number is split as in any Windows string table: resource (number / 16) + 1, index number % 16,
 * so text 20 is index 4 of resource 2. The fixture attaches the image before naming it as the
 * resource module and frees the cached texts before detaching it.
 */
#include "language_texts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "farpool_debug.h"
#include "ini_access.h"
#include "qvl_container.h"
#include "win_resource_layouts.h"
#include "windows.h"

namespace {

class LanguageTexts : public ::testing::Test {
 protected:
  static constexpr HINSTANCE kLibrary = 0x4322;
  void SetUp() override {
    win::res::StringBlock texts{};  // strings 16..31: resource number 2
    texts[1] = "Cannot load the agent";
    texts[4] = "Base text";
    texts[7] = "Preferences";  // library texts 5 and 6 (23, 24): the switch of SaveCurrentDirectory
    texts[8] = "KeepDirectory";
    win::res::StringBlock more{};  // strings 0..15
    more[0] = "";
    // The word is read low byte first: 18, 0 gives 18. The two bytes 9, 9 behind it must not
    // change the result.
    std::vector<win::qvl::Entry> entries{
        {{6, ""}, {2, ""}, win::res::EncodeStringBlock(texts)},
        {{6, ""}, {1, ""}, win::res::EncodeStringBlock(more)},
        {{10, ""}, {0, "HUBXLIB_MESSAGE_RESOURCE"}, {18, 0, 9, 9}},
        {{10, ""}, {0, "SHORT"}, {7}},
    };
    std::vector<uint8_t> image = win::qvl::Write(entries);
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kLibrary, image.data(), image.size(), &error)) << error;
    qv::SetResourceModule(kLibrary);
  }
  void TearDown() override {
    FreeLanguageTexts();
    qv::SetResourceModule(0);
    win::DetachModuleResources(kLibrary);
  }
};

TEST_F(LanguageTexts, TextsAreLoadedOnceAndKeptUntilFreed) {
  LPCSTR text = GetLanguageText(17);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Cannot load the agent");
  EXPECT_EQ(GetLanguageText(17), text) << "the same pointer the second time";
  EXPECT_EQ(GetLanguageText(0), nullptr) << "an empty text";
  EXPECT_EQ(GetLanguageText(18), nullptr) << "a missing text";
  size_t live = farpool::LiveBlocks();
  // Ends the life of every pointer GetLanguageText gave out, so text must not be read after this.
  // One block goes, the copy of text 17; the two look-ups that found nothing added none to be
  // freed.
  FreeLanguageTexts();
  EXPECT_EQ(farpool::LiveBlocks(), live - 1);
  EXPECT_STREQ(GetLanguageText(17), "Cannot load the agent") << "a new copy after the texts were freed";
}

TEST_F(LanguageTexts, RcDataWordsAndTheLibraryTextBase) {
  EXPECT_EQ(LoadRcDataWord("HUBXLIB_MESSAGE_RESOURCE"), 18);
  EXPECT_EQ(LoadRcDataWord("hubxlib_message_resource"), 18) << "names without case";
  EXPECT_EQ(LoadRcDataWord("SHORT"), -1) << "one byte is no word";
  EXPECT_EQ(LoadRcDataWord("NONE"), -1);
  EXPECT_TRUE(LoadLibTextBase());
  EXPECT_STREQ(GetLibText(2), "Base text") << "base 18 + 2 = text 20";
}

TEST_F(LanguageTexts, SaveCurrentDirectoryObeysItsSwitch) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char dir[] = "/tmp/savedir-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  win::SetWindowsDirectoryFolder(std::string(dir) + "/WINDOWS");
  char cwd[260], saved[260];
  _getcwd(cwd, sizeof cwd);
  EXPECT_TRUE(SaveCurrentDirectory("Paths", "last"));
  ReadIniString("Paths", "last", "", saved, sizeof saved);
  EXPECT_STREQ(saved, cwd);
  // Section and key are library texts 5 and 6: 18 + 5 = 23 is index 7 of resource 2, and 18 + 6 =
  // 24 is index 8. With the switch on, the call still answers TRUE but leaves the entry alone.
  WriteIniString("Preferences", "KeepDirectory", "1");
  WriteIniString("Paths", "last", "kept");
  EXPECT_TRUE(SaveCurrentDirectory("Paths", "last"));
  ReadIniString("Paths", "last", "", saved, sizeof saved);
  EXPECT_STREQ(saved, "kept") << "switched off: not written";
  std::filesystem::remove_all(dir);
}

TEST_F(LanguageTexts, OutOfMemoryGivesNoTextAndCachesNothing) {
  // 0 makes the very next allocation fail; -1 below turns the failures off again, which later
  // tests rely on.
  farpool::FailAllocationAfter(0);
  EXPECT_EQ(GetLanguageText(17), nullptr);
  farpool::FailAllocationAfter(-1);
  // If the failed look-up had been cached, this would still give null.
  EXPECT_NE(GetLanguageText(17), nullptr);
}

}  // namespace
