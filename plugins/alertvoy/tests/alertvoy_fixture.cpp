/*
 * Builds and takes apart the whole host around each test. SetUp prepares a private Windows folder
 * with its INI file before the session starts, then resets the broker and registers the host's
 * classes; the plug-in itself is loaded only when a test calls RegisterPlugin. TearDown goes the
 * other way and checks that objects, parameter structs, the library and session resources are all
 * gone. Messages go through To, and Settle drains what they leave queued.
 */
#include "alertvoy_fixture.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>

#include "alertvoy_messages.h"
#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "id_list.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "trap_entry_block.h"
#include "win_paths.h"

#if !defined(ALERTVOY_PATH) || !defined(LANG_DIR)
#error ALERTVOY_PATH names the plug-in, LANG_DIR the folder of its language library
#endif

void AlertVoyFixture::SetUp() {
  static int serial = 0;
  // The process id separates parallel runs and the serial number the tests within one run.
  dir_ = std::filesystem::temp_directory_path() / ("alertvoy-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  std::filesystem::create_directories(dir_);
  win::SetWindowsDirectoryFolder(dir_.string());
  std::ofstream(dir_ / "TOLVEX20.INI") << "[Language]\nPath=" << LANG_DIR << "\n";
  session = std::make_unique<win::Session>();
  hubx::Reset();
  hubx::SetYieldHook([] { Yield(); });
  ASSERT_TRUE(hostobjects::RegisterHostClasses());
  ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
  ASSERT_TRUE(IsValidObjectId(alertvoy_test::RegisterRecorderClass()));
  alertvoy_test::Log().clear();
}

void AlertVoyFixture::TearDown() {
  // The manager goes first and "Action" only after the concrete action classes; names that are not
  // registered are passed over.
  for (const char* name : {"AlertVoyager", "Severity", "Send an MHS message", "Run External Program", "Trap Database",
                           "Trap Window", "Warning Sounds", "Action", "Trap Agent"})
    if (DWORD cls = FindClass(name)) ShutDownObject(cls);
  alertvoy_test::ShutDownTestClasses();
  if (DWORD cls = FindClass("QVArchive")) ShutDownObject(cls);
  // Queued posts have to be handled while the plug-in's code is still mapped.
  Settle();
  if (plugin) {
    FreeLibrary(plugin);
    plugin = 0;
    // RTLD_NOLOAD yields a handle only if the library is still mapped; that handle adds a
    // reference, which dlclose gives back.
    if (void* still = dlopen(ALERTVOY_PATH, RTLD_LAZY | RTLD_NOLOAD)) {
      dlclose(still);
      ADD_FAILURE() << "the plug-in stayed in memory after its last FreeLibrary";
    }
  }
  hostobjects::ShutDownHostClasses();
  hubx::DispatchPosts();
  EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
  EXPECT_EQ(hubx::GetReport().outstandingParamStructs, 0u);
  session->Shutdown(1000);
  win::user::UnregisterStandardClasses();
  EXPECT_EQ(session->LeakReport(), std::vector<std::string>{});
  session.reset();
  hubx::Reset();
  std::filesystem::remove_all(dir_);
}

DWORD AlertVoyFixture::RegisterPlugin(WORD noInstances) {
  if (!plugin) plugin = LoadLibrary(ALERTVOY_PATH);
  // LoadLibrary reports errors as values up to 32.
  EXPECT_GT(plugin, 32);
  auto registerDll =
      reinterpret_cast<DWORD (*)(WORD)>(reinterpret_cast<void*>(GetProcAddress(plugin, "QV_REGISTERDLL")));
  EXPECT_NE(registerDll, nullptr);
  return registerDll ? registerDll(noInstances) : 0;
}

void AlertVoyFixture::Settle() {
  // Handling a post can queue another, so loop and posts alternate until both are idle; the limit
  // of 100 rounds keeps an endless chain from hanging the test.
  for (int i = 0; i < 100; ++i) {
    session->RunUntilIdle();
    if (hubx::DispatchPosts() == 0 && hubx::PostsPending() == 0) return;
  }
}

LRESULT AlertVoyFixture::To(DWORD receiver, WORD message, LPARAM p1, LPARAM p2) {
  return GSend(0, receiver, message, p1, p2);
}

DWORD AlertVoyFixture::Manager() const { return GetInstanceOfClass("AlertVoyager", 0); }
DWORD AlertVoyFixture::Class(const char* name) const { return FindClass(name); }

DWORD AlertVoyFixture::NewAgent(const std::vector<DWORD>& trapIds) {
  const auto agent = static_cast<DWORD>(To(Class("Trap Agent"), om::classobj::OM_CREATE));
  for (DWORD id : trapIds) {
    void* block = MakeTrapEntryBlock(id, 1, "trap" + std::to_string(id), "");
    EXPECT_EQ(To(agent, om::trap_agent::OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(block)), 1);
    // The block still belongs to this function after the send.
    GLOBALFREEPOINTER(block);
  }
  return agent;
}

void* AlertVoyFixture::List(const std::vector<DWORD>& ids) { return idlist::Make(ids); }

LRESULT AlertVoyFixture::Dispatch(const TrapEvent& event) {
  return To(Manager(), om::trap_manager::OM_TRAP_EVENT, reinterpret_cast<LPARAM>(&event));
}

TrapEvent AlertVoyFixture::Event(DWORD agent, DWORD trapId, const char* text) {
  TrapEvent e;
  // At most size - 1 characters are copied, so longer text is cut; the time is 100 seconds.
  std::strncpy(e.timeText, "0 days 00:01:40.00", sizeof e.timeText - 1);
  std::strncpy(e.eventText, text, sizeof e.eventText - 1);
  const BYTE ip[4] = {127, 0, 0, 1};
  e.address.SetIpAddress(ip, 0);
  e.agentId = agent;
  e.trapId = trapId;
  return e;
}
