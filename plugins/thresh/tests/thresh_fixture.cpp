#include "thresh_fixture.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "alertvoy_messages.h"
#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "language_texts.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "win_paths.h"
#include "win_resources.h"

#if !defined(ALERTVOY_PATH) || !defined(LANG_DIR) || !defined(THRESH_QVL)
#error the trap manager plug-in and the language libraries are named by the build
#endif

namespace thresh_test {

namespace {
constexpr HINSTANCE kLanguage = 0x5448;
LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
}  // namespace

LRESULT ManagerStandIn::OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) {
  switch (m) {
    case om::trap_manager::OM_TRAP_EVENT: {
      TrapEvent e;
      // The event is copied out of the sender's memory, so a test can read it after the call has
      // returned.
      std::memcpy(&e, reinterpret_cast<const void*>(p1), sizeof e);
      events.push_back(e);
      return answer;
    }
    case om::trap_manager::OM_GET_SEVERITY_COLOR: {
      static const COLORREF colours[] = {RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
      // A severity outside 0 to 2 gets 0, and the caller's colour stays untouched.
      if (p1 < 0 || p1 > 2) return 0;
      *reinterpret_cast<COLORREF*>(p2) = colours[p1];
      return 1;
    }
    default:
      return QVLeaf::OnMessage(s, m, p1, p2);
  }
}

LRESULT Recorder::OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) {
  // Codes below 32 go to the base class and leave no entry, except OM_SET_ALARM_SEVERITY. Of a
  // recorded message just the code and p1 are kept.
  if (m < 32 && m != om::alarm::OM_SET_ALARM_SEVERITY) return QVLeaf::OnMessage(s, m, p1, p2);
  seen.emplace_back(m, p1);
  return 1;
}

void ThreshFixture::SetUp() {
  static int serial = 0;
  // The process id keeps parallel runs apart, and the serial keeps the tests of one run apart.
  dir_ = std::filesystem::temp_directory_path() / ("thresh-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  std::filesystem::create_directories(dir_);
  win::SetWindowsDirectoryFolder(dir_.string());
  std::ofstream(dir_ / "TOLVEX20.INI") << "[Language]\nPath=" << LANG_DIR << "\n";
  session = std::make_unique<win::Session>();
  hubx::Reset();
  hubx::SetYieldHook([] { Yield(); });
  ASSERT_TRUE(hostobjects::RegisterHostClasses());
  ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
  alertvoy = LoadLibrary(ALERTVOY_PATH);
  // LoadLibrary reports failure as a small number rather than zero, hence the comparison with 32.
  ASSERT_GT(alertvoy, 32);
  auto registerDll = reinterpret_cast<DWORD (*)(WORD)>(reinterpret_cast<void*>(GetProcAddress(alertvoy, "QV_REGISTERDLL")));
  ASSERT_TRUE(registerDll && IsValidObjectId(registerDll(realTrapManager_ ? 0 : 1))) << "the trap manager's classes";
  if (!realTrapManager_) {
    manager = new ManagerStandIn(FindClass("AlertVoyager"), 0);
    manager->SetObjectId(static_cast<DWORD>(GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT,
                                                  manager->ClassId(), reinterpret_cast<LPARAM>(manager))));
  }

  std::ifstream in(THRESH_QVL, std::ios::binary);
  // The bytes stay in a member, so they outlast SetUp and exist until TearDown has detached the
  // module.
  language_.assign(std::istreambuf_iterator<char>(in), {});
  std::string error;
  ASSERT_TRUE(!language_.empty() && win::AttachModuleResources(kLanguage, language_.data(), language_.size(), &error))
      << error;
  qv::SetResourceModule(kLanguage);
  ASSERT_TRUE(thresh::LocateAlarmServices());
}

void ThreshFixture::TearDown() {
  for (int i = 0; i < 4; ++i) thresh::Module().markers[i].Free();
  // Module() outlives the fixture, so ids of this session must not remain for the next test.
  thresh::Module() .trapAgentClassId = thresh::Module().alertVoyagerId = 0;
  for (Recorder* r : recorders) GSend(0, r->ObjectId(), om::object::OM_DESTROY);
  recorders.clear();
  for (const char* name : {"AlertVoyager", "Severity", "Send an MHS message", "Run External Program", "Trap Database",
                           "Trap Window", "Warning Sounds", "Action", "Trap Agent", "QVArchive", "Threshold Recorder"})
    if (DWORD cls = FindClass(name)) ShutDownObject(cls);
  Settle();
  FreeLanguageTexts();
  qv::SetResourceModule(0);
  win::DetachModuleResources(kLanguage);
  if (alertvoy) FreeLibrary(alertvoy);
  hostobjects::ShutDownHostClasses();
  hubx::DispatchPosts();
  // An object that a test leaves registered fails here, after all classes are shut down and the
  // last posts are delivered.
  EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
  session->Shutdown(1000);
  win::user::UnregisterStandardClasses();
  session.reset();
  hubx::Reset();
  std::filesystem::remove_all(dir_);
}

void ThreshFixture::Settle() {
  // Delivering a post can cause new window messages and the reverse, so both are repeated until a
  // round finds nothing. The limit of 100 ends the loop even if objects keep posting to each
  // other.
  for (int i = 0; i < 100; ++i) {
    session->RunUntilIdle();
    if (hubx::DispatchPosts() == 0 && hubx::PostsPending() == 0) return;
  }
}

DWORD ThreshFixture::NewRecorder() {
  static DWORD cls = 0;
  // The class id is static but TearDown shuts the class down, so the first recorder of each test
  // registers it anew and later ones in that test reuse it.
  if (!IsValidObjectId(FindClass("Threshold Recorder")))
    cls = (new QVClassObject(0, "Threshold Recorder"))->Register(&Gate);
  auto* r = new Recorder(cls, 0);
  r->SetObjectId(static_cast<DWORD>(
      GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, cls, reinterpret_cast<LPARAM>(r))));
  recorders.push_back(r);
  return r->ObjectId();
}

// Takes over the text: it is copied and then freed, so one answer may be passed here once. A null
// pointer gives "(none)".
std::string ThreshFixture::TextOf(LRESULT farText) {
  auto* text = reinterpret_cast<char*>(farText);
  if (IsNullObjectId(text)) return "(none)";
  std::string s = text;
  GLOBALFREEPOINTER(text);
  return s;
}

}  // namespace thresh_test
