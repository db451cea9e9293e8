// The control room on the host desktop: its one instance and window that only minimises, the grid of
// four columns and how it closes a gap, the commands on the selected threshold and their states, the
// drag test and drops of variables, and the report lines with their padded columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "control_panel.h"
#include "control_panel_class.h"
#include "control_room_report.h"
#include "desktop_file.h"
#include "dialog_operator.h"
#include "gsend.h"
#include "host_desktop.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "module_state.h"
#include "object_directory.h"
#include "qvvariable.h"
#include "report_manager.h"
#include "thresh_fixture.h"
#include "thresh_messages.h"
#include "threshold_class.h"
#include "threshold_object.h"
#include "timer_service.h"
#include "window_messages.h"

namespace {

using namespace thresh;
namespace cp = om::control_panel;

// Gate function shared by the "Fixed Variable" and "Drag Source" classes: messages to their
// instances pass through QVGateCall on their way to the OnMessage overrides below.
LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// A pollable variable that always holds the same value.
class FixedVariable : public QVVariable {
 public:
  FixedVariable(DWORD cls, const char* name) : QVVariable(cls, name) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // The value travels through p1, which the sender points at a double; the returned 0 is not the
    // value. 42 lies inside a new threshold's default range of 0 to 100.
    if (m == om::variable::OM_VAR_GET_VALUE) {
      *reinterpret_cast<double*>(p1) = 42;
      return 0;
    }
    // Answered here without any effect, so the base class never sees them: the interval is not
    // kept, and the sender's address buffer stays as it was.
    if (m == om::variable::OM_VAR_SET_INTERVAL || m == om::variable::OM_VAR_GET_ADDRESS) return 0;
    return QVVariable::OnMessage(s, m, p1, p2);
  }
};

// A drag source that turns its "Variable Entity" into an array of variables (message 38).
class Source : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // Notes who asks for what: p1 is the entity to convert, p2 the object that wants the result.
    // `answer` stays 0 unless a test sets it, which tells the asker that no array is available
    // yet.
    if (m == om::drop_target::OM_DROP_CONVERT) {
      converted.emplace_back(static_cast<DWORD>(p1), static_cast<DWORD>(p2));
      return answer;
    }
    return QVLeaf::OnMessage(s, m, p1, p2);
  }
  std::vector<std::pair<DWORD, DWORD>> converted;
  DWORD answer = 0;
};

// Builds a host desktop with the timer, variable, report and threshold classes around one real
// control room. The tests talk to it by messages through `room_`; a test that shuts the control
// panel class down must store the new ids in `roomClass_` and `room_`, because the helpers and
// TearDown work from these members.
class ControlRoom : public thresh_test::ThreshFixture {
 protected:
  // The order counts: the desktop is open before any window class is registered, a base class is
  // registered before the one derived from it (`varBase_` is the parent of "Fixed Variable"), and
  // the menu and help ids stand in Module() before the threshold and control panel classes are
  // registered.
  void SetUp() override {
    ThreshFixture::SetUp();
    // The language library as a module of its own too: the host's bitmap objects load the tool
    // bar's pictures from it by module name.
    library_ = LoadLibrary(THRESH_QVL);
    // LoadLibrary reports failure in 16-bit style, with a value of 32 or less instead of a null
    // handle; TearDown makes the same comparison before it frees the library.
    ASSERT_GT(library_, 32);
    ASSERT_TRUE(desktop_.Open(0, SW_HIDE));
    DWORD timer = 0;
    WORD registered = 0;
    timerClass_ = GetTimerQueObj(timer, registered);
    RegisterClassQVLeaf();
    REGISTERCLASSQVWINDOW();
    varBase_ = RegisterClassQVVariable();
    varClass_ = (new QVClassObject(varBase_, "Fixed Variable"))->Register(&Gate);
    sourceClass_ = (new QVClassObject(0, "Drag Source"))->Register(&Gate);
    ASSERT_TRUE(IsValidObjectId(reportmgr::RegisterReportManager()));
    Module().menu = LoadMenu(qv::ResourceModule(), MAKEINTRESOURCE(109));
    Module().helpObjectId = GetInstanceOfClass("Help Manager Class", 0);
    // An arbitrary id that the help test finds again: each help request it expects is recorded as
    // the pair of this 7 and a context number.
    Module().helpId = 7;
    thresholdClass_ = RegisterThresholdClass(1);
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSREPORT()));
    // With the argument 0 the class makes its control room at once, so the id can be read from
    // Module() right afterwards. With 1, as the desktop file tests use it, no control room appears
    // until a restore or message 41.
    roomClass_ = RegisterControlPanelClass(0);
    ASSERT_TRUE(IsValidObjectId(roomClass_));
    room_ = Module().controlRoomId;
    ASSERT_TRUE(IsValidObjectId(room_));
    Settle();
  }
  // Undoes SetUp from the dependent classes down to the base classes, and frees the language
  // library after the desktop is closed. The checks are needed because gtest calls TearDown even
  // when an ASSERT ended SetUp early; ids that were not reached by then are still 0.
  void TearDown() override {
    for (DWORD cls : {roomClass_, thresholdClass_, varClass_, sourceClass_})
      if (IsValidObjectId(cls)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    // These classes are looked up by name, and one that was never registered is skipped.
    // QVVariable, QVWindow and QVLeaf come last, after the classes built on them.
    for (const char* name : {"Report Manager", "ControlRoomReport", "QVVariable", "QVWindow", "QVLeaf"})
      if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    if (IsValidObjectId(timerClass_)) ShutDownObject(timerClass_);
    Settle();
    if (Module().menu) DestroyMenu(Module().menu);
    Module().menu = 0;
    Module().helpObjectId = Module().helpId = 0;
    desktop_.Close();
    if (DWORD wrapper = FindClass("Class BmpWrapper")) GSend(0, wrapper, 83, reinterpret_cast<LPARAM>("THRESH_$"));
    if (library_ > 32) FreeLibrary(library_);
    ThreshFixture::TearDown();
  }
  // Looks the object up on every call instead of keeping a pointer, because the desktop file tests
  // replace the control room and with it `room_`.
  ControlPanel& Room() { return *static_cast<ControlPanel*>(hubx::ObjectPointer(room_)); }
  HWND Window() { return static_cast<HWND>(GSend(0, room_, om::window::OM_GET_WINDOW_HANDLE)); }
  // The control room starts minimised and then refuses whatever is dragged over it, so tests that
  // drop something or work with the open window call this first. An MDI child is restored through
  // its MDI client, not by itself.
  void Restore() {
    SendMessage(desktop_.MdiClient(), WM_MDIRESTORE, Window(), 0);
    Settle();
  }
  // Registers the object by hand, as a variable made elsewhere would be. The registry hands out
  // the id, and it must be stored in the object before ObjectId() can return it. Passing the id in
  // a drop leaves the fate of the variable to the control room.
  DWORD NewVariable(const char* name) {
    auto* v = new FixedVariable(varClass_, name);
    v->SetObjectId(static_cast<DWORD>(
        GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, varClass_, reinterpret_cast<LPARAM>(v))));
    return v->ObjectId();
  }
  // A threshold without variable made by the class, as the "new threshold" command makes it.
  DWORD NewThreshold() {
    // The 0 stands for "no variable", so no customize dialog has to be answered and the threshold
    // is placed even where the spin-control module is not available.
    const auto id = static_cast<DWORD>(GSend(0, thresholdClass_, om::classobj::OM_CREATE, 0));
    Settle();
    return id;
  }
  // The top left corner of the threshold's cell in the control room. Cells are 200 by 200, so the
  // first row lies at x = 0, 200, 400 and 600. The rectangle starts zeroed: if the message does
  // not fill it, the result looks like the first cell.
  POINT CellOf(DWORD threshold) {
    RECT r{};
    GSend(0, threshold, om::icon::OM_GET_ICON_RECT, room_, reinterpret_cast<LPARAM>(&r));
    return {r.left, r.top};
  }

  hostdesktop::Desktop desktop_;
  HINSTANCE library_ = 0;
  DWORD timerClass_ = 0, varBase_ = 0, varClass_ = 0, sourceClass_ = 0, thresholdClass_ = 0, roomClass_ = 0;
  DWORD room_ = 0;
};

