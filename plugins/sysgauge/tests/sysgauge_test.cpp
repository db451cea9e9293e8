// SYSGAUGE in a test session: registration, every figure through the variable protocol and how the
// figures follow the session's load, the dialog "SelectVariable" as an operator drives it, and the
// variables saved and loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "class_archive.h"
#include "dialog_driver.h"
#include "farpool.h"
#include "figure_ids.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "qvclassobject.h"
#include "qvvariable.h"
#include "win_controls.h"
#include "win_gdi_windows.h"
#include "win_memory.h"
#include "win_paths.h"
#include "win_session.h"
#include "windows.h"

#if !defined(SYSGAUGE_PATH) || !defined(LANG_DIR) || !defined(MODULE_DIRS) || !defined(SHOT_DIR)
#error SYSGAUGE_PATH names the plug-in, LANG_DIR the folder of its language library, MODULE_DIRS where STRESS and CTL3D are
#endif

namespace {

constexpr char kClassName[] = "&Windows Variable";
using om::variable::OM_VAR_GET_VALUE;
using namespace sysgauge_test;

// In place of the host's "About Object": keeps the text and icon it was made with.
struct AboutRecord {
  std::string text;
  LPARAM icon = 0;
};
// The record outlives the AboutClass object and each session, so a test has to reset it before it
// registers the class.
AboutRecord& About() {
  static AboutRecord about;
  return about;
}
struct AboutClass : QVClassObject {
  AboutClass() : QVClassObject(0, "About Object") {}
  LRESULT OnMessage(DWORD sender, WORD message, LPARAM p1, LPARAM p2) override {
    if (message != om::classobj::OM_CREATE) return QVClassObject::OnMessage(sender, message, p1, p2);
    // The text is copied at once, because p1 points into a buffer on the stack of
    // CreateAboutObject that is gone when that method returns.
    About() = {reinterpret_cast<const char*>(p1), p2};
    return CreateInstance(new QVLeaf(objectId_, 0));
  }
};

// "a|b" gives two parts and an empty list gives none; an empty part in the middle is kept, while a
// '|' at the very end adds nothing.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  std::stringstream in(list);
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  return parts;
}

