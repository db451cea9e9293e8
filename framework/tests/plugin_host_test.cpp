// A test host: loads the test plug-in as a shared library, registers it through QV_REGISTERDLL
// and drives its objects through the broker only.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "class_archive.h"
#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "qvleaf.h"
#include "qvobjectfile.h"
#include "test_plugin/shared_record.h"

#ifndef TEST_PLUGIN_PATH
#error TEST_PLUGIN_PATH names the test plug-in
#endif

namespace {

using namespace om;

// Fixture that holds the plug-in's exports as raw function pointers. They are valid only between
// dlopen in SetUp and dlclose in TearDown, so a test must not keep one, or a pointer to an object
// of the plug-in, beyond its own body.
class PluginHost : public ::testing::Test {
 protected:
  void SetUp() override {
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    // The archive class is registered apart from the host classes, and TearDown shuts it down
    // apart from them too.
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
    module_ = dlopen(TEST_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    // dlsym returns null for a missing export, so the three pointers are checked together before
    // any of them is called.
    registerDll_ = reinterpret_cast<DWORD (*)()>(dlsym(module_, "QV_REGISTERDLL"));
    wep_ = reinterpret_cast<int (*)(int)>(dlsym(module_, "WEP"));
    readyToFree_ = reinterpret_cast<WORD (*)()>(dlsym(module_, "__GSENDPOST_READYTOFREE"));
    ASSERT_TRUE(registerDll_ && wep_ && readyToFree_);
    // mkdtemp writes the folder's final name over the X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char dir[] = "/tmp/pluginhost-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    path_ = dir_ + "/DESKTOP.ARC";
  }
  void TearDown() override {
    // The host's end of a session: shut the plug-in's classes down, WEP, unload.
    for (const char* name : {"Test Counter", "Test Tally", "QVLeaf"})
      if (DWORD cls = FindClass(name)) ShutDownObject(cls);
    // Posted work has to run while the plug-in is still mapped: after dlclose its code can be
    // gone.
    hubx::DispatchPosts();
    EXPECT_EQ(readyToFree_(), 1);
    EXPECT_EQ(wep_(0), 1);
    dlclose(module_);
    hostobjects::ShutDownHostClasses();
    if (DWORD cls = FindClass("QVArchive")) GSend(0, cls, classobj::OM_SHUT_DOWN_CLASS);
    hubx::DispatchPosts();
    EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
    EXPECT_EQ(hubx::GetReport().registeredClasses, 0u);
    // rmdir removes only an empty folder, so the archive goes first. In a test that wrote none,
    // this call just fails.
    std::remove(path_.c_str());
    ::rmdir(dir_.c_str());
    hubx::Reset();
  }
  static LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) {
    return GSend(0, receiver, message, p1, p2);
  }