TEST_F(ControlRoom, OneInstanceThatOpensMinimisedAndOnlyMinimises) {
  EXPECT_EQ(GSend(0, roomClass_, om::classobj::OM_CREATE), 0) << "a second control room";
  ASSERT_NE(Window(), 0);
  EXPECT_TRUE(IsIconic(Window()));
  char title[64] = "";
  GetWindowText(Window(), title, sizeof title);
  EXPECT_STREQ(title, "Control Room");
  // The sender is 0 and not the control room itself; for such a sender the answer 0 means that
  // closing is refused.
  EXPECT_EQ(GSend(0, room_, om::object::OM_QUERY_CLOSE), 0) << "another object asks it to close";
  Restore();
  SendMessage(Window(), WM_CLOSE, 0, 0);
  Settle();
  ASSERT_TRUE(IsWindow(Window()));
  EXPECT_TRUE(IsIconic(Window())) << "closing minimised it";
  // Restored again before the second way of closing is tried; otherwise the window would still be
  // minimised from WM_CLOSE and the check after SC_CLOSE would prove nothing.
  Restore();
  SendMessage(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Settle();
  EXPECT_TRUE(IsIconic(Window()));
  EXPECT_EQ(Module().controlRoomId, room_);

  // It takes thresholds only.
  EXPECT_EQ(GSend(0, room_, cp::OM_TAKES_CLASS, reinterpret_cast<LPARAM>("Threshold")), 1);
  EXPECT_EQ(GSend(0, room_, cp::OM_TAKES_CLASS, reinterpret_cast<LPARAM>("Map")), 0);
  // A null class name is answered like a foreign one, with 0.
  EXPECT_EQ(GSend(0, room_, cp::OM_TAKES_CLASS, 0), 0);
}

TEST_F(ControlRoom, ItsAboutObjectHelpAndMenuTexts) {
  auto* cls = static_cast<ControlPanelClass*>(static_cast<QVLeaf*>(hubx::ObjectPointer(roomClass_)));
  const DWORD about = cls->AboutObject();
  ASSERT_TRUE(IsValidObjectId(about));
  EXPECT_EQ(TextOf(GSend(0, about, om::object::OM_GET_NAME)), "About Thresholds");

  Restore();
  // This threshold takes the first cell, x and y from 0 to 200. The help cases below rely on it:
  // the point (50, 50) falls on it, while (250, 50) falls into the second cell, which is still
  // empty.
  NewThreshold();
  const HMENU popup = Room().PopupMenu();
  EXPECT_STREQ(reinterpret_cast<const char*>(GSend(0, room_, cp::OM_POPUP_STATUS, popup)),
               "Commands on the selected threshold of the control room");
  // A menu handle other than the control room's popup gets no status text; the handle plus one
  // serves as such a foreign menu here and in the help cases.
  EXPECT_EQ(GSend(0, room_, cp::OM_POPUP_STATUS, popup + 1), 0);
  struct Case {
    const char* what;
    WORD message;
    LPARAM p1;
    LRESULT answer;
    DWORD context;  // the help shown, 0: none
  };
  const Case cases[] = {
      {"the popup's help", cp::OM_POPUP_HELP, popup, 1, 110},
      {"another menu's", cp::OM_POPUP_HELP, popup + 1, 0, 0},
      {"a point on a threshold", cp::OM_CONTEXT_HELP, MAKELONG(50, 50), 1, 100},
      {"a point on no threshold", cp::OM_CONTEXT_HELP, MAKELONG(250, 50), 1, 99},
  };
  for (const Case& c : cases) {
    // The host's help records add up over the test, so a case compares the count before and after:
    // one more entry when help is due, the same count when the menu is not the control room's.
    const size_t before = hostobjects::Help().shown.size();
    EXPECT_EQ(GSend(0, room_, c.message, c.p1), c.answer) << c.what;
    const auto shown = hostobjects::Help().shown;
    if (c.context) {
      ASSERT_EQ(shown.size(), before + 1) << c.what;
      EXPECT_EQ(shown.back(), std::make_pair(DWORD{7}, c.context)) << c.what;
    } else {
      EXPECT_EQ(shown.size(), before) << c.what;
    }
  }

  // The "new threshold" command posts the class a threshold without variable, placed in the control room.
  EXPECT_EQ(GSend(0, room_, om::window::OM_WINDOW_COMMAND, cp::kCmdNewThreshold), 1);
  Settle();
  // The threshold made at the start of the test plus the new one. The command posts its request,
  // so the count is right only after Settle has let it through. The new one has index 1 and the
  // second cell, x = 200.
  EXPECT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 2);
  EXPECT_EQ(CellOf(static_cast<DWORD>(GSend(0, room_, om::window::OM_GET_CHILD_AT, 1))).x, 200);
}