class SysGauge : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    // Process id and serial number together keep the folders apart, both between test programs
    // running at once and between the tests of one run.
    dir_ = std::filesystem::temp_directory_path() / ("sysgauge-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
    win::SetWindowsDirectoryFolder(dir_.string());
    // Written before the session starts, so the language path is already in place when the plug-in
    // is loaded. The temporary stream closes the file at the end of the statement.
    std::ofstream(dir_ / "TOLVEX20.INI") << "[Language]\nPath=" << LANG_DIR << "\n";
    StartSession(Split(MODULE_DIRS));
  }

  // A session with the host's classes and "QVArchive", and the plug-in loaded (not registered).
  void StartSession(std::vector<std::string> modulePath) {
    win::SessionOptions options;
    options.modulePath = std::move(modulePath);
    session = std::make_unique<win::Session>(options);
    hubx::Reset();
    hubx::SetYieldHook([] { Yield(); });
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
    plugin = LoadLibrary(SYSGAUGE_PATH);
    // LoadLibrary reports failure as a value of 32 or less, so a test against 0 would miss errors.
    ASSERT_GT(plugin, 32);
  }

  void TearDown() override {
    EndSession();
    std::filesystem::remove_all(dir_);
  }

  // Ends a session in the reverse of its building. It also runs in the middle of a test that needs
  // a second session, so it resets what it releases: plugin goes back to 0 and session is emptied.
  void EndSession() {
    // The variable class goes before its base QVVariable, and all of this before FreeLibrary,
    // because the code of the plug-in's objects lies in the library. A class that a test has
    // already shut down is skipped.
    for (const char* name : {kClassName, "QVVariable", "QVArchive"})
      if (DWORD cls = FindClass(name)) ShutDownObject(cls);
    Settle();
    if (plugin) FreeLibrary(plugin);
    plugin = 0;
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
    EXPECT_EQ(hubx::GetReport().outstandingParamStructs, 0u);
    session->Shutdown(1000);
    win::user::UnregisterStandardClasses();
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // leaks. The report has to be read before session.reset() destroys its source.
    EXPECT_EQ(session->LeakReport(), std::vector<std::string>{});
    session.reset();
    hubx::Reset();
  }

  template <typename F>
  F Export(const char* name) {
    auto f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(plugin, name)));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  DWORD Register() { return Export<DWORD (*)()>("QV_REGISTERDLL")(); }
  // Running the tasks can post messages and dispatching those can give tasks new work, so both
  // alternate until a round dispatches nothing and nothing is pending. The limit of 100 rounds
  // keeps objects that go on posting from hanging the test.
  void Settle() {
    for (int i = 0; i < 100; ++i) {
      session->RunUntilIdle();
      if (hubx::DispatchPosts() == 0 && hubx::PostsPending() == 0) return;
    }
  }
  LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) { return GSend(0, receiver, message, p1, p2); }
  LRESULT Value(DWORD variable, double* value) { return To(variable, OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(value)); }
  double Figure(DWORD variable) {
    // A start value that stands out: if the variable stores nothing, the expectation fails and
    // -12345 is what the caller sees.
    double value = -12345;
    EXPECT_EQ(Value(variable, &value), kVarValueStored);
    return value;
  }

  // OM_CREATE at the class with the dialog driven by the steps: the array's variables, in order.
  std::vector<DWORD> Create(std::vector<DialogDriver::Step> steps, bool singleChoice = false, DWORD* arrayId = nullptr) {
    // The driver has to exist before OM_CREATE is sent, since that call returns only after the
    // dialog has closed; the steps run from the driver's timer inside the dialog's modal loop.
    DialogDriver driver(std::move(steps));
    const auto array = static_cast<DWORD>(To(FindClass(kClassName), om::classobj::OM_CREATE, 0, singleChoice));
    EXPECT_TRUE(driver.seen) << "the dialog came up";
    if (driver.seen) {
      EXPECT_EQ(driver.caption, "Windows Variables");
    }
    // Handed out before the early return, so a test can also check the 0 answered when nothing was
    // made.
    if (arrayId) *arrayId = array;
    std::vector<DWORD> ids;
    if (!IsValidObjectId(array)) return ids;
    // Message 33 answers the number of elements and 34 the element at the index in p1, counted
    // from 0.
    const auto count = static_cast<DWORD>(To(array, 33));
    for (DWORD i = 0; i < count; ++i) ids.push_back(static_cast<DWORD>(To(array, 34, i)));
    To(array, 37);  // released: the test keeps the variables
    return ids;
  }
  // Every figure, one variable each, keyed by type.
  std::map<WORD, DWORD> AllFigures() {
    std::vector<int> ids;
    for (int id = FIGURE_FIRST; id <= FIGURE_LAST; ++id) ids.push_back(id);
    // The clicks share one step and Enter has its own, so the dialog has taken all the ticks
    // before it is closed.
    const std::vector<DWORD> made = Create({Clicks(ids), Enter()});
    std::map<WORD, DWORD> byType;
    EXPECT_EQ(made.size(), 8u);
    // Relies on the array being in the order of the button ids: element 0 belongs to FIGURE_FIRST,
    // element 1 to FIGURE_FIRST + 1, and so on. A gap in the ids or a figure left out would shift
    // the types after it.
    for (size_t i = 0; i < made.size(); ++i) byType[static_cast<WORD>(FIGURE_FIRST + i)] = made[i];
    return byType;
  }
  std::string Name(DWORD object) {
    char* name = reinterpret_cast<char*>(To(object, om::object::OM_GET_NAME));
    if (IsNullObjectId(name)) return "";
    // The name comes in a global block that the receiver of the answer has to free, so it is
    // copied into the string first.
    std::string text = name;
    GLOBALFREEPOINTER(name);
    return text;
  }

  std::filesystem::path dir_;
  std::unique_ptr<win::Session> session;
  HINSTANCE plugin = 0;
};

