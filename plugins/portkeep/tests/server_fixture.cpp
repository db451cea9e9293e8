/*
 * Gives each test a fresh session, broker and settings folder, and checks on the way out that
 * nothing was left in them. SetUp registers the host's classes and the test client's class but
 * leaves the plug-in to RegisterPlugin, so a test can arrange its transport first. Messages to the
 * server go through a client object, and Settle then runs the tasks and the broker's queue until
 * both are quiet. TearDown shuts the classes down before it frees the plug-in, and reads the
 * broker's counts before it resets them.
 */
#include "server_fixture.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "win_paths.h"

#if !defined(PORTKEEP_PATH) || !defined(LANG_DIR)
#error PORTKEEP_PATH names the plug-in, LANG_DIR the folder of its language library
#endif

void ServerFixture::SetUp() {
  // Counts over all tests of the process: the first uses a folder ending in "-1", the next one in
  // "-2".
  static int serial = 0;
  dir_ = std::filesystem::temp_directory_path() /
         ("portkeep-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  std::filesystem::create_directories(dir_);
  win::SetWindowsDirectoryFolder(dir_.string());
  std::ofstream(dir_ / "TOLVEX20.INI") << "[Language]\nPath=" << LANG_DIR << "\n";
  session = std::make_unique<win::Session>(Options());
  hubx::Reset();
  hubx::SetYieldHook([] { Yield(); });
  ASSERT_TRUE(hostobjects::RegisterHostClasses());
  clientClass = RegisterTestClientClass();
  ASSERT_TRUE(IsValidObjectId(clientClass));
}

void ServerFixture::TearDown() {
  // A test that never loaded the plug-in has no server class; FindClass then answers 0 and the
  // step is passed over.
  for (const char* name : {"SNMP Server", "Test Client"})
    if (DWORD cls = FindClass(name)) ShutDownObject(cls);
  // Notices posted by the shutdown are delivered while the plug-in's code is still loaded.
  Settle();
  if (plugin) {
    FreeLibrary(plugin);
    plugin = 0;
    // Gone for good: loaded again, the plug-in must start with fresh statics.
    if (void* still = dlopen(PORTKEEP_PATH, RTLD_LAZY | RTLD_NOLOAD)) {
      // RTLD_NOLOAD loads nothing, but a handle it finds counts as one more reference, which is
      // given back here.
      dlclose(still);
      ADD_FAILURE() << "the plug-in stayed in memory after its last FreeLibrary";
    }
  }
  hostobjects::ShutDownHostClasses();
  hubx::DispatchPosts();
  EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
  EXPECT_EQ(hubx::GetReport().outstandingParamStructs, 0u);
  session->Shutdown(1000);
  win::user::UnregisterStandardClasses();  // registered by the first box
  EXPECT_EQ(session->LeakReport(), std::vector<std::string>{});
  session.reset();
  hubx::Reset();
  std::filesystem::remove_all(dir_);
}

bool ServerFixture::ShowsText(const fw_test::SeenBox& box, const std::string& part) {
  for (const std::string& text : box.texts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

DWORD ServerFixture::RegisterPlugin() {
  plugin = LoadLibrary(PORTKEEP_PATH);
  // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
  EXPECT_GT(plugin, 32);
  auto registerDll = reinterpret_cast<DWORD (*)()>(reinterpret_cast<void*>(GetProcAddress(plugin, "QV_REGISTERDLL")));
  EXPECT_NE(registerDll, nullptr);
  // 0 stands both for a missing export and for a registration that failed.
  return registerDll ? registerDll() : 0;
}

TestClient& ServerFixture::NewClient() {
  clients.push_back(&NewTestClient());
  return *clients.back();
}

// Tasks can post to the broker and its posts can wake tasks, so one pass over each is not enough.
// It ends when a round delivers nothing and a further run of the tasks adds nothing; the 100
// rounds keep two sides that answer each other forever from hanging the test.
void ServerFixture::Settle() {
  for (int i = 0; i < 100; ++i) {
    session->RunUntilIdle();
    if (hubx::DispatchPosts() == 0 && hubx::PostsPending() == 0) {
      session->RunUntilIdle();
      if (hubx::PostsPending() == 0) return;
    }
  }
}

LRESULT ServerFixture::ToServer(TestClient& from, WORD message, LPARAM p1, LPARAM p2) {
  return from.Send(ServerId(), message, p1, p2);
}

LRESULT ServerFixture::PostToServer(TestClient& from, WORD message, LPARAM p1, LPARAM p2) {
  return from.Post(ServerId(), message, p1, p2);
}

DWORD ServerFixture::ServerId() const { return GetInstanceOfClass("SNMP Server", 0); }