TEST_F(ControlRoom, TheToolBarHoldsItsButtonsAndGapsInOrder) {
  // Sixteen entries, of which five are gaps; a gap is an entry whose object id is 0. A button
  // added to the bar or moved on it shifts the indexes used below and in the desktop file test.
  const auto entries = GSend(0, room_, om::window::OM_TB_COUNT);
  ASSERT_EQ(entries, 16);
  const std::vector<int> gaps{1, 4, 7, 10, 13};
  for (int i = 0; i < entries; ++i) {
    const auto id = static_cast<DWORD>(GSend(0, room_, om::window::OM_TB_GET_AT, i));
    const bool gap = std::find(gaps.begin(), gaps.end(), i) != gaps.end();
    EXPECT_EQ(id == 0, gap) << i;
  }
  // Maps an index in Buttons() to the place on the bar. The two orders differ: Buttons()[3] is
  // entry 6 and Buttons()[4] is entry 5. Entry 14 also holds an object but has no partner among
  // these ten. Index 2, at entry 3, is the navigator switch.
  const int kept[10] = {0, 2, 3, 6, 5, 8, 9, 11, 12, 15};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Room().Buttons()[static_cast<size_t>(i)],
              static_cast<DWORD>(GSend(0, room_, om::window::OM_TB_GET_AT, kept[i])))
        << i;
}

TEST_F(ControlRoom, FourColumnsAndTheGapClosesWhenAThresholdLeaves) {
  Restore();
  std::vector<DWORD> made;
  for (int i = 0; i < 5; ++i) made.push_back(NewThreshold());
  for (DWORD id : made) ASSERT_TRUE(IsValidObjectId(id));
  // Cell i lies in column i % 4 and row i / 4, times 200: the fourth threshold (i = 3) is at (600,
  // 0), and the fifth (i = 4) starts the second row at (0, 200).
  const POINT expected[5] = {{0, 0}, {200, 0}, {400, 0}, {600, 0}, {0, 200}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(CellOf(made[i]).x, expected[i].x) << i;
    EXPECT_EQ(CellOf(made[i]).y, expected[i].y) << i;
  }
  // The second leaves the control room, and with it the desktop: the rest move up cell by cell.
  GSend(0, room_, om::window::OM_TAKE_OUT, made[1]);
  Settle();
  EXPECT_FALSE(IconContainer::Exists(made[1]));
  EXPECT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 4);
  const POINT after[4] = {{0, 0}, {200, 0}, {400, 0}, {600, 0}};
  // The remaining thresholds keep their order. The one that had the second row to itself, made[4],
  // moves up to (600, 0), and made[2] takes the place that was freed at (200, 0).
  const DWORD stay[4] = {made[0], made[2], made[3], made[4]};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CellOf(stay[i]).x, after[i].x) << i;
    EXPECT_EQ(CellOf(stay[i]).y, after[i].y) << i;
  }
  RECT next{};
  // With four thresholds left the next one would have index 4, so its cell is column 0 of row 1,
  // at (0, 200). Without a rectangle to fill, the same message answers 0.
  ASSERT_EQ(GSend(0, room_, om::window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(&next)), 1);
  EXPECT_EQ(next.left, 0);
  EXPECT_EQ(next.top, 200);
  EXPECT_EQ(next.right - next.left, 200);
  EXPECT_EQ(GSend(0, room_, om::window::OM_NEXT_CELL, 0), 0);
  // A click on the third cell finds the threshold there.
  POINT inThird{450, 50};
  // Before the gap closed this threshold stood at x = 600. A hit at x = 450 therefore shows that
  // hit testing uses the new cell, 400 to 600, and not the old one.
  EXPECT_EQ(GSend(0, made[3], om::icon::OM_HIT_TEST, room_, reinterpret_cast<LPARAM>(&inThird)), 1);
}