TEST_F(SysGauge, RegistersItsClassOnItsSheetAsAVariableWithItsAboutObject) {
  // The host's own class has to be gone, with its posts dispatched, before AboutClass registers
  // under the same name.
  ShutDownObject(FindClass("About Object"));
  Settle();
  About() = {};
  ASSERT_TRUE(IsValidObjectId((new AboutClass)->Register(&QVGateCall)));
  // The base class is absent here and present after Register(), which shows that the plug-in's
  // registration brings it in.
  EXPECT_EQ(FindClass("QVVariable"), 0u);
  const DWORD sheet = Register();
  ASSERT_TRUE(IsValidObjectId(sheet));
  const DWORD cls = FindClass(kClassName);
  ASSERT_TRUE(IsValidObjectId(cls));
  const DWORD base = FindClass("QVVariable");
  ASSERT_TRUE(IsValidObjectId(base)) << "registered ahead of the variable class";
  EXPECT_EQ(static_cast<DWORD>(To(cls, om::classobj::OM_GET_BASE_CLASS)), base);
  EXPECT_EQ(To(cls, om::classobj::OM_IS_KIND_OF, base), 1);
  // The high word is the major version 1 and the low word the minor version 8; the About text
  // below shows the same pair as 1.08.
  EXPECT_EQ(To(cls, om::object::OM_GET_VERSION), 0x10008);
  EXPECT_EQ(To(cls, om::classobj::OM_CLASS_36), 0);
  EXPECT_EQ(About().text, "Windows Variables, version 1.08");
  EXPECT_NE(About().icon, 0);
  const DWORD about = GetInstanceOfClass("About Object", 0);
  ASSERT_TRUE(IsValidObjectId(about));
  EXPECT_EQ(Name(about), "Windows Variables");

  // A second registration answers the class that is there.
  auto registerClass = Export<DWORD (*)(DWORD, DWORD)>("REGISTERCLASSWINDOWSVARIABLE");
  EXPECT_EQ(registerClass(0, 0), cls);
  // Index 0 asks for the first instance and index 1 for a second one.
  EXPECT_EQ(GetInstanceOfClass("About Object", 1), 0u) << "no second About object";

  To(cls, om::object::OM_DESTROY);
  Settle();
  EXPECT_EQ(FindClass(kClassName), 0u);
  EXPECT_EQ(GetInstanceOfClass("About Object", 0), 0u) << "the About object goes with the class";
  ShutDownObject(FindClass("About Object"));
}

// Runs against the host's own About class instead of the recording one, so it shows that the text
// and icon passed at creation and the name set afterwards suit the real receiver.
TEST_F(SysGauge, TheHostsAboutObjectShowsTheModule) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  const DWORD about = GetInstanceOfClass("About Object", 0);
  ASSERT_TRUE(IsValidObjectId(about));
  EXPECT_EQ(Name(about), "Windows Variables");
}

TEST_F(SysGauge, EveryFigureAnswersThroughTheVariableProtocol) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  std::map<WORD, DWORD> v = AllFigures();
  ASSERT_EQ(v.size(), 8u);
  const DWORD cls = FindClass(kClassName);
  // This is the class's own counter, which CreateVariables raised by the size of the array.
  EXPECT_EQ(To(cls, om::classobj::OM_COUNT_INSTANCES), 8);
  for (auto [type, id] : v) {
    EXPECT_EQ(To(To(id, om::object::OM_GET_CLASS), om::classobj::OM_IS_KIND_OF, FindClass("QVVariable")), 1);
    EXPECT_EQ(To(id, om::object::OM_IS_PERSISTENT), 1);
    // Without a place to store the value, the variable has to answer "no value" and not write
    // through the null pointer.
    EXPECT_EQ(To(id, OM_VAR_GET_VALUE, 0), kVarNoValue) << "no pointer";
  }
  EXPECT_EQ(Figure(v[FIGURE_FREE_SPACE]), static_cast<double>(GetFreeSpace(0)));
  EXPECT_GT(Figure(v[FIGURE_FREE_SPACE]), 0.0);
  EXPECT_GT(Figure(v[FIGURE_GLOBAL_COMPACT]), 0.0);
  // A local heap lies within one 64 KB segment, so its largest block cannot exceed 65535 bytes.
  EXPECT_LE(Figure(v[FIGURE_LOCAL_COMPACT]), 65535.0);
  EXPECT_EQ(Figure(v[FIGURE_NUM_TASKS]), static_cast<double>(GetNumTasks()));
  EXPECT_GT(Figure(v[FIGURE_STRESS]), 0.0) << "free file handles";
  for (WORD type : {FIGURE_SYSTEM_RESOURCES, FIGURE_GDI_RESOURCES, FIGURE_USER_RESOURCES}) {
    const double percent = Figure(v[type]);
    EXPECT_GE(percent, 0.0);
    EXPECT_LE(percent, 100.0);
  }
  // The system figure is the smaller of the other two, so it can exceed neither.
  EXPECT_LE(Figure(v[FIGURE_SYSTEM_RESOURCES]), Figure(v[FIGURE_GDI_RESOURCES]));
  EXPECT_LE(Figure(v[FIGURE_SYSTEM_RESOURCES]), Figure(v[FIGURE_USER_RESOURCES]));
  // No source and no address: left to the base as unknown messages.
  EXPECT_EQ(To(v[FIGURE_FREE_SPACE], om::variable::OM_VAR_SET_INTERVAL, 17), To(v[FIGURE_FREE_SPACE], 250));
  BYTE address[68] = {};
  EXPECT_NE(To(v[FIGURE_FREE_SPACE], om::variable::OM_VAR_GET_ADDRESS, reinterpret_cast<LPARAM>(address)), 1);
  for (auto [type, id] : v) To(id, om::object::OM_DESTROY);
  Settle();
  EXPECT_EQ(To(cls, om::classobj::OM_COUNT_INSTANCES), 0);
}

