/*
 * Drives a desktop from outside: messages go in through GSend to the objects or SendMessage to the
 * windows, and results are read back from list boxes, menus, status texts, pixels and the saved
 * file. The fixture opens the desktop on a window session before each test and afterwards shuts
 * the classes down and expects an empty object registry. Small test classes play the plug-ins; two
 * of them note what reaches them in static vectors. Posted work has to be run with RunUntilIdle or
 * DispatchPosts before a test looks at its outcome.
 */
#include "host_desktop.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_file.h"
#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "qvarchive.h"
#include "qvclassobject.h"
#include "toolbar_frame.h"
#include "win_session.h"
#include "window_messages.h"
#include "windows.h"

namespace {

using namespace om;

// Sends with sender 0 and returns the receiver's answer, so a test can check it in the same
// expression.
LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) { return GSend(0, receiver, message, p1, p2); }
// Passes the bare pointer, so the string must live at least as long as the call; the tests use
// literals.
LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }

// A plug-in object that notes the messages the host sends it.
class Thing : public QVLeaf {
 public:
  explicit Thing(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // 34 is the message the host-entry test puts in its record, and 94 is what CreateFromList
    // sends to an object that no container took. Answering 1 here keeps these from QVLeaf; other
    // messages go on to it.
    if (m == 34 || m == 94 || m == 62) {
      heard.push_back(m);
      return 1;
    }
    return QVLeaf::OnMessage(s, m, p1, p2);
  }
  // Static, so the record can be read without a pointer to the instance and outlives it. SetUp
  // empties it, or one test's messages would show up in the next.
  static inline std::vector<WORD> heard;
};

class ThingClass : public QVClassObject {
 public:
  // TearDown finds the class by this exact name to shut it down; a new test class needs its name
  // in that list too.
  ThingClass() : QVClassObject(0, "Plug-in Thing") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == classobj::OM_CREATE) return CreateInstance(new Thing(objectId_));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

// A persistent object whose record can never be written.
class Unstorable : public QVLeaf {
 public:
  explicit Unstorable(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // Claiming to be persistent makes the object a candidate for the desktop file, and the 0 for
    // OM_SAVE then fails its record. Both answers are needed to reach the path that leaves an
    // object out.
    if (m == object::OM_IS_PERSISTENT) return 1;
    if (m == object::OM_SAVE) return 0;
    return QVLeaf::OnMessage(s, m, p1, p2);
  }
};

class UnstorableClass : public QVClassObject {
 public:
  UnstorableClass() : QVClassObject(0, "Unstorable Thing") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == classobj::OM_CREATE) return CreateInstance(new Unstorable(objectId_));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

// A window object with a tool bar that notes the commands its window gets.
class BarWindow : public ToolBarFrame {
 public:
  explicit BarWindow(DWORD cls) : ToolBarFrame(cls, 0, 0, 0, 0, 0) {}
  LRESULT WindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) override {
    // The command is noted first and still passed on, so the frame behaves as it would without the
    // test. Only the low word of wParam, the command id, is kept.
    if (m == WM_COMMAND) commands.push_back(static_cast<WORD>(wp));
    return ToolBarFrame::WindowProc(w, m, wp, lp);
  }
  // Shared by all instances and not emptied by SetUp, so a test that reads it has to clear it
  // first.
  static inline std::vector<WORD> commands;
};

class BarClass : public QVClassObject {
 public:
  BarClass() : QVClassObject(0, "Bar Window") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == classobj::OM_CREATE) return CreateInstance(new BarWindow(objectId_));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