TEST_F(ControlRoom, CommandsActOnTheSelectedThresholdOnly) {
  Restore();
  const DWORD a = NewThreshold(), b = NewThreshold();
  auto* ta = static_cast<ThresholdObject*>(hubx::ObjectPointer(a));
  auto* tb = static_cast<ThresholdObject*>(hubx::ObjectPointer(b));
  // Selecting id 0 clears the selection. The range commands are still answered with 1, because the
  // control room knows them, but neither threshold changes.
  GSend(0, room_, om::window::OM_SELECT, 0);
  ASSERT_EQ(GSend(0, room_, om::window::OM_GET_CURRENT), 0);
  for (WORD command : {om::threshold::kRaiseMaximum, om::threshold::kLowerMinimum})
    EXPECT_EQ(GSend(0, room_, om::window::OM_WINDOW_COMMAND, command), 1);
  EXPECT_EQ(ta->Maximum(), 100);
  EXPECT_EQ(tb->Minimum(), 0);

  GSend(0, room_, om::window::OM_SELECT, a);
  struct Step {
    WORD command;
    double minimum, maximum;
  };
  // The steps build on one another, so their order is part of the expectation. At 100 one decimal
  // step is 100, giving 200 and then 100 again; at 0 the step is 1, so the minimum goes to -1 and
  // back to 0.
  const Step steps[] = {{om::threshold::kRaiseMaximum, 0, 200},
                        {om::threshold::kLowerMaximum, 0, 100},
                        {om::threshold::kLowerMinimum, -1, 100},
                        {om::threshold::kRaiseMinimum, 0, 100}};
  for (const Step& s : steps) {
    EXPECT_EQ(GSend(0, room_, om::window::OM_WINDOW_COMMAND, s.command), 1);
    EXPECT_EQ(ta->Minimum(), s.minimum) << s.command;
    EXPECT_EQ(ta->Maximum(), s.maximum) << s.command;
  }
  EXPECT_EQ(tb->Maximum(), 100) << "the other threshold is untouched";
  // The 0 means "unknown command", in contrast to the 1 that a known command gets even when
  // nothing is selected.
  EXPECT_EQ(GSend(0, room_, om::window::OM_WINDOW_COMMAND, 0x7001), 0) << "not a command of the control room";

  // While the control room is the active window, its menu follows the selection: customising needs
  // one, the alarm commands an alarm, opening the address an address.
  SendMessage(desktop_.MdiClient(), WM_MDIACTIVATE, Window(), 0);
  Settle();
  const HMENU popup = Room().PopupMenu();
  ASSERT_NE(popup, 0);
  // Reads the state by command id, wherever the item stands in the popup. GetMenuState gives -1
  // for an item that does not exist, and since all its bits are set, such an item reads as not
  // enabled.
  auto enabled = [&](WORD item) { return (GetMenuState(popup, item, MF_BYCOMMAND) & MF_GRAYED) == 0; };
  EXPECT_TRUE(enabled(cp::kMenuCustomize));
  EXPECT_FALSE(enabled(cp::kMenuResetAlarm));
  EXPECT_FALSE(enabled(cp::kMenuTrapHistory));
  EXPECT_FALSE(enabled(cp::kMenuOpenAddress));
  // The alarm is given to the threshold, not to the control room. That the control room's menu
  // changes shows that the news travels from the threshold to the window it lives in.
  GSend(0, a, om::icon::OM_ADD_ALARM, 1, 1);
  Settle();
  EXPECT_TRUE(enabled(cp::kMenuResetAlarm)) << "the threshold's alarm reached the control room";
  EXPECT_TRUE(enabled(cp::kMenuTrapHistory));
  EXPECT_EQ(GSend(0, room_, om::window::OM_WINDOW_COMMAND, cp::kMenuResetAlarm), 1);
  Settle();
  // The reset is checked at both ends: the threshold no longer reports an alarm, and the menu item
  // is grey again because there is nothing left to reset.
  EXPECT_EQ(GSend(0, a, om::threshold::OM_IN_ALARM), 0) << "the alarm is reset";
  EXPECT_FALSE(enabled(cp::kMenuResetAlarm));
  GSend(0, room_, om::window::OM_SELECT, 0);
  EXPECT_FALSE(enabled(cp::kMenuCustomize));
}

TEST_F(ControlRoom, TheNavigatorSwitchShowsAndHidesTheHostsNavigator) {
  Restore();
  NewThreshold();
  SendMessage(desktop_.MdiClient(), WM_MDIACTIVATE, Window(), 0);
  Settle();
  const DWORD navigator = GetInstanceOfClass("Navigator", 0);
  ASSERT_TRUE(IsValidObjectId(navigator));
  const HMENU popup = Room().PopupMenu();
  auto checked = [&] { return (GetMenuState(popup, cp::kMenuNavigator, MF_BYCOMMAND) & MF_CHECKED) != 0; };
  EXPECT_FALSE(Room().NavigatorShown());
  EXPECT_FALSE(checked());
  // The tool button and the menu item are one command.
  for (WORD command : {cp::kCmdNavigator, cp::kMenuNavigator, cp::kCmdNavigator}) {
    // Each pass flips the switch: shown, hidden, shown. The number of commands must stay odd,
    // since the rest of the test needs the navigator on the screen.
    const bool before = Room().NavigatorShown();
    EXPECT_EQ(GSend(0, room_, om::window::OM_WINDOW_COMMAND, command), 1);
    Settle();
    EXPECT_NE(Room().NavigatorShown(), before) << command;
    EXPECT_EQ(checked(), Room().NavigatorShown()) << command;
  }
  ASSERT_TRUE(Room().NavigatorShown());
  const HWND shown = FindWindow("Tolvex Navigator", nullptr);
  ASSERT_NE(shown, 0);
  EXPECT_TRUE(IsWindowVisible(shown));
  // Five more thresholds, the window scrolled down a row: the navigator shows the six cells and the
  // part the window shows (its picture: docs/reference-look/thresh-navigator.png is a copy).
  for (int i = 0; i < 5; ++i) NewThreshold();
  // Six cells take two rows, 800 by 400 in all. The window is made smaller than that in both
  // directions so that it can scroll; 200 down is exactly one row.
  SetWindowPos(Window(), 0, 0, 0, 420, 300, SWP_NOZORDER | SWP_NOMOVE);
  POINT down{0, 200};
  GSend(0, room_, om::window::OM_SCROLL_TO, reinterpret_cast<LPARAM>(&down));
  Settle();
  UpdateWindow(shown);
  std::string error;
  EXPECT_TRUE(win::gdi::WriteWindowPng(shown, THRESH_LOOK_DIR "/thresh-navigator.png", &error)) << error;
  // A click in it scrolls the window there.

  win_test::DialogOperator::ClickAt(shown, POINT{3, 3});
  Settle();
  // Starts at -1, a value no scroll position at the top has, so that a message that leaves the
  // point untouched cannot pass for "scrolled to 0".
  POINT origin{-1, -1};
  GSend(0, room_, om::window::OM_GET_SCROLL, reinterpret_cast<LPARAM>(&origin));
  EXPECT_EQ(origin.y, 0) << "scrolled back to the top";
  // Closed by the operator, the navigator tells the control room, whose menu follows.
  SendMessage(shown, WM_CLOSE, 0, 0);
  Settle();
  EXPECT_FALSE(IsWindowVisible(shown));
  EXPECT_FALSE(Room().NavigatorShown());
  EXPECT_FALSE(checked());
  EXPECT_EQ(GSend(0, navigator, om::navigator::OM_NAV_178, room_), 0) << "not shown: nothing to hide";
}