TEST_F(SysGauge, FiguresFollowMemoryWindowsGdiObjectsAndTasks) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  std::map<WORD, DWORD> v = AllFigures();
  ASSERT_EQ(v.size(), 8u);

  // Global memory, under a cap so that the machine's other work does not move the figures.
  win::SetGlobalMemoryLimit(win::GlobalMemoryInUse() + (64u << 20));
  // The cap leaves about 64 MB free. Taking 8 MB of it must lower both global figures by exactly
  // 8388608.
  const double free = Figure(v[FIGURE_FREE_SPACE]);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8u << 20);
  ASSERT_NE(block, 0);
  EXPECT_EQ(Figure(v[FIGURE_FREE_SPACE]), free - (8u << 20));
  EXPECT_EQ(Figure(v[FIGURE_GLOBAL_COMPACT]), free - (8u << 20));
  // Takes all that is left except 1000 bytes: free - 8 MB - (free - 8 MB - 1000) = 1000. That is
  // far below 64 KB, so global memory and not the segment size now bounds the local figure.
  HGLOBAL rest = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(free) - (8u << 20) - 1000);
  ASSERT_NE(rest, 0);
  EXPECT_EQ(Figure(v[FIGURE_LOCAL_COMPACT]), 1000.0) << "the local figure follows when memory is scarce";
  GlobalFree(rest);
  GlobalFree(block);
  EXPECT_EQ(Figure(v[FIGURE_FREE_SPACE]), free);
  win::SetGlobalMemoryLimit(0);

  // Windows take USER's heap, GDI objects GDI's; the system's figure is the smaller.
  const double user = Figure(v[FIGURE_USER_RESOURCES]), gdi = Figure(v[FIGURE_GDI_RESOURCES]);
  std::vector<HWND> windows;
  for (int i = 0; i < 120; ++i) windows.push_back(CreateWindow("STATIC", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr));
  // 120 * 96 = 11520 bytes, about 17.6 % of 65536; asking for a drop of only 15 leaves room for
  // rounding to whole percents.
  EXPECT_LE(Figure(v[FIGURE_USER_RESOURCES]), user - 15) << "120 windows of 96 bytes in 64 KB";
  EXPECT_EQ(Figure(v[FIGURE_GDI_RESOURCES]), gdi);
  std::vector<HBRUSH> brushes;
  // The mask keeps the red part within a byte, so brushes 256 to 299 repeat the colours of 0 to
  // 43. Each call still has to yield an object of its own for the figure to fall far enough.
  for (int i = 0; i < 300; ++i) brushes.push_back(CreateSolidBrush(RGB(i & 0xFF, 1, 2)));
  // 300 * 32 = 9600 bytes, about 14.6 % of 65536, again with a margin for rounding.
  EXPECT_LE(Figure(v[FIGURE_GDI_RESOURCES]), gdi - 13) << "300 objects of 32 bytes in 64 KB";
  EXPECT_EQ(Figure(v[FIGURE_SYSTEM_RESOURCES]),
            std::min(Figure(v[FIGURE_USER_RESOURCES]), Figure(v[FIGURE_GDI_RESOURCES])));
  for (HWND w : windows) DestroyWindow(w);
  for (HBRUSH b : brushes) DeleteObject(b);
  // Exact equality with the start values shows that destroying the windows and brushes gave back
  // all the heap space they took.
  EXPECT_EQ(Figure(v[FIGURE_USER_RESOURCES]), user);
  EXPECT_EQ(Figure(v[FIGURE_GDI_RESOURCES]), gdi);

  // A task that waits for its messages counts until it ends.
  const double tasks = Figure(v[FIGURE_NUM_TASKS]);
  // GetMessage returns 0 for WM_QUIT, which ends the loop and with it the task. Until then the
  // task sleeps in GetMessage, so RunUntilIdle can return while it still counts.
  const HTASK waiter = session->StartTask("WAITER", [] {
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
    }
    return 0;
  });
  session->RunUntilIdle();
  EXPECT_EQ(Figure(v[FIGURE_NUM_TASKS]), tasks + 1);
  PostAppMessage(waiter, WM_QUIT, 0, 0);
  // The posted WM_QUIT takes effect only when the task runs again, so the count is read after
  // settling.
  Settle();
  EXPECT_EQ(Figure(v[FIGURE_NUM_TASKS]), tasks);

  // Files held open take file handles from the stress figure.
  const double handles = Figure(v[FIGURE_STRESS]);
  const std::string path = (dir_ / "HELD.TMP").string();
  std::vector<HFILE> files;
  // The same path is opened four times, yet each call returns a handle of its own, so the figure
  // falls by 4 and not by 1.
  for (int i = 0; i < 4; ++i) files.push_back(_lcreat(path.c_str(), 0));
  EXPECT_EQ(Figure(v[FIGURE_STRESS]), handles - 4);
  for (HFILE f : files) _lclose(f);
  for (auto [type, id] : v) To(id, om::object::OM_DESTROY);
}