// Returns a row's text, or an empty string for a row that does not exist, since the buffer starts
// zeroed and LB_GETTEXT then writes nothing. LB_GETTEXT takes no length, so rows must stay below
// 256 characters.
std::string ListText(HWND list, int row) {
  char text[256] = {};
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

// The fixture has the same short name as the class it tests, which is why the member below is
// spelled hostdesktop::Desktop.
class Desktop : public ::testing::Test {
 protected:
  // The order matters: the registry is reset first, the host classes are registered before an
  // instance of one is asked for, and the desktop opens last because its windows work with the
  // host object.
  void SetUp() override {
    hubx::Reset();
    Thing::heard.clear();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
    host_ = GetInstanceOfClass("Tolvex", 0);
    // SW_HIDE keeps the frame off the screen; a test that looks at pixels has to show it itself.
    ASSERT_TRUE(desktop_.Open(0, SW_HIDE));
    session_.RunUntilIdle();
  }
  // Takes things down in the reverse direction: the desktop's windows, the test classes, the host
  // classes, then the archive class. FindClass gives 0 for a test class that this test did not
  // register, and it is skipped.
  void TearDown() override {
    desktop_.Close();
    for (const char* name : {"Plug-in Thing", "Bar Window", "Unstorable Thing"})
      if (DWORD cls = FindClass(name)) To(cls, classobj::OM_SHUT_DOWN_CLASS);
    hostobjects::ShutDownHostClasses();
    if (DWORD archive = FindClass("QVArchive")) To(archive, classobj::OM_SHUT_DOWN_CLASS);
    // Posted messages are delivered before the count, so that an object whose removal is still
    // under way is not counted as left over. A test that forgets to destroy something can fail
    // here rather than in its own body.
    hubx::DispatchPosts();
    EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
    hubx::Reset();
  }

  // Declared before desktop_, so the session is constructed first and destroyed last and the
  // desktop's destructor still has it.
  win::Session session_;
  hostdesktop::Desktop desktop_;
  DWORD host_ = 0;
};

TEST_F(Desktop, TheHostObjectAnswersTheDesktopsWindows) {
  EXPECT_EQ(To(host_, host::OM_HOST_GET_WINDOW), desktop_.Frame());
  const HWND client = static_cast<HWND>(To(host_, host::OM_HOST_GET_MDI_CLIENT));
  ASSERT_NE(client, 0);
  EXPECT_EQ(GetParent(client), desktop_.Frame());
  EXPECT_STREQ(reinterpret_cast<const char*>(To(host_, host::OM_HOST_GET_CHILD_CLASS)), hostdesktop::kChildClass);
  RECT first{}, second{};
  // Two calls in a row show that the host moves its starting corner on with each request. The
  // rectangle comes back through p1, and a null p1 is answered with 0 below.
  EXPECT_EQ(To(host_, host::OM_HOST_INITIAL_RECT, reinterpret_cast<LPARAM>(&first)), 1);
  EXPECT_EQ(To(host_, host::OM_HOST_INITIAL_RECT, reinterpret_cast<LPARAM>(&second)), 1);
  EXPECT_GT(second.left, first.left) << "windows open cascaded";
  EXPECT_GT(first.right - first.left, 100);
  EXPECT_EQ(To(host_, host::OM_HOST_INITIAL_RECT, 0), 0);
  EXPECT_EQ(To(host_, host::OM_HOST_CURRENT_OBJECT), 0) << "the trap window is no container";
  ASSERT_NE(desktop_.TrapWindow(), 0);
  desktop_.Close();
  // The host object outlives the window: it still answers after Close, but with 0 for both
  // handles.
  EXPECT_EQ(To(host_, host::OM_HOST_GET_WINDOW), 0);
  EXPECT_EQ(To(host_, host::OM_HOST_GET_MDI_CLIENT), 0);
}

TEST_F(Desktop, TrapLinesGoToTheTrapWindowAndComeBackWhenItOpensAgain) {
  // The list pane is the trap window's child, so GW_CHILD reaches it without the pane's id.
  const HWND list = GetWindow(desktop_.TrapWindow(), GW_CHILD);
  ASSERT_NE(list, 0);
  // Each line with its severity's colour (p2), or none.
  EXPECT_EQ(To(host_, host::OM_HOST_TRAP_LINE, Text("coldStart 127.0.0.1"), 0x000000FF), 1);
  EXPECT_EQ(To(host_, host::OM_HOST_TRAP_LINE, Text("linkDown 127.0.0.2"), hostobjects::kNoLineColour), 1);
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(ListText(list, 1), "linkDown 127.0.0.2");
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), 0x000000FF);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), static_cast<LRESULT>(hostobjects::kNoLineColour));
  // Destroys the window as closing it would. TrapProc's WM_DESTROY reports to WindowGone, and
  // TrapWindow() is expected to be 0 straight after.
  SendMessage(desktop_.MdiClient(), WM_MDIDESTROY, desktop_.TrapWindow(), 0);
  EXPECT_EQ(desktop_.TrapWindow(), 0);
  EXPECT_EQ(To(host_, host::OM_HOST_TRAP_LINE, Text("linkUp 127.0.0.2")), 1) << "kept without the window";
  SendMessage(desktop_.Frame(), WM_COMMAND, hostdesktop::kCmdTrapWindow, 0);
  const HWND again = GetWindow(desktop_.TrapWindow(), GW_CHILD);
  // The new list is filled from the host object's own lines: the two sent while the first window
  // was open and the one sent without a window make 3, with the oldest at row 0.
  ASSERT_EQ(SendMessage(again, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(ListText(again, 2), "linkUp 127.0.0.2");
  EXPECT_EQ(SendMessage(again, LB_GETITEMDATA, 0, 0), 0x000000FF) << "the colours come back with the lines";
}

TEST_F(Desktop, StatusTextsFromTheObjectAndItsClass) {
  const DWORD hostClass = FindClass("Tolvex");
  EXPECT_EQ(To(host_, host::OM_HOST_STATUS_TEXT, Text("Loading traps")), 1);
  EXPECT_EQ(hostobjects::Host().StatusLine(), "Loading traps");
  EXPECT_EQ(To(hostClass, host::OM_HOST_STATUS_TEXT, Text("Converting")), 1) << "the class relays";
  EXPECT_EQ(hostobjects::Host().StatusLine(), "Converting");
  // Object and class work on the same texts: "Converting" lies over "Loading traps", so one
  // restore sent to each takes both away and leaves the line empty.
  EXPECT_EQ(To(hostClass, host::OM_HOST_RESTORE_STATUS), 1);
  EXPECT_EQ(To(host_, host::OM_HOST_RESTORE_STATUS), 1);
  EXPECT_EQ(hostobjects::Host().StatusLine(), "");
  EXPECT_EQ(To(hostClass, host::OM_HOST_BEGIN_BUSY), 1);
  EXPECT_EQ(To(hostClass, host::OM_HOST_PROGRESS_TEXT, Text("42 %")), 1);
  EXPECT_EQ(hostobjects::Host().StatusLine(), "42 %") << "a busy period shows its progress";
  EXPECT_EQ(To(hostClass, host::OM_HOST_END_BUSY), 1);
  EXPECT_EQ(hostobjects::Host().StatusLine(), "");
  const DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  // The inner call runs first, and its answer, the handle of the registered help user, becomes p1
  // of OM_HELP_SHOW; the context 0xC01D is p2.
  To(help, help::OM_HELP_SHOW, To(help, help::OM_HELP_REGISTER, Text("Help"), Text("NETWARD")), 0xC01D);
  EXPECT_EQ(hostobjects::Host().StatusLine(), "Help for NETWARD, context 0xC01D (no help files are installed)")
      << "the help stand-in";
  for (int i = 0; i < 1000; ++i) To(host_, host::OM_HOST_STATUS_TEXT, Text("never restored"));
  EXPECT_LE(hostobjects::Host().statusTexts.size(), 64u) << "texts never restored do not pile up";
}

TEST_F(Desktop, HostItemsShowTheirTextWhileTheMenuIsOpen) {
  To(host_, host::OM_HOST_STATUS_TEXT, Text("Ready"));
  // lParam carries the item's flags in the low word and the menu's handle in the high word, the
  // form the frame's handler gets here.
  SendMessage(desktop_.Frame(), WM_MENUSELECT, hostdesktop::kCmdTile, MAKELONG(MF_STRING, desktop_.HostMenu()));
  EXPECT_EQ(hostobjects::Host().StatusLine(), "Arranges the windows side by side");
  SendMessage(desktop_.Frame(), WM_MENUSELECT, hostdesktop::kCmdExit, MAKELONG(MF_STRING, desktop_.HostMenu()));
  EXPECT_EQ(hostobjects::Host().StatusLine(), "Ends the Tolvex session");
  // Two entries are "Ready" and the text of the last item; had kCmdTile's text stayed as well,
  // there would be three.
  EXPECT_EQ(hostobjects::Host().statusTexts.size(), 2u) << "each item replaces the one before";
  // Flags of 0xFFFF with no menu are how Windows reports that the menu has closed. The item's text
  // is then taken off, and the text below it shows again.
  SendMessage(desktop_.Frame(), WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
  EXPECT_EQ(hostobjects::Host().StatusLine(), "Ready");
}

TEST_F(Desktop, AWindowMenuIsMergedIntoTheBarAndTakenOutAgain) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(desktop_.BarTexts(), (Texts{"&File", "&Window", "&Help"}));
  // The menu belongs to the test throughout: the host borrows its popups while merged, and
  // DestroyMenu at the end frees them.
  HMENU menu = CreateMenu();
  HMENU agent = CreatePopupMenu();
  AppendMenu(agent, MF_STRING, 0x8101, "&Refresh");
  AppendMenu(menu, MF_POPUP, agent, "&Agent");
  AppendMenu(menu, MF_POPUP, CreatePopupMenu(), "&View");
  EXPECT_EQ(To(host_, host::OM_HOST_MERGE_MENU, menu), 1);
  EXPECT_EQ(To(host_, host::OM_HOST_DRAW_MENU_BAR), 1);
  // The merged popups go between File and Window, so the agent popup is at position 1 and the
  // host's File menu stays at 0.
  EXPECT_EQ(desktop_.BarTexts(), (Texts{"&File", "&Agent", "&View", "&Window", "&Help"}));
  EXPECT_EQ(GetSubMenu(GetMenu(desktop_.Frame()), 1), agent) << "the window's own popup, not a copy";
  EXPECT_EQ(GetSubMenu(GetMenu(desktop_.Frame()), 0), GetSubMenu(desktop_.HostMenu(), 0))
      << "the host's File menu stays, with Print... for the window whose menus these are";
  EXPECT_EQ(To(host_, host::OM_HOST_UNMERGE_MENU, menu), 1);
  EXPECT_EQ(desktop_.BarTexts(), (Texts{"&File", "&Window", "&Help"}));
  EXPECT_TRUE(IsMenu(agent)) << "taking the menu out leaves it whole";
  EXPECT_EQ(To(host_, host::OM_HOST_MERGE_MENU, desktop_.Frame()), 1) << "not a menu: the host's own bar";
  EXPECT_EQ(desktop_.BarTexts(), (Texts{"&File", "&Window", "&Help"}));
  To(host_, host::OM_HOST_MERGE_MENU, menu);
  // Closes with the menu still merged on purpose. Destroying a window destroys the menu attached
  // to it, popups included, so the borrowed popups have to be out of the bar before the frame
  // goes.
  desktop_.Close();
  EXPECT_TRUE(IsMenu(agent)) << "the frame goes without the window's menu";
  DestroyMenu(menu);
}

TEST_F(Desktop, HostEntriesAreFileMenuItemsThatSendTheirMessage) {
  ThingClass* cls = new ThingClass;
  ASSERT_TRUE(IsValidObjectId(cls->Register(&QVLEAFGATE)));
  const auto thing = static_cast<DWORD>(To(cls->ObjectId(), classobj::OM_CREATE));
  // The record says which message goes to which object when the item is chosen: 34 to thing, the
  // value Thing::OnMessage notes.
  const hostobjects::HostEntryRecord record{0, "Trap &Configuration...", 34, thing};
  const hostobjects::HostEntryHelp help{"Sets the severities of the traps", 0xC01F, 0};
  const auto handle =
      LOWORD(To(host_, host::OM_HOST_ADD_ENTRY, reinterpret_cast<LPARAM>(&record), reinterpret_cast<LPARAM>(&help)));
  HMENU file = GetSubMenu(desktop_.HostMenu(), 0);
  char text[64] = {};
  // The new entry is expected at position 0, ahead of the host's own items, and after its removal
  // the host's first item is back there.
  GetMenuString(file, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Trap &Configuration...");
  // The command id is given out by the host, so it is read from the menu rather than assumed.
  SendMessage(desktop_.Frame(), WM_COMMAND, GetMenuItemID(file, 0), 0);
  EXPECT_EQ(Thing::heard, (std::vector<WORD>{34}));
  EXPECT_EQ(To(host_, host::OM_HOST_REMOVE_ENTRY, handle), 1);
  GetMenuString(file, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Open SNMP &Agent...") << "the host's own items again";
}

TEST_F(Desktop, ASheetListsItsClassesAndEnterMakesAnInstance) {
  ThingClass* cls = new ThingClass;
  const DWORD classId = cls->Register(&QVLEAFGATE);
  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(7, "SNMP Manager");
  // The class has to be on the sheet before AddSheet, because SheetProc reads the sheet's classes
  // once, while its window is being created.
  ASSERT_EQ(To(sheet, sheet::OM_ADD_CLASS, classId), 1);
  const HWND window = desktop_.AddSheet(sheet);
  ASSERT_NE(window, 0);
  EXPECT_TRUE(IsIconic(window)) << "sheets wait as icons";
  char title[64] = {};
  GetWindowText(window, title, sizeof title);
  EXPECT_STREQ(title, "SNMP Manager");
  const HWND list = GetWindow(window, GW_CHILD);
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ListText(list, 0), "Plug-in Thing");
  // The sheet starts as an icon, so it is restored before its list can take the focus and with it
  // the keys.
  SendMessage(desktop_.MdiClient(), WM_MDIRESTORE, window, 0);
  SetFocus(list);
  // The key goes the whole way: the focused list asks its parent with WM_VKEYTOITEM, and SheetProc
  // answers VK_RETURN by calling CreateFromList on the selected row 0.
  session_.KeyDown(VK_RETURN);
  session_.KeyUp(VK_RETURN);
  session_.RunUntilIdle();
  EXPECT_EQ(cls->InstanceCount(), 1) << "Enter made an instance";
  EXPECT_EQ(Thing::heard, (std::vector<WORD>{94})) << "without a container it opens itself";
  desktop_.RemoveSheet(sheet);
  EXPECT_EQ(desktop_.SheetWindow(sheet), 0);
  // RemoveSheet takes away the window but not the sheet object, which the test made and has to
  // destroy itself.
  To(sheet, object::OM_DESTROY);
}

TEST_F(Desktop, MapsComeFromTheHostsSheetAndGoIntoTheActiveMap) {
  DWORD sheet = 0;
  IdArray sheets;
  ListInstances("DLL Sheet", sheets);
  // There can be several sheets, so the host's own is picked by its name.
  for (DWORD id : sheets)
    if (hostobjects::SheetName(id) == "Tolvex") sheet = id;
  ASSERT_NE(sheet, 0u) << "the host's own sheet";
  const HWND window = desktop_.SheetWindow(sheet);
  const HWND list = GetWindow(window, GW_CHILD);
  ASSERT_EQ(ListText(list, 0), "Map");
  // The double click below is a bare notification that moves no selection, so the row to create
  // from is selected first.
  SendMessage(list, LB_SETCURSEL, 0, 0);
  // The notification is built by hand: 1 is the pane's id, kListPaneId, and LBN_DBLCLK goes in the
  // high word of lParam, where SheetProc looks for it.
  SendMessage(window, WM_COMMAND, 1, MAKELONG(list, LBN_DBLCLK));
  session_.RunUntilIdle();
  hubx::DispatchPosts();
  IdArray maps;
  ListInstances("Map", maps);
  ASSERT_EQ(maps.size(), 1u);
  const HWND mapWindow = static_cast<HWND>(To(maps[0], 123));
  ASSERT_NE(mapWindow, 0) << "without a container the new map opens";
  EXPECT_EQ(To(host_, host::OM_HOST_CURRENT_OBJECT), maps[0]) << "the active map is the current container";
  // The same double click takes the other path now: the first map is the current object, so
  // CreateFromList asks it for a cell and drops the second map there.
  SendMessage(window, WM_COMMAND, 1, MAKELONG(list, LBN_DBLCLK));
  session_.RunUntilIdle();
  maps.clear();
  ListInstances("Map", maps);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(To(maps[0], 98, maps[1]), 1) << "the second map is an icon in the first";
  // Destroying the outer map is enough: the list below must be empty, so the map inside it has to
  // go as well.
  To(maps[0], object::OM_DESTROY);
  hubx::DispatchPosts();
  maps.clear();
  ListInstances("Map", maps);
  EXPECT_TRUE(maps.empty());
}

TEST_F(Desktop, AToolButtonDrawsItselfAndSendsItsCommandToTheFramesWindow) {
  ShowWindow(desktop_.Frame(), SW_SHOW);  // a hidden frame's windows draw nothing
  BarClass* cls = new BarClass;
  ASSERT_TRUE(IsValidObjectId(cls->Register(&QVLEAFGATE)));
  const auto frame = static_cast<DWORD>(To(cls->ObjectId(), classobj::OM_CREATE));
  EXPECT_EQ(To(FindClass("Class BmpWrapper"), 82, Text("NOSUCH$"), Text("BTNRefresh")), 0) << "no such library";
  // The last argument is the command the button sends when pressed and released; the switch gets
  // 0x8018, so the two can be told apart in BarWindow::commands.
  const auto button = static_cast<DWORD>(To(FindClass("Tool Button"), classobj::OM_CREATE, 0, 0x8102));
  const auto toggle = static_cast<DWORD>(To(FindClass("Tool Bar Switch"), classobj::OM_CREATE, 0, 0x8018));
  ASSERT_TRUE(IsValidObjectId(button) && IsValidObjectId(toggle));
  EXPECT_EQ(To(button, 32), MAKELONG(24, 22));
  // Position -1 appends, so the button is slot 0 and the switch slot 1 in the layout read further
  // down.
  To(frame, window::OM_TB_INSERT, button, -1);
  To(frame, window::OM_TB_INSERT, toggle, -1);
  To(frame, window::OM_OPEN);
  session_.RunUntilIdle();
  const HWND h = static_cast<HWND>(To(frame, window::OM_GET_WINDOW_HANDLE));
  ASSERT_NE(h, 0);
  // Opening the window may already have sent commands, so the record starts empty just before the
  // presses.
  BarWindow::commands.clear();
  To(button, tool_button::OM_BUTTON_PRESSED);
  To(button, tool_button::OM_BUTTON_RELEASED);
  // The switch gets the same press and release as the button but while disabled, so a single
  // 0x8102 proves that its 0x8018 was held back.
  To(toggle, tool_button::OM_BUTTON_ENABLE, 0);
  To(toggle, tool_button::OM_BUTTON_PRESSED);
  To(toggle, tool_button::OM_BUTTON_RELEASED);
  session_.RunUntilIdle();
  EXPECT_EQ(BarWindow::commands, (std::vector<WORD>{0x8102})) << "a disabled button sends nothing";
  To(toggle, tool_button::OM_BUTTON_ENABLE, 1);
  To(toggle, tool_button::OM_BUTTON_STATE, 1);
  // Drawn at (3, 3) of the bar: the black frame, a white bevel for the button that is out, a grey
  // one for the switch that is set (the second starts 23 pixels on).
  auto* bar = static_cast<BarWindow*>(static_cast<QVLeaf*>(hubx::ObjectPointer(frame)));
  const auto slots = bar->Layout();
  ASSERT_EQ(slots.size(), 2u);
  // A window DC has its origin at the window's corner and not the client area's, which the pixel
  // reads with the layout's rectangles rely on.
  HDC dc = GetWindowDC(h);
  const RECT a = slots[0].rect, b = slots[1].rect;
  // The step of 23 is one less than the 24 in the low word of the size answer.
  EXPECT_EQ(b.left - a.left, 23);
  // Column 0 of a slot is the frame and column 1 the bevel; reading 5 pixels down keeps clear of
  // the corners.
  EXPECT_EQ(GetPixel(dc, a.left, a.top + 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, a.left + 1, a.top + 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, b.left + 1, b.top + 5), RGB(128, 128, 128));
  ReleaseDC(h, dc);
  To(frame, object::OM_DESTROY);
  hubx::DispatchPosts();
  EXPECT_FALSE(hubx::IdInUse(button)) << "the buttons go with their frame";
}

// Each call lists anew, because ids taken before a destroy or a restore no longer hold.
IdArray Maps() {
  IdArray maps;
  ListInstances("Map", maps);
  return maps;
}

TEST_F(Desktop, TheDesktopIsSavedAndComesBackWithItsWindowsAndIcons) {
  const DWORD mapClass = FindClass("Map");
  const auto site = static_cast<DWORD>(To(mapClass, classobj::OM_CREATE));
  const auto floor = static_cast<DWORD>(To(mapClass, classobj::OM_CREATE));
  To(site, object::OM_SET_NAME, Text("Site"));
  To(floor, object::OM_SET_NAME, Text("Floor 2"));
  RECT cell{};
  To(site, window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(&cell));
  ASSERT_EQ(To(site, window::OM_DROP, floor, reinterpret_cast<LPARAM>(&cell)), 1);
  // A spot other than the one OM_NEXT_CELL gave, so finding 150, 90 after the restore shows that
  // the icon's position came from the file.
  POINT at{150, 90};
  To(floor, window::OM_MOVE_ICON, site, reinterpret_cast<LPARAM>(&at));
  // Only the outer map is opened. The restore must therefore report one window for two maps and
  // leave the inner one closed.
  To(site, window::OM_OPEN);
  session_.RunUntilIdle();
  const std::string path = hostdesktop::DesktopFilePath();
  ASSERT_TRUE(hostdesktop::SaveDesktop(path, desktop_.MdiClient()).saved);
  EXPECT_EQ(hostdesktop::CheckDesktopFile(path), hostdesktop::DesktopFileState::Whole);
  // The inner map goes with the outer one, so the restore starts from no maps and whatever is
  // found later was read from the file.
  To(site, object::OM_DESTROY);
  hubx::DispatchPosts();
  ASSERT_TRUE(Maps().empty());

  const hostdesktop::RestoreResult restored = hostdesktop::RestoreDesktop(path);
  EXPECT_TRUE(restored.read);
  EXPECT_EQ(restored.windows, 1);
  const IdArray maps = Maps();
  ASSERT_EQ(maps.size(), 2u);
  // The restored objects are found by name, since their ids need not be the old ones.
  DWORD newSite = 0, newFloor = 0;
  for (DWORD id : maps) {
    char* name = reinterpret_cast<char*>(To(id, object::OM_GET_NAME));
    (std::string(name) == "Site" ? newSite : newFloor) = id;
    // The name is handed over to the caller, so it is freed here, after the comparison has read
    // it.
    GLOBALFREEPOINTER(name);
  }
  ASSERT_TRUE(newSite && newFloor);
  EXPECT_EQ(To(newSite, window::OM_IS_CHILD, newFloor), 1);
  RECT r{};
  To(newFloor, window::OM_GET_ICON_RECT, newSite, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 90);
  const HWND window = static_cast<HWND>(To(newSite, window::OM_GET_WINDOW_HANDLE));
  EXPECT_NE(window, 0) << "the open window opened again";
  EXPECT_EQ(static_cast<HWND>(To(newFloor, window::OM_GET_WINDOW_HANDLE)), 0) << "the closed one stays closed";
  To(newSite, object::OM_DESTROY);
  hubx::DispatchPosts();
  // The file has to go, as the damaged-file test begins by expecting none at this path.
  std::remove(path.c_str());
}

TEST_F(Desktop, AnObjectThatCannotBeStoredIsLeftOutAndTheRestOfTheDesktopIsSaved) {
  const DWORD mapClass = FindClass("Map");
  auto* cls = new UnstorableClass;
  ASSERT_TRUE(IsValidObjectId(cls->Register(&QVLEAFGATE)));
  const auto site = static_cast<DWORD>(To(mapClass, classobj::OM_CREATE));
  // Made between the two maps so that, in id order, one map is stored before the failure and one
  // after it; a save that stopped at the failure would lose the second.
  const auto broken = static_cast<DWORD>(To(cls->ObjectId(), classobj::OM_CREATE));
  const auto floor = static_cast<DWORD>(To(mapClass, classobj::OM_CREATE));
  ASSERT_TRUE(site && floor && broken);
  To(site, object::OM_SET_NAME, Text("Site"));
  To(floor, object::OM_SET_NAME, Text("Floor 2"));
  // The site holds the floor; the object that cannot be stored stands alone between them in id order.
  RECT cell{};
  To(site, window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(&cell));
  ASSERT_EQ(To(site, window::OM_DROP, floor, reinterpret_cast<LPARAM>(&cell)), 1);
  To(site, window::OM_OPEN);
  session_.RunUntilIdle();
  const std::string path = hostdesktop::DesktopFilePath();
  const hostdesktop::SaveResult saved = hostdesktop::SaveDesktop(path, desktop_.MdiClient());
  // Leaving an object out still counts as saved; the loss is reported in leftOut, here under the
  // class's name because the object was given none.
  EXPECT_TRUE(saved.saved);
  EXPECT_EQ(saved.leftOut, std::vector<std::string>{"Unstorable Thing"});
  EXPECT_EQ(hostdesktop::CheckDesktopFile(path), hostdesktop::DesktopFileState::Whole);
  for (DWORD id : {site, floor, broken}) To(id, object::OM_DESTROY);
  hubx::DispatchPosts();
  ASSERT_TRUE(Maps().empty());

  const hostdesktop::RestoreResult restored = hostdesktop::RestoreDesktop(path);
  EXPECT_TRUE(restored.read);
  EXPECT_EQ(restored.windows, 1);
  const IdArray maps = Maps();
  ASSERT_EQ(maps.size(), 2u) << "the site and the floor it holds";
  IdArray things;
  ListInstances("Unstorable Thing", things);
  EXPECT_TRUE(things.empty());
  DWORD newSite = 0;
  for (DWORD id : maps) {
    char* name = reinterpret_cast<char*>(To(id, object::OM_GET_NAME));
    if (std::string(name) == "Site") newSite = id;
    GLOBALFREEPOINTER(name);
  }
  ASSERT_NE(newSite, 0u);
  To(newSite, object::OM_DESTROY);  // and the floor it holds
  hubx::DispatchPosts();
  std::remove(path.c_str());
}

TEST_F(Desktop, ADamagedDesktopFileIsFoundAndSetAside) {
  const std::string path = hostdesktop::DesktopFilePath();
  EXPECT_EQ(hostdesktop::CheckDesktopFile(path), hostdesktop::DesktopFileState::Missing);
  // Gives the file at least one object to store, so the cuts and additions below are made to an
  // archive with content.
  const auto map = static_cast<DWORD>(To(FindClass("Map"), classobj::OM_CREATE));
  ASSERT_TRUE(hostdesktop::SaveDesktop(path, desktop_.MdiClient()).saved);
  To(map, object::OM_DESTROY);
  std::ifstream in(path, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Four kinds of damage: the last byte cut off, a short start with nothing after it, text that is
  // no archive, and one byte too many at the end. The last shows that a complete archive with
  // trailing data does not pass as whole.
  for (const std::string& damaged : {whole.substr(0, whole.size() - 1), std::string("QVARCHV1\x10"),
                                     std::string("not an archive"), whole + "\x12"}) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the check opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(hostdesktop::CheckDesktopFile(path), hostdesktop::DesktopFileState::Damaged) << damaged.size();
  }
  ASSERT_TRUE(hostdesktop::SetDesktopFileAside(path));
  EXPECT_EQ(hostdesktop::CheckDesktopFile(path), hostdesktop::DesktopFileState::Missing);
  // Keeps the directory and swaps the file name: a path of "/a/b" gives "/a/" plus the new name.
  // Without a slash, npos + 1 wraps to 0 and the name stands alone.
  const std::string aside = path.substr(0, path.find_last_of('/') + 1) + hostdesktop::kSetAsideFileName;
  EXPECT_EQ(access(aside.c_str(), F_OK), 0);
  std::remove(aside.c_str());
}

}  // namespace
