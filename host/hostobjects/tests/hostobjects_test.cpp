/*
 * Drives the host's object classes as a plug-in does: a test finds a class or its single instance
 * by name, sends it messages through the broker and checks the answers. Where an answer does not
 * show the effect, the test reads the host's state through the functions of hostobjects. Each test
 * starts from a reset broker with the host classes registered. It ends with the classes shut down,
 * the queued posts delivered and no object left registered, so a test that leaks an object fails
 * in TearDown. Busy, PluginClass and WindowFinder play the plug-in's side.
 */
#include "hostobjects.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "typed_address.h"
#include "farpool.h"
#include "id_list.h"
#include "win_session.h"
#include "windows.h"

namespace {

using namespace om;

// Sends with sender id 0 and waits for the handler's answer.
LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) { return GSend(0, receiver, message, p1, p2); }
// Passes the address itself, so the text has to live until the send has returned.
LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }

// A plug-in object that can be kept busy: on 700 it waits in a send of 701 to p1, whose
// handler runs `during`.
class Busy : public QVLeaf {
 public:
  explicit Busy(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // Does not return until the peer has handled 701, so this object is still inside its own
    // handler while `during` runs.
    if (m == 700) return Send(static_cast<DWORD>(p1), 701);
    if (m == 701) {
      if (during) during();
      return 1;
    }
    return QVLeaf::OnMessage(s, m, p1, p2);
  }
  // Shared by all instances, so a test sets it once without knowing which object will get the 701.
  // It has to be emptied before the locals its lambda refers to go out of scope.
  static inline std::function<void()> during;
};

class PluginClass : public QVClassObject {
 public:
  PluginClass() : QVClassObject(0, "Plug-in Thing") {}
  // Makes an instance directly instead of through OM_CREATE. Register must have been called first,
  // because the new object is given its class's id.
  DWORD Make() {
    auto* b = new Busy(objectId_);
    return RegisterInstance(b, 0);
  }
};

class HostObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier test may have left in the broker before the host classes are
    // registered in it.
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
  }
  void TearDown() override {
    // Tests that never registered these classes get 0 from FindClass, and the name is skipped.
    for (const char* name : {"Plug-in Thing", "Window Finder"})
      if (DWORD cls = FindClass(name)) To(cls, classobj::OM_SHUT_DOWN_CLASS);
    hostobjects::ShutDownHostClasses();  // every host class, those added later too
    // Work that the shut-down left in the post queue has to be done before the objects are
    // counted.
    hubx::DispatchPosts();
    EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
    hubx::Reset();
  }
};

TEST_F(HostObjects, SingleInstancesAreMadeOnce) {
  // SetUp has registered the classes already. The second call must succeed too, and must not make
  // a second instance of the three classes below.
  ASSERT_TRUE(hostobjects::RegisterHostClasses());
  for (const char* name : {"Help Manager Class", "HWND Map", "Tolvex"}) {
    IdArray ids;
    ListInstances(name, ids);
    EXPECT_EQ(ids.size(), 1u) << name;
  }
}

TEST_F(HostObjects, SheetsShowTheClassesAddedToThem) {
  PluginClass* plugin = new PluginClass;
  DWORD cls = plugin->Register(&QVLEAFGATE);
  DWORD obj = plugin->Make();
  DWORD sheet = CORE_CREATEDLLSHEETOBJECT(7, "SNMP Manager");
  ASSERT_TRUE(IsValidObjectId(sheet));
  EXPECT_EQ(hostobjects::SheetName(sheet), "SNMP Manager");
  EXPECT_EQ(To(sheet, sheet::OM_ADD_CLASS, cls), 1);
  // Adding the class again answers 1 as well, but the list compared below holds it once.
  EXPECT_EQ(To(sheet, sheet::OM_ADD_CLASS, cls), 1) << "a class is shown once";
  EXPECT_EQ(To(sheet, sheet::OM_ADD_CLASS, obj), 0) << "not a class";
  EXPECT_EQ(To(sheet, sheet::OM_ADD_CLASS, 0x9999), 0) << "not registered";
  EXPECT_EQ(hostobjects::SheetClasses(sheet), (std::vector<DWORD>{cls}));
  EXPECT_EQ(hostobjects::SheetClasses(obj), (std::vector<DWORD>{})) << "not a sheet";
  // Two failures with the same answer: a creation that was told to fail, and a sheet without a
  // name.
  hostobjects::FailNextSheet();
  EXPECT_EQ(CORE_CREATEDLLSHEETOBJECT(7, "Second"), 0u);
  EXPECT_EQ(CORE_CREATEDLLSHEETOBJECT(7, nullptr), 0u);
}