TEST_F(SysGauge, WithoutStressItsFigureHasNoValue) {
  // The module path is fixed when a session is made, so the one from SetUp is ended and another
  // started; TearDown then ends that second session.
  EndSession();
  StartSession({});  // a module path without STRESS.DLL
  ASSERT_TRUE(IsValidObjectId(Register()));
  // The variable can still be created; the absence of the library shows only when its value is
  // asked for.
  const std::vector<DWORD> made = Create({Clicks({FIGURE_STRESS}), Enter()});
  ASSERT_EQ(made.size(), 1u);
  double value = 7.0;
  EXPECT_EQ(Value(made[0], &value), kVarNoValue);
  EXPECT_EQ(value, 7.0) << "nothing stored";
  To(made[0], om::object::OM_DESTROY);
}

TEST_F(SysGauge, TheDialogMakesTheTickedFiguresOrTheOneChosen) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  // Single choice: the first figure is preselected.
  std::vector<DWORD> made = Create({Enter()}, true);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(Name(made[0]), "Free global memory");

  // Single choice: another button takes the choice over.
  made = Create({Clicks({FIGURE_NUM_TASKS, FIGURE_GDI_RESOURCES}), Enter()}, true);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(Name(made[0]), "Free GDI resources (%)");

  // Two figures ticked, named after their buttons without the '&', in id order.
  const std::string shot = std::string(SHOT_DIR) + "/select_variable.png";
  // A step between the ticks and Enter, so the picture shows the dialog with both ticks set.
  // Dialog and controls are painted explicitly, since their pending paint messages may not have
  // been handled when the timer ticks.
  DialogDriver::Step look = [shot](HWND dialog) {
    UpdateWindow(dialog);
    for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) UpdateWindow(item);
    std::string error;
    EXPECT_TRUE(win::gdi::WriteWindowPng(dialog, shot, &error)) << error;
  };
  // Clicked with USER first, but the array comes back with the local block first: the ids decide
  // the order, not the clicks.
  made = Create({Clicks({FIGURE_USER_RESOURCES, FIGURE_LOCAL_COMPACT}), look, Enter()});
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(Name(made[0]), "Largest free local block");
  EXPECT_EQ(Name(made[1]), "Free USER resources (%)");
  EXPECT_EQ(Figure(made[1]), static_cast<double>(GetFreeSystemResources(GFSR_USERRESOURCES)));

  // Nothing ticked: the empty array goes and nothing is answered.
  DWORD array = 1;
  EXPECT_TRUE(Create({Enter()}, false, &array).empty());
  EXPECT_EQ(array, 0u);
  // Cancel makes nothing.
  EXPECT_TRUE(Create({Clicks({FIGURE_FREE_SPACE}), [](HWND) { Press(VK_ESCAPE); }}, false, &array).empty());
  EXPECT_EQ(array, 0u);
  // One variable from each single choice and two from the ticked pair make 4; the empty and the
  // cancelled dialog added none.
  EXPECT_EQ(To(FindClass(kClassName), om::classobj::OM_COUNT_INSTANCES), 4);

  // Without "Object Array Class" OK closes the dialog and no variable exists afterwards.
  ShutDownObject(FindClass("Object Array Class"));
  Settle();
  ASSERT_EQ(FindClass("Object Array Class"), 0u);
  EXPECT_TRUE(Create({Clicks({FIGURE_FREE_SPACE, FIGURE_STRESS}), Enter()}, false, &array).empty());
  EXPECT_EQ(array, 0u);
  EXPECT_EQ(To(FindClass(kClassName), om::classobj::OM_COUNT_INSTANCES), 4);
  IdArray all;
  // Lists the registered objects as a check on the counter: a variable made and left behind
  // without being counted would show up here as a fifth.
  ListInstances(kClassName, all);
  EXPECT_EQ(all.size(), 4u);
  for (DWORD id : all) To(id, om::object::OM_DESTROY);
}