  void* module_ = nullptr;
  DWORD (*registerDll_)() = nullptr;
  int (*wep_)(int) = nullptr;
  WORD (*readyToFree_)() = nullptr;
  std::string dir_, path_;
};

TEST_F(PluginHost, RegistrationOffersTheClassesOnTheSheetAndHooksHelp) {
  DWORD sheet = registerDll_();
  ASSERT_TRUE(IsValidObjectId(sheet));
  DWORD counter = FindClass("Test Counter");
  ASSERT_TRUE(counter);
  EXPECT_TRUE(FindClass("Test Tally"));
  EXPECT_TRUE(FindClass("QVLeaf"));
  EXPECT_EQ(hostobjects::SheetName(sheet), "Test Sheet");
  // The last field of the plug-in's class table decides this: true for Test Counter, false for
  // Test Tally, though both are registered.
  EXPECT_EQ(hostobjects::SheetClasses(sheet), (std::vector<DWORD>{counter})) << "Tally is not offered";
  ASSERT_EQ(hostobjects::Help().registered.size(), 1u);
  EXPECT_EQ(hostobjects::Help().registered[0].second, "TESTPLUG");
  char* menu = reinterpret_cast<char*>(To(counter, classobj::OM_GET_MENU_TEXT));
  EXPECT_STREQ(menu, "&Counter");
  // The menu text arrives as a global block that the caller has to free.
  GLOBALFREEPOINTER(menu);

  DWORD second = registerDll_();
  EXPECT_TRUE(IsValidObjectId(second));
  EXPECT_EQ(FindClass("Test Counter"), counter) << "a second registration finds the classes";
  EXPECT_EQ(hubx::GetReport().registeredClasses, 22u) << "18 host classes, QVArchive, QVLeaf and the two: no duplicates";
}

TEST_F(PluginHost, ObjectsTalkThroughTheBrokerAndComeBackFromTheirArchive) {
  ASSERT_TRUE(IsValidObjectId(registerDll_()));
  DWORD counter = FindClass("Test Counter");
  auto a = static_cast<DWORD>(To(counter, classobj::OM_CREATE));
  auto b = static_cast<DWORD>(To(counter, classobj::OM_CREATE));
  To(a, object::OM_SET_NAME, reinterpret_cast<LPARAM>("router"));
  To(b, object::OM_SET_NAME, reinterpret_cast<LPARAM>("switch"));
  To(a, 302, b);
  To(b, 302, a);  // a cycle: each saves the other
  // Message 300 adds to the object's own count and passes the number on to its partner. After 5 to
  // a and 2 to b, a holds count 5 and received 2, and b the reverse. Message 303 packs the count
  // in the low word.
  To(a, 300, 5);
  To(b, 300, 2);
  EXPECT_EQ(To(a, 303), MAKELONG(5, 2));
  EXPECT_EQ(To(b, 303), MAKELONG(2, 5));

  // Storing a counter also writes its partner, so this save runs from a to b and back to a. It can
  // end only if an object already met is not stored again.
  ASSERT_TRUE(SaveClassInstances("Test Counter", reinterpret_cast<LPARAM>(path_.c_str())));
  To(a, object::OM_DESTROY);
  To(b, object::OM_DESTROY);
  // With no instance left, whatever is found after the load must come from the file.
  EXPECT_EQ(To(counter, classobj::OM_COUNT_INSTANCES), 0);

  ASSERT_TRUE(LoadArchive(reinterpret_cast<LPARAM>(path_.c_str())));
  DWORD ra = FindInstanceByName("Test Counter", "router");
  DWORD rb = FindInstanceByName("Test Counter", "switch");
  EXPECT_EQ(ra, a);
  EXPECT_EQ(rb, b);
  EXPECT_EQ(To(ra, 303), MAKELONG(5, 2));
  EXPECT_EQ(To(ra, 304), LRESULT{rb});
  EXPECT_EQ(To(rb, 304), LRESULT{ra});
  // The partner's received total was restored as 5 and now becomes 6, while its own count stays 2.
  To(ra, 300, 1);
  EXPECT_EQ(To(rb, 303), MAKELONG(2, 6)) << "the re-created partners still talk";
  EXPECT_EQ(To(counter, classobj::OM_COUNT_INSTANCES), 2);
}

TEST_F(PluginHost, ASheetThatCannotBeMadeShutsTheClassesOfTheRegistrationDown) {
  hostobjects::FailNextSheet();
  EXPECT_EQ(registerDll_(), 0u);
  hubx::DispatchPosts();
  for (const char* name : {"Test Counter", "Test Tally", "QVLeaf"})
    EXPECT_EQ(FindClass(name), 0u) << name << ": no gate of a module about to go stays registered";
  EXPECT_TRUE(hostobjects::Help().registered.empty());

  ASSERT_TRUE(IsValidObjectId(registerDll_()));
  DWORD counter = FindClass("Test Counter");
  // This time the classes were already there, so the failing call may take down only what it
  // registered itself.
  hostobjects::FailNextSheet();
  EXPECT_EQ(registerDll_(), 0u) << "a second registration whose sheet fails";
  hubx::DispatchPosts();
  EXPECT_EQ(FindClass("Test Counter"), counter) << "the first registration's classes stay";
}

TEST_F(PluginHost, AnObjectStoredToSharedMemoryIsReCreatedInAnotherModule) {
  auto read = reinterpret_cast<LONG (*)(HGLOBAL)>(dlsym(module_, "TESTPLUG_READRECORD"));
  ASSERT_NE(read, nullptr);
  SharedRecord record;
  record.value = 40;
  record.text = "ab";
  // Host and plug-in each have their own compiled copy of the record class, so only the block's
  // contents can carry the object across.
  HGLOBAL block = StoreObjectToMemory(&record);
  ASSERT_NE(block, 0);
  // The plug-in returns the value plus the text's length, 40 + 2, and would return -1 if it found
  // no record.
  EXPECT_EQ(read(block), 42);
  // The plug-in's reader asks for the block to be freed, so the host must not free it again.
  EXPECT_NE(GlobalFlags(block) & GMEM_INVALID_HANDLE, 0u) << "the receiver freed the block";
}

}  // namespace