TEST_F(HostObjects, HelpManagerKeepsRegistrationsAndThePair) {
  DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  LRESULT netward = To(help, help::OM_HELP_REGISTER, Text("Help title"), Text("NETWARD"));
  // The same title for another module must give a registration of its own, since the ids are later
  // used to tell the modules apart.
  LRESULT oidscope = To(help, help::OM_HELP_REGISTER, Text("Help title"), Text("OIDSCOPE"));
  EXPECT_TRUE(IsValidObjectId(static_cast<DWORD>(netward)));
  EXPECT_NE(netward, oidscope);
  EXPECT_EQ(To(help, help::OM_HELP_SET_CONTEXT, netward, 0xC01D), 1);
  DWORD id = 0, context = 0;
  // The pair comes back through two pointers passed as parameters; with null pointers the answer
  // is 0.
  EXPECT_EQ(To(help, help::OM_HELP_GET_CONTEXT, reinterpret_cast<LPARAM>(&id), reinterpret_cast<LPARAM>(&context)), 1);
  EXPECT_EQ(id, static_cast<DWORD>(netward));
  EXPECT_EQ(context, 0xC01Du);
  EXPECT_EQ(To(help, help::OM_HELP_GET_CONTEXT, 0, 0), 0);
  To(help, help::OM_HELP_SHOW, oidscope, 705);
  EXPECT_EQ(hostobjects::Help().shown.back(), (std::pair<DWORD, DWORD>{static_cast<DWORD>(oidscope), 705}));
  EXPECT_EQ(To(help, help::OM_HELP_UNREGISTER, netward), 1);
  EXPECT_EQ(To(help, help::OM_HELP_UNREGISTER, netward), 0);
  // Unregistering takes out just the one entry, so OIDSCOPE has moved to the front.
  ASSERT_EQ(hostobjects::Help().registered.size(), 1u);
  EXPECT_EQ(hostobjects::Help().registered[0].second, "OIDSCOPE");
}

TEST_F(HostObjects, ClassShutDownRetriesUntilTheTargetMayClose) {
  PluginClass* plugin = new PluginClass;
  plugin->Register(&QVLEAFGATE);
  DWORD busy = plugin->Make();
  DWORD peer = plugin->Make();
  BOOL handedOver = FALSE;
  bool aliveAfterRetry = false;
  // Runs while busy is inside its handler for 700, waiting for peer to answer 701. The results are
  // stored here and checked after the outer send has returned.
  Busy::during = [&] {
    handedOver = ShutDownObject(busy);  // busy waits in its send to peer
    QVYIELD();                          // the helper's first try: still busy
    aliveAfterRetry = hubx::IdInUse(busy);
  };
  To(busy, 700, peer);
  // The lambda refers to locals of this test, so it must not stay behind in the static.
  Busy::during = nullptr;
  EXPECT_TRUE(handedOver);
  EXPECT_TRUE(aliveAfterRetry);
  IdArray helpers;
  ListInstances("Class ShutDown", helpers);
  // The first try failed, so the helper must still be there, waiting with its target.
  ASSERT_EQ(helpers.size(), 1u);
  EXPECT_EQ(To(helpers[0], shutdown::OM_SHUTDOWN_LATER, peer, 1), 0) << "one target per helper";
  // Delivers the helper's next try. The send of 700 has returned by now, so busy can be destroyed.
  hubx::DispatchPosts();
  EXPECT_FALSE(hubx::IdInUse(busy)) << "idle by now: destroyed";
  EXPECT_FALSE(hubx::IdInUse(helpers[0])) << "the helper is done";
  // The helper refused peer as a second target, so peer must be untouched.
  EXPECT_TRUE(hubx::IdInUse(peer));
}