TEST_F(ControlRoom, TheDragTestTakesVariablesEntitiesAndArraysOfVariables) {
  const DWORD variable = NewVariable("ifInOctets.1");
  const DWORD entity = static_cast<DWORD>(GSend(0, FindClass("Variable Entity"), om::classobj::OM_CREATE));
  const DWORD arrayClass = FindClass("Object Array Class");
  const auto withVariable = static_cast<DWORD>(GSend(0, arrayClass, om::classobj::OM_CREATE));
  // Message 32 puts an object into the array. The drag test looks at what an array holds: one with
  // a variable is accepted, one with a threshold or with nothing is not.
  GSend(0, withVariable, 32, NewVariable("sysUpTime.0"));
  const auto withOther = static_cast<DWORD>(GSend(0, arrayClass, om::classobj::OM_CREATE));
  const DWORD other = NewThreshold();
  GSend(0, withOther, 32, other);
  const auto empty = static_cast<DWORD>(GSend(0, arrayClass, om::classobj::OM_CREATE));
  struct Case {
    const char* what;
    DWORD object;
    LRESULT iconic, restored;
  };
  // The two numbers are the answers while the control room is minimised and after it is restored.
  // Minimised, it refuses all of them, so the first loop has to run before Restore.
  const Case cases[] = {{"a variable", variable, 0, 1},
                        {"a variable entity", entity, 0, 1},
                        {"an array of variables", withVariable, 0, 1},
                        {"an array of a threshold", withOther, 0, 0},
                        {"an empty array", empty, 0, 0},
                        {"a threshold", other, 0, 0},
                        {"no object", 0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(GSend(0, room_, om::drop_target::OM_DRAG_TEST, c.object), c.iconic) << c.what << " (minimised)";
  Restore();
  for (const Case& c : cases) EXPECT_EQ(GSend(0, room_, om::drop_target::OM_DRAG_TEST, c.object), c.restored) << c.what;
  // The other drag messages are answered with 0 even for a variable that the drag test accepts;
  // acceptance is reported by the drag test alone.
  for (WORD m : {om::drop_target::OM_DRAG_OVER, om::drop_target::OM_DRAG_LEAVE, om::drop_target::OM_DRAG_CANCELLED})
    EXPECT_EQ(GSend(0, room_, m, variable), 0) << m;
  // A drag test takes nothing over, so the test removes what it made. The threshold is left out of
  // the list because it belongs to the control room and goes with it.
  for (DWORD id : {variable, entity, withVariable, withOther, empty}) GSend(0, id, om::object::OM_DESTROY);
}

TEST_F(ControlRoom, RefusedDropsShutTheVariablesDownAndKeepTheThresholds) {
  Restore();
  // Without the spin-control module no customize dialog comes up: every new threshold with a
  // variable is refused, and so is a variable dropped on a threshold.
  const DWORD kept = NewThreshold();
  const DWORD single = NewVariable("ifInOctets.1");
  // The answer 1 says that the control room took charge of the drop, not that a threshold came of
  // it. Here the variable is refused, and having taken charge, the control room also shuts it
  // down.
  EXPECT_EQ(GSend(0, room_, om::drop_target::OM_DROP, single, 0), 1);
  Settle();
  EXPECT_FALSE(IconContainer::Exists(single));

  const DWORD arrayClass = FindClass("Object Array Class");
  const auto array = static_cast<DWORD>(GSend(0, arrayClass, om::classobj::OM_CREATE));
  std::vector<DWORD> three;
  for (const char* name : {"a", "b", "c"}) {
    three.push_back(NewVariable(name));
    GSend(0, array, 32, three.back());
  }
  // The variables of the array are handled one by one, and a refusal does not stop the rest: all
  // three are shut down, then the array itself, and the count stays at the one threshold made
  // before.
  EXPECT_EQ(GSend(0, room_, om::drop_target::OM_DROP, array, 0), 1);
  Settle();
  for (DWORD v : three) EXPECT_FALSE(IconContainer::Exists(v));
  EXPECT_FALSE(IconContainer::Exists(array)) << "the array goes";
  EXPECT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 1);
  EXPECT_TRUE(IconContainer::Exists(kept));

  // A "Variable Entity" is turned into variables by its source; one that answers later (0 now)
  // ends this drop.
  auto* source = new Source(sourceClass_, 0);
  source->SetObjectId(static_cast<DWORD>(
      GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, sourceClass_, reinterpret_cast<LPARAM>(source))));
  const auto entity = static_cast<DWORD>(GSend(0, FindClass("Variable Entity"), om::classobj::OM_CREATE));
  // The second parameter names the source of the drop, which the control room must ask for the
  // conversion. The drops of plain variables pass 0 there because they need no conversion.
  EXPECT_EQ(GSend(0, room_, om::drop_target::OM_DROP, entity, source->ObjectId()), 1);
  ASSERT_EQ(source->converted.size(), 1u);
  EXPECT_EQ(source->converted[0].first, entity);
  // The source also learns the control room's id, so it knows where the variables belong if it
  // supplies them later.
  EXPECT_EQ(source->converted[0].second, room_);
  EXPECT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 1);
  // With no array delivered the control room leaves the entity alone, so the test has to destroy
  // it.
  GSend(0, entity, om::object::OM_DESTROY);
  GSend(0, source->ObjectId(), om::object::OM_DESTROY);
}

TEST_F(ControlRoom, LabelsArePaddedIntoColumns) {
  struct Case {
    std::string line, padded;
  };
  // The first tab becomes spaces up to column 17, or up to column 35 when the label is already 17
  // characters or longer. "Period:" has 7 characters and gets 10 spaces; 17 characters get 18; 34
  // get one. From 35 on the tab simply disappears. An empty label is padded in full, and a second
  // tab stays as it is.
  const Case cases[] = {
      {"Period:\t5 s", "Period:          5 s"},
      {std::string(16, 'a') + "\tv", std::string(16, 'a') + " v"},
      {std::string(17, 'b') + "\tv", std::string(17, 'b') + std::string(18, ' ') + "v"},
      {std::string(34, 'c') + "\tv", std::string(34, 'c') + " v"},
      {std::string(35, 'd') + "\tv", std::string(35, 'd') + "v"},
      {"no tab here", "no tab here"},
      {"\tv", std::string(17, ' ') + "v"},
      {"two\ttabs\there", "two" + std::string(14, ' ') + "tabs\there"},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlPanel::PadColumns(c.line), c.padded) << c.line;
}