TEST_F(SysGauge, TypesSurviveSaveAndLoadAndAnUnknownTypeHasNoValue) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  std::map<WORD, DWORD> v = AllFigures();
  ASSERT_EQ(v.size(), 8u);
  std::map<std::string, WORD> typeByName;
  // Loaded variables are new objects, so their ids cannot be matched with the old ones; the name
  // links each of them to its type.
  for (auto [type, id] : v) typeByName[Name(id)] = type;
  const std::string path = (dir_ / "VARS.ARC").string();
  ASSERT_TRUE(SaveClassInstances(kClassName, reinterpret_cast<LPARAM>(path.c_str())));
  // The originals have to be gone before loading, or the list below would hold them as well as the
  // loaded ones.
  for (auto [type, id] : v) To(id, om::object::OM_DESTROY);
  Settle();

  ASSERT_TRUE(LoadArchive(reinterpret_cast<LPARAM>(path.c_str())));
  IdArray loaded;
  ListInstances(kClassName, loaded);
  ASSERT_EQ(loaded.size(), 8u);
  std::map<WORD, DWORD> byType;
  // at() throws for a name that was not saved, and two variables with the same name would share a
  // type and leave fewer than 8 entries.
  for (DWORD id : loaded) byType[typeByName.at(Name(id))] = id;
  ASSERT_EQ(byType.size(), 8u) << "every name came back";
  EXPECT_EQ(Figure(byType[FIGURE_NUM_TASKS]), static_cast<double>(GetNumTasks()));
  EXPECT_EQ(Figure(byType[FIGURE_FREE_SPACE]), static_cast<double>(GetFreeSpace(0)));
  // The three ids follow one another in the order of the GFSR_ constants 0, 1 and 2 for system,
  // GDI and USER, so the difference is the argument to pass.
  for (WORD type : {FIGURE_SYSTEM_RESOURCES, FIGURE_GDI_RESOURCES, FIGURE_USER_RESOURCES})
    EXPECT_EQ(Figure(byType[type]), static_cast<double>(GetFreeSystemResources(type - FIGURE_SYSTEM_RESOURCES)));
  for (DWORD id : loaded) To(id, om::object::OM_DESTROY);
  Settle();

  // The type word of "Number of tasks" altered in the file: loaded, it has no figure to give.
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const size_t name = bytes.find("Number of tasks");
  ASSERT_NE(name, std::string::npos);
  // The search starts at the name because the same two bytes could occur earlier in the file. They
  // are the word 0x8004 with its low byte first.
  const size_t word = bytes.find(std::string("\x04\x80", 2), name);
  ASSERT_NE(word, std::string::npos);
  // The word becomes 0x1234, which is no figure's type. It is overwritten in place, so the length
  // of the file and the position of everything after it stay the same.
  bytes[word] = 0x34;
  bytes[word + 1] = 0x12;
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_TRUE(LoadArchive(reinterpret_cast<LPARAM>(path.c_str())));
  // The variables of the first load were destroyed above, so this name can only find the altered
  // one. It must load as an object even though its type is unknown.
  const DWORD odd = FindInstanceByName(kClassName, "Number of tasks");
  ASSERT_TRUE(IsValidObjectId(odd));
  double value = 7.0;
  EXPECT_EQ(Value(odd, &value), kVarNoValue);
  EXPECT_EQ(value, 7.0) << "nothing stored";
  loaded.clear();
  ListInstances(kClassName, loaded);
  for (DWORD id : loaded) To(id, om::object::OM_DESTROY);
}

}  // namespace