TEST_F(HostObjects, HwndMapAndHostObject) {
  DWORD map = GetInstanceOfClass("HWND Map", 0);
  // Just an address to store and compare; the map is never asked to use what it points to.
  int object = 0;
  EXPECT_EQ(To(map, hwndmap::OM_HWNDMAP_ADD_ID, 0x42, 0x1234), 1);
  // Uses the same window as the id above: one entry holds an id and a pointer, and adding the one
  // must not replace the other.
  EXPECT_EQ(To(map, hwndmap::OM_HWNDMAP_ADD_POINTER, 0x42, reinterpret_cast<LPARAM>(&object)), 1);
  EXPECT_EQ(To(map, hwndmap::OM_HWNDMAP_ADD_ID, 0, 5), 0) << "no window";
  EXPECT_EQ(hostobjects::HwndMapObject(0x42), 0x1234u);
  EXPECT_EQ(hostobjects::HwndMapPointer(0x42), &object);
  EXPECT_EQ(To(map, hwndmap::OM_HWNDMAP_REMOVE, 0x42), 1);
  EXPECT_EQ(hostobjects::HwndMapObject(0x42), 0u);

  DWORD host = GetInstanceOfClass("Tolvex", 0);
  struct Case {
    WORD message;
    LPARAM p1, p2;
    LRESULT answer;
  };
  // The rows run in order against one host object and their effects add up, so the state checked
  // after the loop depends on this order.
  const Case cases[] = {
      {host::OM_HOST_GET_MDI_CLIENT, 0, 0, 0}, {host::OM_HOST_GET_WINDOW, 0, 0, 0},  // no main window set
      {host::OM_HOST_GET_PALETTE, 0, 0, 0},    {host::OM_HOST_BEGIN_BUSY, 0, 0, 1},
      {host::OM_HOST_BEGIN_BUSY, 0, 0, 1},     {host::OM_HOST_END_BUSY, 0, 0, 1},
      {host::OM_HOST_STATUS_TEXT, Text("Loading traps"), 0, 1},
      {host::OM_HOST_STATUS_TEXT, Text("Converting"), 0, 1},
      {host::OM_HOST_RESTORE_STATUS, 0, 0, 1}, {host::OM_HOST_DIALOG, 0x51, 1, 1},
      {host::OM_HOST_TRAP_LINE, Text("coldStart from 127.0.0.1"), 0, 1},
      {host::OM_HOST_TRAP_LINE, 0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(To(host, c.message, c.p1, c.p2), c.answer) << "message " << c.message;
  const hostobjects::HostEntryRecord record{0, "Trap &Configuration...", 34, 0x1234};
  const hostobjects::HostEntryHelp help{"Sets the severities of the traps", 0xC01F, 0};
  LRESULT entry = To(host, host::OM_HOST_ADD_ENTRY, reinterpret_cast<LPARAM>(&record), reinterpret_cast<LPARAM>(&help));
  // The low word of the answer is the entry's own id, which is what OM_HOST_REMOVE_ENTRY takes
  // below.
  EXPECT_NE(LOWORD(entry), 0);
  ASSERT_EQ(hostobjects::HostEntries().size(), 1u);
  EXPECT_EQ(hostobjects::HostEntries()[0].text, "Trap &Configuration...");
  EXPECT_EQ(hostobjects::HostEntries()[0].help, "Sets the severities of the traps");
  EXPECT_EQ(hostobjects::HostEntries()[0].objectId, 0x1234u);
  // Copied while the entry is still there, so removing it further down does not change what is
  // compared.
  hostobjects::HostState s = hostobjects::Host();
  // Two begins and one end leave a nesting of 1.
  EXPECT_EQ(s.busyNesting, 1);
  // Restoring the status drops the newest text, "Converting", and brings back the one before it.
  EXPECT_EQ(s.statusTexts, (std::vector<std::string>{"Loading traps"}));
  EXPECT_EQ(s.dialogs, (std::vector<HWND>{0x51}));
  EXPECT_EQ(s.trapLines, (std::deque<hostobjects::TrapLine>{{"coldStart from 127.0.0.1", 0}}));
  EXPECT_EQ(s.entries, 1u);
  EXPECT_EQ(To(host, host::OM_HOST_REMOVE_ENTRY, LOWORD(entry)), 1);
  EXPECT_EQ(To(host, host::OM_HOST_REMOVE_ENTRY, LOWORD(entry)), 0);
  // With 0 as the second parameter the dialog is taken off the list again.
  To(host, host::OM_HOST_DIALOG, 0x51, 0);
  EXPECT_TRUE(hostobjects::Host().dialogs.empty());
}

TEST_F(HostObjects, ObjectArraysHandOverOrDestroyTheirElements) {
  PluginClass* plugin = new PluginClass;
  plugin->Register(&QVLEAFGATE);
  const DWORD arrays = FindClass("Object Array Class");
  const auto kept = static_cast<DWORD>(To(arrays, classobj::OM_CREATE));
  const DWORD a = plugin->Make(), b = plugin->Make();
  // 32 adds an element, 33 counts them, 34 answers the one at an index that starts at 0, and 37
  // gives up the array but not its elements.
  EXPECT_EQ(To(kept, 32, a), 1);
  EXPECT_EQ(To(kept, 32, b), 1);
  EXPECT_EQ(To(kept, 32, 0), 0);
  // The refused 0 was not counted.
  EXPECT_EQ(To(kept, 33), 2);
  EXPECT_EQ(To(kept, 34, 1), b);
  // The valid indexes are 0 and 1; one past the end answers 0.
  EXPECT_EQ(To(kept, 34, 2), 0);
  EXPECT_EQ(To(kept, 37), 1) << "released";
  EXPECT_FALSE(hubx::IdInUse(kept));
  EXPECT_TRUE(hubx::IdInUse(a) && hubx::IdInUse(b)) << "the elements stay with whoever took them";
  const auto dropped = static_cast<DWORD>(To(arrays, classobj::OM_CREATE));
  // `a` can go into a second array because the first one let go of it. `b` is left out, so it must
  // survive the destruction of this array.
  To(dropped, 32, a);
  To(dropped, object::OM_DESTROY);
  EXPECT_FALSE(hubx::IdInUse(a)) << "an array destroyed takes its elements";
  EXPECT_TRUE(hubx::IdInUse(b));
}

TEST_F(HostObjects, EntitiesConnectionsAndTheHelpStandIn) {
  const auto cube = static_cast<DWORD>(To(FindClass("Cube Entity"), 82, Text("SNMP Manager"), 0));
  ASSERT_TRUE(IsValidObjectId(cube));
  char* name = reinterpret_cast<char*>(To(cube, object::OM_GET_NAME));
  EXPECT_STREQ(name, "SNMP Manager");
  // The answered name is a block that the caller has to free.
  GLOBALFREEPOINTER(name);
  const auto about = static_cast<DWORD>(To(FindClass("About Object"), classobj::OM_CREATE, Text("NETWARD 2.0"), 0));
  EXPECT_TRUE(IsValidObjectId(about));
  EXPECT_EQ(To(FindClass("QV Connection"), 82, 0), 1) << "the local node is always there";
  EXPECT_EQ(To(FindClass("QV Connection"), 82, 0x1234), 0) << "no other node to re-open";

  const DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  const LRESULT module = To(help, help::OM_HELP_REGISTER, Text("Help"), Text("NETWARD"));
  To(help, help::OM_HELP_SET_CONTEXT, module, 0xC01D);
  EXPECT_EQ(To(help, help::OM_HELP_CURSOR_POS), 0);
  EXPECT_EQ(To(help, help::OM_HELP_SYSTEM_COMMAND, 0xF060), 0) << "not in help mode: the command goes on";
  EXPECT_EQ(To(help, help::OM_HELP_ENTER_MODE), 1);
  EXPECT_EQ(To(help, help::OM_HELP_CURSOR_POS), 1);
  // Windows uses the low four bits of a system command itself, so they are masked off: 0xF062 &
  // 0xFFF0 = 0xF060, which is the value found in `shown` below.
  EXPECT_EQ(To(help, help::OM_HELP_SYSTEM_COMMAND, 0xF062), 1) << "help takes it";
  EXPECT_EQ(To(help, help::OM_HELP_CURSOR_POS), 0) << "showing help ends help mode";
  ASSERT_FALSE(hostobjects::Help().shown.empty());
  // The module is the one given with OM_HELP_SET_CONTEXT; the command takes the place of its
  // context 0xC01D.
  EXPECT_EQ(hostobjects::Help().shown.back(), (std::pair<DWORD, DWORD>{static_cast<DWORD>(module), 0xF060}));
}

TEST_F(HostObjects, TheTrapWindowKeepsTheLastLinesWithoutAWindow) {
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  const size_t sent = hostobjects::kTrapLineLimit + 5;
  for (size_t i = 0; i < sent; ++i) {
    const std::string line = "linkDown " + std::to_string(i);
    // The string dies at the end of each turn, so the host must keep a copy of it. The line's
    // number doubles as its colour, which shows that text and colour stay together.
    ASSERT_EQ(To(host, host::OM_HOST_TRAP_LINE, Text(line.c_str()), static_cast<LPARAM>(i)), 1);
  }
  const std::deque<hostobjects::TrapLine> lines = hostobjects::Host().trapLines;
  ASSERT_EQ(lines.size(), hostobjects::kTrapLineLimit) << "the oldest lines make room";
  EXPECT_EQ(lines.front(), (hostobjects::TrapLine{"linkDown 5", 5}));
  EXPECT_EQ(lines.back(), (hostobjects::TrapLine{"linkDown " + std::to_string(sent - 1), static_cast<COLORREF>(sent - 1)}));
  EXPECT_EQ(To(host, host::OM_HOST_TRAP_LINE, 0), 0);
  EXPECT_EQ(hostobjects::Host().trapLines.size(), hostobjects::kTrapLineLimit) << "a null text adds nothing";
}

TEST_F(HostObjects, TheHostAnswersItsMainWindowWhileItExists) {
  // Real windows need a session, and this test is the one here that creates a window.
  win::Session session;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Host Frame";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND frame = CreateWindow("Host Frame", "Tolvex", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
  ASSERT_NE(frame, 0);
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  hostobjects::SetMainWindow(frame);
  EXPECT_EQ(To(host, host::OM_HOST_GET_WINDOW), frame);
  // The host is not told of this, so it has to find out for itself that the handle no longer names
  // a window.
  DestroyWindow(frame);
  EXPECT_EQ(To(host, host::OM_HOST_GET_WINDOW), 0) << "a destroyed window owns no box";
  // Takes the dead handle out of the host again before the test ends.
  hostobjects::SetMainWindow(0);
  UnregisterClass("Host Frame", 0);
}

// A class that names the objects showing an address, as the agent manager and the browser do.
class WindowFinder : public QVClassObject {
 public:
  WindowFinder() : QVClassObject(0, "Window Finder") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m != 82) return QVClassObject::OnMessage(s, m, p1, p2);
    // Keeps a copy, because p1 points to an address that belongs to the sender.
    asked.push_back(*reinterpret_cast<const TypedAddress*>(p1));
    // Builds a new list for each request, since whoever receives a list frees it.
    return reinterpret_cast<LRESULT>(idlist::Make(windows));
  }
  std::vector<DWORD> windows;
  std::vector<TypedAddress> asked;
};