TEST_F(ControlRoom, ReportLinesOfEveryThresholdOrOfTheSelectedOne) {
  Restore();
  // Starts with an old line to show that the message replaces the contents of the vector instead
  // of adding to them. The last parameter chooses the scope: 1 for every threshold, 0 for the
  // selected one.
  std::vector<std::string> lines{"stale"};
  GSend(0, room_, cp::OM_REPORT_LINES, reinterpret_cast<LPARAM>(&lines), 1);
  ASSERT_EQ(lines.size(), 1u) << "the header alone";
  EXPECT_EQ(lines[0], "Control room: 0 thresholds");
  const DWORD a = NewThreshold();
  GSend(0, a, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>("Inbound"));
  GSend(0, room_, cp::OM_REPORT_LINES, reinterpret_cast<LPARAM>(&lines), 1);
  EXPECT_EQ(lines[0], "Control room: one threshold");
  const DWORD b = NewThreshold();
  GSend(0, b, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>("Outbound"));
  GSend(0, room_, cp::OM_REPORT_LINES, reinterpret_cast<LPARAM>(&lines), 1);
  EXPECT_EQ(lines[0], "Control room: 2 thresholds");
  // Counts the lines that contain the text. It captures `lines` by reference, so after the vector
  // is filled again the same lambda counts in the new report.
  auto count = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(count("Threshold:       Inbound"), 1);
  EXPECT_EQ(count("Threshold:       Outbound"), 1);
  EXPECT_EQ(count("\t"), 0) << "no tab is left";
  // The thresholds follow one another from the last to the first, each after an empty line.
  const auto at = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  // "Inbound" was made first, yet its block comes second, as the report runs from the last
  // threshold to the first. The line before a block's name line is the empty separator.
  EXPECT_LT(at("Outbound"), at("Inbound"));
  EXPECT_TRUE((at("Outbound") - 1)->empty());

  GSend(0, room_, om::window::OM_SELECT, a);
  GSend(0, room_, cp::OM_REPORT_LINES, reinterpret_cast<LPARAM>(&lines), 0);
  EXPECT_EQ(count("Inbound"), 1);
  EXPECT_EQ(count("Outbound"), 0) << "only the selected threshold";
}

