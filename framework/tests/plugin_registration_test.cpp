// The registration pattern's class resources: loaded from the language library by QV_REGISTERDLL's
// work, kept over a second registration, and given back by WEP's with no handle left.
#include "plugin_registration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvl_container.h"
#include "temp_dir.h"
#include "win_gdi.h"
#include "win_kernel_debug.h"
#include "win_resource_layouts.h"
#include "win_session.h"
#include "windows.h"

namespace {

namespace res = win::res;

// The gate handed over in the class table below; it passes each call on unchanged.
QV_EXPORT LRESULT SAMPLEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

std::vector<uint8_t> Icon() {
  res::Image image;
  image.width = image.height = 32;
  image.pixels.assign(32 * 32, 0xFF0000FFu);
  return res::EncodeImage(image);
}

// A language library holding the class resources, or (full = false) none of them.
void WriteLibrary(const std::string& path, bool full) {
  std::vector<win::qvl::Entry> entries;
  res::StringBlock strings{};
  strings[1] = "Sample";
  // In an entry the first pair is the resource type and the second its identity, either a number
  // or, with 0, a name. The string block goes into both kinds of library, so the one without class
  // resources is still a loadable file with content.
  entries.push_back({{6, ""}, {1, ""}, res::EncodeStringBlock(strings)});
  if (full) {
    entries.push_back({{3, ""}, {250, ""}, Icon()});
    entries.push_back({{3, ""}, {251, ""}, Icon()});
    res::MenuItem open{0, 0x8001, "&Open", {}};
    entries.push_back({{4, ""}, {0, "DLLMENU"}, res::EncodeMenu({{res::kMfPopup, 0, "&Sample", {open}}})});
    // The key carries the same command number, 0x8001, as the menu item above.
    entries.push_back({{9, ""}, {0, "ACCELTABLE"}, res::EncodeAccelerators({{res::kFVirtKey, VK_F5, 0x8001}})});
  }
  std::vector<uint8_t> image = win::qvl::Write(entries);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                              static_cast<std::streamsize>(image.size()));
}

// Fixture that registers a module description held in the test itself, so its icon, menu and
// accelerator handles can be read directly.
class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    module_.sheetName = "Sample Sheet";
    module_.classes = {{"Sample Class", [] { return new QVClassObject(0, "Sample Class"); }, &SAMPLEGATE, true}};
  }
  void TearDown() override {
    // The resource module is cleared before the library is freed, so that no later lookup uses a
    // handle that is gone.
    qv::SetResourceModule(0);
    // LoadLibrary reports failure with values up to 32, and 0 stands here for a test that loaded
    // nothing; neither may be freed.
    if (library_ > 32) FreeLibrary(library_);
    for (const char* name : {"Sample Class", "QVLeaf"})
      if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    hubx::Reset();
  }
  void UseLibrary(bool full) {
    std::string path = dir_ / "SAMPLE_.QVL";
    WriteLibrary(path, full);
    library_ = LoadLibrary(path.c_str());
    ASSERT_GT(library_, 32);
    qv::SetResourceModule(library_);
  }
  // Declared first, so it is constructed before the other members and destroyed after them.
  win::Session session_;
  TempDir dir_{"registration"};
  HINSTANCE library_ = 0;
  PluginModule module_;
};

TEST_F(Registration, ClassResourcesAreLoadedOnceAndGivenBackAtUnload) {
  UseLibrary(true);
  // Both baselines are taken after the library is loaded, so its own handles do not blur the
  // counts.
  const size_t gdiBefore = win::gdi::GdiObjectCount();
  const size_t globalBefore = win::GlobalMemoryReport().leaked.size();
  ASSERT_TRUE(IsValidObjectId(RegisterPluginModule(module_)));
  HICON first = module_.icons[0], second = module_.icons[1];
  HMENU menu = module_.menu;
  EXPECT_TRUE(first && second && first != second);
  EXPECT_TRUE(IsMenu(menu));
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 1);
  EXPECT_NE(module_.accelerators, 0);
  // Only the two icons raise this count; the menu and the accelerators loaded with them do not.
  EXPECT_EQ(win::gdi::GdiObjectCount(), gdiBefore + 2);

  ASSERT_TRUE(IsValidObjectId(RegisterPluginModule(module_)));
  EXPECT_EQ(module_.icons[0], first) << "a second registration keeps what the first loaded";
  EXPECT_EQ(module_.menu, menu);
  // Loading the icons a second time would have added two more objects here.
  EXPECT_EQ(win::gdi::GdiObjectCount(), gdiBefore + 2);

  EXPECT_TRUE(ReleasePluginModule(module_));
  EXPECT_EQ(win::gdi::GdiObjectCount(), gdiBefore) << "both icons destroyed";
  EXPECT_FALSE(IsMenu(menu));
  // The handles are also set back to 0, so the module keeps no reference to a destroyed resource.
  EXPECT_EQ(module_.icons[0], 0);
  EXPECT_EQ(module_.menu, 0);
  EXPECT_EQ(module_.accelerators, 0);
  // The comparison is with the earlier count and not with zero, because blocks that were alive
  // before the registration are reported as well.
  EXPECT_EQ(win::GlobalMemoryReport().leaked.size(), globalBefore) << win::KernelHandleReport();
  EXPECT_TRUE(win::GlobalMemoryReport().doubleFreed.empty());
}

// Missing resources are not an error: the registration succeeds, the handles stay 0, and the
// release has to cope with those zeros.
TEST_F(Registration, ALibraryWithoutClassResourcesStillRegisters) {
  UseLibrary(false);
  EXPECT_TRUE(IsValidObjectId(RegisterPluginModule(module_)));
  EXPECT_EQ(module_.icons[0], 0);
  EXPECT_EQ(module_.icons[1], 0);
  EXPECT_EQ(module_.menu, 0);
  EXPECT_EQ(module_.accelerators, 0);
  EXPECT_TRUE(ReleasePluginModule(module_));
}

}  // namespace