TEST_F(HostObjects, AddressClassesNameAndListTheObjectsOfAnAddress) {
  using namespace om::address_class;
  const DWORD ip = FindClass("IP Address");
  const DWORD oid = FindClass("OBJECT_ID Address");
  ASSERT_TRUE(IsValidObjectId(ip));
  ASSERT_TRUE(IsValidObjectId(oid));
  const BYTE agent[4] = {10, 1, 2, 3};
  TypedAddress address;
  address.SetIpAddress(agent, 0);
  // Copies the text before freeing the block and turns a null answer into "(none)", so the checks
  // can compare plain strings.
  auto name = [](DWORD cls, const TypedAddress& a) {
    auto* text = reinterpret_cast<char*>(To(cls, OM_ADDRESS_GET_NAME, reinterpret_cast<LPARAM>(&a)));
    std::string s = IsNullObjectId(text) ? "(none)" : text;
    if (!IsNullObjectId(text)) GLOBALFREEPOINTER(text);
    return s;
  };
  // Takes the ids out before the block is freed. An answer without a list gives an empty vector.
  auto objects = [](DWORD cls, const TypedAddress& a) {
    void* list = reinterpret_cast<void*>(To(cls, OM_ADDRESS_GET_OBJECTS, reinterpret_cast<LPARAM>(&a)));
    std::vector<DWORD> ids = idlist::Ids(list);
    if (!IsNullObjectId(list)) GLOBALFREEPOINTER(list);
    return ids;
  };
  EXPECT_EQ(name(ip, address), "10.1.2.3");
  EXPECT_EQ(name(oid, address), "(none)") << "not its kind of address";
  EXPECT_TRUE(objects(ip, address).empty()) << "nobody shows it yet";
  EXPECT_EQ(To(ip, OM_ADDRESS_GET_NAME, 0), 0);

  auto* finder = new WindowFinder;
  const DWORD finderClass = finder->Register(&QVLEAFGATE);
  finder->windows = {0x20, 0x21};
  // Registers the class to ask together with the message to ask it with, here the 82 that
  // WindowFinder handles.
  EXPECT_EQ(To(ip, OM_ADDRESS_ADD_FINDER, finderClass, 82), 1);
  EXPECT_EQ(To(ip, OM_ADDRESS_ADD_FINDER, finderClass, 82), 1) << "once is enough";
  EXPECT_EQ(objects(ip, address), (std::vector<DWORD>{0x20, 0x21}));
  // The finder was added twice but asked once, so the second add made no second entry.
  ASSERT_EQ(finder->asked.size(), 1u);
  EXPECT_TRUE(finder->asked[0] == address);

  auto* things = new PluginClass;
  things->Register(&QVLEAFGATE);
  const DWORD thing = things->Make();
  To(thing, object::OM_SET_NAME, Text("Router room"));
  TypedAddress self;
  // An address that holds an object's id: the class gets the name from that object and lists the
  // object itself, with no finder involved.
  self.SetObjectId(thing, 0);
  EXPECT_EQ(name(oid, self), "Router room");
  EXPECT_EQ(objects(oid, self), std::vector<DWORD>{thing});
  To(thing, object::OM_DESTROY);
  // The address still holds the old id, so the class has to look the object up on each request.
  EXPECT_TRUE(objects(oid, self).empty()) << "the object is gone";
  EXPECT_EQ(name(oid, self), "(none)");
}

}  // namespace