// The modal dialogs that come up while `work` runs are confirmed with OK as soon as they start.
HHOOK confirmHook = 0;
// Counts the dialogs confirmed since a test last set it to 0. It is global, like the hook handle,
// because a hook procedure receives no pointer to the test.
int confirmed = 0;
// A WH_CALLWNDPROC hook runs before the window itself gets the message, so the dialog is not
// initialised yet at this point. OK is therefore posted, not sent: it waits in the queue until the
// dialog has been set up and its modal loop fetches it. A negative code must be passed on without
// being looked at.
LRESULT CALLBACK ConfirmDialogs(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && cwp && cwp->message == WM_INITDIALOG) {
    ++confirmed;
    PostMessage(cwp->hwnd, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(confirmHook, code, wParam, lParam);
}

// Reads the whole file as text. A file that cannot be opened gives an empty string, so the
// searches in it fail instead of the read.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(ControlRoom, PrintsEveryThresholdsLinesToPdfThroughTheReportManager) {
  // The check of the printed page needs two external tools; without them the test is skipped, not
  // failed.
  if (std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") != 0)
    GTEST_SKIP() << "poppler-utils missing";
  Restore();
  // Without thresholds there is nothing to report: a warning, and no report object.
  confirmHook = SetWindowsHookEx(WH_CALLWNDPROC, &ConfirmDialogs, 0, GetCurrentTask());
  confirmed = 0;
  // The warning box is modal, so this call does not return until the box is closed. The hook has
  // to be in place beforehand, or the test would wait for an operator.
  EXPECT_EQ(GSend(0, room_, om::report_window::OM_REPORT_MAKE), 0);
  EXPECT_EQ(confirmed, 1) << "the warning box";
  const char* names[] = {"ifInOctets.1 inbound", "ifOutOctets.1 outbound", "sysUpTime.0"};
  for (int i = 0; i < 3; ++i) {
    const DWORD id = NewThreshold();
    GSend(0, id, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(names[i]));
    LevelList& levels = static_cast<ThresholdObject*>(hubx::ObjectPointer(id))->Levels();
    const int level = levels.AddLevel();
    ASSERT_GE(level, 0);
    // Gives the thresholds levels at 50, 60 and 70. The middle one has type 2, which the report
    // words as "Level below"; the other two have type 4, worded as "Level crossing upward". The
    // searches in the printed page rely on these pairs.
    levels.At(level).SetValue(50 + 10 * i);
    levels.At(level).SetType(i == 1 ? 2 : 4);
  }
  confirmed = 0;
  const reportmgr::PrintResult printed = reportmgr::PrintWindowReport(room_, desktop_.Frame());
  UnhookWindowsHookEx(confirmHook);
  EXPECT_EQ(confirmed, 1) << "the Print dialog";
  ASSERT_TRUE(printed.printed);
  EXPECT_EQ(printed.pages, 1);
  IdArray reports;
  ListInstances("ControlRoomReport", reports);
  EXPECT_EQ(reports.size(), 1u);
  const std::filesystem::path pdf = dir_ / "PRINT.PDF", info = dir_ / "print.info", text = dir_ / "print.txt";
  ASSERT_EQ(std::system(("pdfinfo " + pdf.string() + " > " + info.string()).c_str()), 0);
  EXPECT_NE(ReadFile(info).find("Title:           Control Room"), std::string::npos) << ReadFile(info);
  // The -layout option keeps the columns of the page as runs of spaces; without it the padded
  // "Threshold:       " label could not be found in the text.
  ASSERT_EQ(std::system(("pdftotext -layout " + pdf.string() + " " + text.string()).c_str()), 0);
  const std::string page = ReadFile(text);
  EXPECT_NE(page.find("Control room: 3 thresholds"), std::string::npos) << page;
  for (const char* name : names)
    EXPECT_NE(page.find(std::string("Threshold:       ") + name), std::string::npos) << name;
  EXPECT_NE(page.find("Level crossing upward 50:"), std::string::npos) << page;
  EXPECT_NE(page.find("Level below 60:"), std::string::npos) << page;
  EXPECT_NE(page.find("Level crossing upward 70:"), std::string::npos) << page;
  EXPECT_EQ(std::count(page.begin(), page.end(), '\t'), 0);

  // A second run makes a new report object and the first goes.
  confirmHook = SetWindowsHookEx(WH_CALLWNDPROC, &ConfirmDialogs, 0, GetCurrentTask());
  ASSERT_TRUE(reportmgr::PrintWindowReport(room_, desktop_.Frame()).printed);
  UnhookWindowsHookEx(confirmHook);
  Settle();
  // The array is emptied in the call itself, so that the id listed after the first run cannot be
  // counted again.
  ListInstances("ControlRoomReport", reports = {});
  EXPECT_EQ(reports.size(), 1u) << "one report object at a time";
}

TEST_F(ControlRoom, ComesBackFromTheDesktopFileWithItsThresholdsAndToolBar) {
  Restore();
  const DWORD a = NewThreshold(), b = NewThreshold();
  GSend(0, a, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>("Inbound"));
  GSend(0, b, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>("Outbound"));
  // Moves the maximum from the default 100 to 200. A threshold restored with mere defaults would
  // then be noticed, which an unchanged range could not show.
  GSend(0, b, om::threshold::OM_STEP_RANGE, om::threshold::kRaiseMaximum);
  const std::string path = (dir_ / hostdesktop::kDesktopFileName).string();
  ASSERT_TRUE(hostdesktop::SaveDesktop(path, desktop_.MdiClient()).saved);
  // Shutting the class down removes the control room and its thresholds and clears the id in
  // Module(), so whatever is found later must come from the saved file.
  GSend(0, roomClass_, om::classobj::OM_SHUT_DOWN_CLASS);
  Settle();
  EXPECT_FALSE(IconContainer::Exists(a)) << "the thresholds went with the control room";
  EXPECT_EQ(Module().controlRoomId, 0u);

  roomClass_ = RegisterControlPanelClass(1);
  ASSERT_TRUE(IsValidObjectId(roomClass_));
  EXPECT_EQ(Module().controlRoomId, 0u) << "restoring makes no control room";
  const hostdesktop::RestoreResult restored = hostdesktop::RestoreDesktop(path);
  Settle();
  ASSERT_TRUE(restored.read);
  room_ = Module().controlRoomId;
  ASSERT_TRUE(IsValidObjectId(room_));
  EXPECT_EQ(GSend(0, roomClass_, om::classobj::OM_CREATE), 0) << "still one control room";
  ASSERT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 2);
  std::vector<std::string> names;
  for (LPARAM i = 0; i < 2; ++i) {
    const auto child = static_cast<DWORD>(GSend(0, room_, om::window::OM_GET_CHILD_AT, i));
    names.push_back(TextOf(GSend(0, child, om::object::OM_GET_NAME)));
    // The order of the children after a restore is not taken for granted: each is recognised by
    // its name and then compared with the cell it had when saved, the first for "Inbound" and the
    // second for "Outbound".
    const POINT cell = CellOf(child);
    EXPECT_EQ(cell.y, 0);
    EXPECT_EQ(cell.x, names.back() == "Inbound" ? 0 : 200) << names.back();
    if (names.back() == "Outbound") {
      EXPECT_EQ(static_cast<ThresholdObject*>(hubx::ObjectPointer(child))->Maximum(), 200);
    }
  }
  // The loop alone would also accept the same threshold twice; the two counts make sure that both
  // names came back once.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Inbound"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Outbound"), 1);
  EXPECT_EQ(TextOf(GSend(0, room_, om::object::OM_GET_NAME)), "Control Room");
  ASSERT_EQ(GSend(0, room_, om::window::OM_TB_COUNT), 16);
  // The control room must find its buttons again on the restored bar, in the same mapping as on a
  // new one: Buttons()[2] is entry 3.
  for (DWORD button : Room().Buttons()) EXPECT_TRUE(IsValidObjectId(button));
  EXPECT_EQ(Room().Buttons()[2], static_cast<DWORD>(GSend(0, room_, om::window::OM_TB_GET_AT, 3))) << "the switch";
  EXPECT_EQ(GSend(0, roomClass_, 41), 1) << "the host's word after a restore";
  EXPECT_EQ(Module().controlRoomId, room_) << "changes nothing when the control room came back";
}

TEST_F(ControlRoom, ADesktopFileWithoutAControlRoomGetsOneAfterItsRestore) {
  // Shutting the class down and registering it with 1 gives the state after reading a desktop file
  // that held no control room: the class is there, its instance is not.
  GSend(0, roomClass_, om::classobj::OM_SHUT_DOWN_CLASS);
  Settle();
  roomClass_ = RegisterControlPanelClass(1);
  ASSERT_EQ(Module().controlRoomId, 0u);
  // Message 41 makes up for the missing control room. It answers 1 here as it does when one
  // already exists, so the id in Module() has to be read to see the difference.
  EXPECT_EQ(GSend(0, roomClass_, 41), 1);
  Settle();
  room_ = Module().controlRoomId;
  ASSERT_TRUE(IsValidObjectId(room_));
  EXPECT_TRUE(IsIconic(Window())) << "made as at a first start";
  EXPECT_EQ(GSend(0, room_, om::window::OM_TB_COUNT), 16);
}

// With the spin-control module on the module path the customize dialog comes up for every dropped
// variable, and the operator answers it.
class ControlRoomWithDialogs : public ControlRoom {
 protected:
  // The module path is set before the base class builds the control room and is removed after it
  // has been taken down, so the spin-control module can be found during the whole life of the
  // fixture and later tests run without it.
  void SetUp() override {
    setenv("TOLVEX_MODULE_PATH", MUSCROLL_DIR, 1);
    ControlRoom::SetUp();
  }
  void TearDown() override {
    ControlRoom::TearDown();
    unsetenv("TOLVEX_MODULE_PATH");
  }
  // The cursor over the control room's client point.
  void PointAt(POINT client) {
    // MouseMove takes screen coordinates, and the conversion changes just the local copy of the
    // point. The drop message carries no position, so the cursor decides whether a drop hits a
    // threshold or an empty spot; set it before dropping.
    ClientToScreen(Window(), &client);
    win::Session::Current()->MouseMove(client.x, client.y);
  }
  // Drops the object with the operator answering each customize dialog that comes up in turn.
  void DropAnswering(DWORD object, const std::vector<int>& answers) {
    // Makes one step for each expected dialog, in order. A step returns false as long as another
    // window is active and true once it has clicked its answer. The operator must exist before the
    // drop is sent, because the dialogs come up while it is being handled. Done() then fails the
    // test if fewer dialogs appeared than answers were given.
    std::vector<win_test::DialogOperator::Step> steps;
    for (int answer : answers)
      steps.push_back([answer](HWND active) {
        if (win_test::DialogOperator::TextOf(active) != "Customize Threshold") return false;
        win_test::DialogOperator::Click(active, answer);
        return true;
      });
    win_test::DialogOperator op(std::move(steps));
    EXPECT_EQ(GSend(0, room_, om::drop_target::OM_DROP, object, 0), 1);
    Settle();
    EXPECT_TRUE(op.Done()) << op.StepsDone() << " of " << answers.size() << " dialogs answered";
  }
  // Casts without checking, so the id must be that of a living threshold.
  DWORD VariableOf(DWORD threshold) {
    return static_cast<ThresholdObject*>(hubx::ObjectPointer(threshold))->VariableId();
  }
};

TEST_F(ControlRoomWithDialogs, AVariableDroppedOnAnEmptySpotBecomesAThresholdInTheNextFreeCell) {
  Restore();
  // Fills the first row, so that the next free cell is no longer beside the others but at the
  // start of the second row.
  for (int i = 0; i < 4; ++i) NewThreshold();
  PointAt(POINT{5, 205});  // below the first row: nothing there
  const DWORD variable = NewVariable("ifInOctets.1");
  DropAnswering(variable, {IDOK});
  ASSERT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 5);
  DWORD made = 0;
  for (LPARAM i = 0; i < 5; ++i) {
    const auto child = static_cast<DWORD>(GSend(0, room_, om::window::OM_GET_CHILD_AT, i));
    // The drop does not return the id of the threshold it made, so it is found by the variable it
    // watches. `made` stays 0 if none does.
    if (VariableOf(child) == variable) made = child;
  }
  ASSERT_TRUE(IsValidObjectId(made)) << "the new threshold watches the variable";
  EXPECT_EQ(CellOf(made).x, 0);
  EXPECT_EQ(CellOf(made).y, 200) << "the fifth threshold: second row, first column";
  EXPECT_EQ(TextOf(GSend(0, made, om::object::OM_GET_NAME)), "ifInOctets.1");
}

TEST_F(ControlRoomWithDialogs, AVariableDroppedOnAThresholdReplacesItsOwnUnlessCancelled) {
  Restore();
  PointAt(POINT{5, 205});
  const DWORD first = NewVariable("first");
  DropAnswering(first, {IDOK});
  ASSERT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 1);
  const auto threshold = static_cast<DWORD>(GSend(0, room_, om::window::OM_GET_CHILD_AT, 0));
  ASSERT_EQ(VariableOf(threshold), first);

  PointAt(POINT{100, 100});  // on the threshold's cell
  const DWORD refused = NewVariable("refused");
  // Cancelling the dialog refuses the variable, but the drop itself still counts as taken, which
  // is why DropAnswering can expect the answer 1 here too.
  DropAnswering(refused, {IDCANCEL});
  EXPECT_FALSE(IconContainer::Exists(refused)) << "the cancelled variable is shut down";
  EXPECT_EQ(VariableOf(threshold), first) << "and the threshold keeps its own";
  EXPECT_EQ(TextOf(GSend(0, threshold, om::object::OM_GET_NAME)), "first");

  // An array of three on it: the first replaces the threshold's variable, the others make two new ones.
  const auto array = static_cast<DWORD>(GSend(0, FindClass("Object Array Class"), om::classobj::OM_CREATE));
  std::vector<DWORD> three;
  for (const char* name : {"a", "b", "c"}) {
    three.push_back(NewVariable(name));
    GSend(0, array, 32, three.back());
  }
  PointAt(POINT{100, 100});  // the operator's clicks in the dialog moved the cursor
  // Three variables bring up three dialogs, one after another, and all are accepted. The first
  // goes to the threshold under the cursor, whose old variable is then no longer needed.
  DropAnswering(array, {IDOK, IDOK, IDOK});
  EXPECT_EQ(VariableOf(threshold), three[0]);
  EXPECT_FALSE(IconContainer::Exists(first)) << "the replaced variable is shut down";
  EXPECT_FALSE(IconContainer::Exists(array));
  // The existing threshold plus two new ones, for the second and third variable; the first made
  // none.
  ASSERT_EQ(GSend(0, room_, om::window::OM_COUNT_CHILDREN), 3);
  std::vector<DWORD> watched;
  for (LPARAM i = 0; i < 3; ++i)
    watched.push_back(VariableOf(static_cast<DWORD>(GSend(0, room_, om::window::OM_GET_CHILD_AT, i))));
  // Which new threshold got which variable is left open; it is enough that each of the three is
  // watched exactly once.
  for (DWORD v : three) EXPECT_EQ(std::count(watched.begin(), watched.end(), v), 1) << v;
}

}  // namespace
