// The host's drag and drop, driven as the operator drives it: a source starts a drag of a
// "Variable Entity" while the button is held, the mouse passes a window object that refuses it and
// one that takes it, and the drag ends by a drop, Escape or a lost capture.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "window_fixture.h"

namespace {

using namespace window_test;
using namespace om::drop_target;

// One message as its receiver heard it. `at` is filled in for OM_DRAG_OVER, where p2 points to a
// POINT: the point is copied while the message is handled, so no test has to follow that pointer
// later.
struct Heard {
  DWORD who;
  WORD message;
  LPARAM p1, p2;
  POINT at;
};
// Needs both a valid id and an object behind it, so it turns false once a dragged entity has been
// destroyed.
bool Registered(DWORD id) { return IsValidObjectId(id) && hubx::ObjectPointer(id) != nullptr; }

// One log for sources and targets together, so the order of messages between different objects can
// be checked. It outlives a test, which is why SetUp clears it.
std::vector<Heard>& Log() {
  static std::vector<Heard> log;
  return log;
}
// Picks out what one object heard, in the order it heard it.
std::vector<WORD> MessagesOf(DWORD id) {
  std::vector<WORD> out;
  for (const Heard& h : Log())
    if (h.who == id) out.push_back(h.message);
  return out;
}

// Starts a drag as an agent window does (700), answers a target's conversion request as it does
// (38: 0, the variables come later) and destroys the entity it made when told to.
class Source : public QVLeaf {
 public:
  explicit Source(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    switch (m) {
      case 700: {
        // The entity is stored before the agent is asked, and the next 700 overwrites it: a test
        // that needs the id must read it before it starts another drag.
        entity = static_cast<DWORD>(GSend(0, FindClass("Variable Entity"), om::classobj::OM_CREATE));
        // The caller's p1 goes on as the drag's flags, and the agent's answer (1 when it took the
        // drag) becomes the answer to 700.
        return Send(GetInstanceOfClass("DDAgent Class", 0), om::drag_agent::OM_DD_START_DRAG, entity, p1);
      }
      case OM_DROP_CONVERT:
        Log().push_back({objectId_, m, p1, p2, {}});
        return 0;
      case OM_DRAG_DISCARD:
      case OM_DRAG_DISCARD_ENDED:
        Log().push_back({objectId_, m, p1, p2, {}});
        // The source made the entity, so it destroys it on either message. The two are handled
        // alike here and differ just in what the log shows.
        GSend(0, static_cast<DWORD>(p1), OM_DESTROY);
        return 1;
      default:
        return QVLeaf::OnMessage(s, m, p1, p2);
    }
  }
  DWORD entity = 0;
};

// A window object that takes a "Variable Entity" when `takes` is set and, as the control room does,
// asks the source for the variables on the drop.
class Target : public QVWindow {
 public:
  explicit Target(DWORD cls) : QVWindow(cls, 0, 0, 0, 0, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    switch (m) {
      case OM_DRAG_TEST:
        Log().push_back({objectId_, m, p1, p2, {}});
        // The answer decides what follows: after a 1 the agent sends OM_DRAG_OVER for moves over
        // this window, after a 0 it sends nothing more until the window is entered again.
        return takes ? 1 : 0;
      case OM_DRAG_OVER:
        Log().push_back({objectId_, m, p1, p2, *reinterpret_cast<POINT*>(p2)});
        return 0;
      case OM_DROP:
        Log().push_back({objectId_, m, p1, p2, {}});
        // The request goes out from inside the drop, to the source named in p2, so the log shows
        // OM_DROP_CONVERT after OM_DROP and before the source is told to discard.
        Send(static_cast<DWORD>(p2), OM_DROP_CONVERT, p1, objectId_);
        return 1;
      case OM_DRAG_LEAVE:
      case OM_DRAG_CANCELLED:
        Log().push_back({objectId_, m, p1, p2, {}});
        return 0;
      default:
        return QVWindow::OnMessage(s, m, p1, p2);
    }
  }
  bool takes = false;
};

class DragDrop : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Log().clear();
    sources = TestClass<Source>::Register("Test Source");
    targets = TestClass<Target>::Register("Test Target");
    source = Make(sources);
    refusing = Make(targets);
    taking = Make(targets);
    // Targets refuse by default, so `refusing` needs no setting of its own.
    Object<Target>(taking)->takes = true;
    refusingWindow = Open(refusing);
    takingWindow = Open(taking);
    // The windows stand side by side with a gap: the first ends at x = 10 + 280 = 290, the second
    // starts at 330. Both end at y = 210, well above the point (5, 470) where drags begin.
    SetWindowPos(refusingWindow, 0, 10, 10, 280, 200, SWP_NOZORDER);
    SetWindowPos(takingWindow, 0, 330, 10, 280, 200, SWP_NOZORDER);
    Pump();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the test classes go before the fixture they were
    // registered in.
    for (DWORD cls : {sources, targets}) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    WindowTest::TearDown();
  }
  // The button goes down on nothing and the source starts the drag (as the list box's owner does
  // once the mouse has moved with the button held).
  LRESULT StartDrag(LPARAM flags = 1) {
    session.MouseMove(5, 470);
    session.MouseButton(WM_LBUTTONDOWN, 5, 470);
    // The press has to be delivered before the source asks for the drag, because a drag runs while
    // the button is held.
    Pump();
    return GSend(0, source, 700, flags);
  }
  void MoveTo(HWND window, int x, int y) {
    // Callers give client coordinates of the window; the session's mouse takes screen coordinates.
    const POINT p = Screen(window, x, y);
    session.MouseMove(p.x, p.y);
    Pump();
  }
  void ReleaseOn(HWND window, int x, int y) {
    const POINT p = Screen(window, x, y);
    // Sends no move first. A test that expects a drop has to bring the cursor over the window with
    // MoveTo beforehand.
    session.MouseButton(WM_LBUTTONUP, p.x, p.y);
    Pump();
  }
  // Reads the id through the source object, so it must be called while the source still exists.
  DWORD Entity() { return Object<Source>(source)->entity; }

  DWORD sources = 0, targets = 0, source = 0, refusing = 0, taking = 0;
  HWND refusingWindow = 0, takingWindow = 0;
};

TEST_F(DragDrop, ADropOnATargetThatTakesItAsksTheSourceAndGivesTheEntityBack) {
  ASSERT_EQ(StartDrag(5), 1);
  const DWORD entity = Entity();
  EXPECT_NE(GetCapture(), 0) << "the drag holds the mouse";
  MoveTo(refusingWindow, 50, 50);
  EXPECT_EQ(MessagesOf(refusing), std::vector<WORD>{OM_DRAG_TEST}) << "asked once, then left alone";
  MoveTo(refusingWindow, 60, 60);
  EXPECT_EQ(MessagesOf(refusing), std::vector<WORD>{OM_DRAG_TEST});
  MoveTo(takingWindow, 40, 30);
  MoveTo(takingWindow, 41, 31);
  EXPECT_EQ(MessagesOf(taking), (std::vector<WORD>{OM_DRAG_TEST, OM_DRAG_OVER, OM_DRAG_OVER}));
  // Entry 0 is the refusing window's test, entry 1 the taking window's, and entries 2 and 3 are
  // the two moves over it.
  const Heard& test = Log()[1];
  EXPECT_EQ(test.p1, entity);
  EXPECT_EQ(test.p2, source) << "the target learns who dragged";
  // MoveTo turned client point (41, 31) into a screen point, and the agent has to turn it back for
  // the target.
  EXPECT_EQ(Log().back().at.x, 41) << "moves over it come in its client's coordinates";
  EXPECT_EQ(Log().back().at.y, 31);
  MoveTo(refusingWindow, 50, 50);
  EXPECT_EQ(MessagesOf(taking).back(), OM_DRAG_LEAVE) << "the cursor left it";
  EXPECT_EQ(MessagesOf(refusing).size(), 2u) << "a window entered again is asked again";
  MoveTo(takingWindow, 40, 30);
  // Cleared with the cursor already over the target, so the three entries checked below come from
  // the release alone.
  Log().clear();
  ReleaseOn(takingWindow, 40, 30);
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(Log()[0].who, taking);
  EXPECT_EQ(Log()[0].message, OM_DROP);
  EXPECT_EQ(Log()[0].p1, entity);
  EXPECT_EQ(Log()[0].p2, source);
  EXPECT_EQ(Log()[1].who, source);
  EXPECT_EQ(Log()[1].message, OM_DROP_CONVERT);
  EXPECT_EQ(Log()[1].p2, taking);
  EXPECT_EQ(Log()[2].who, source);
  EXPECT_EQ(Log()[2].message, OM_DRAG_DISCARD) << "the drop was taken: the source's work goes on";
  EXPECT_EQ(Log()[2].p1, entity);
  EXPECT_FALSE(Registered(entity));
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(StartDrag(), 1) << "the next drag can start";
  // Ends the second drag, so that neither it nor the mouse capture is left over for TearDown.
  ReleaseOn(refusingWindow, 50, 50);
}

TEST_F(DragDrop, ADragThatEndsWithoutATakenDropEndsTheSourcesOperation) {
  enum class End { Escape, CaptureLost, RightButton, OnARefusingWindow, OnNothing };
  // All five ends run against one agent, so each StartDrag that answers 1 also shows that the end
  // before it left the agent ready for a new drag.
  for (End end : {End::Escape, End::CaptureLost, End::RightButton, End::OnARefusingWindow, End::OnNothing}) {
    SCOPED_TRACE(static_cast<int>(end));
    Log().clear();
    ASSERT_EQ(StartDrag(), 1);
    const DWORD entity = Entity();
    // Each case starts from a target that has accepted the drag, so there is a target to be told
    // of the end.
    MoveTo(takingWindow, 40, 30);
    switch (end) {
      case End::Escape:
        session.KeyDown(VK_ESCAPE);
        session.KeyUp(VK_ESCAPE);
        Pump();
        break;
      case End::CaptureLost:
        // Another window takes the mouse away in mid-drag. The frame gives it up again below, or
        // the check that nothing holds the capture would find the frame.
        SetCapture(desktop.frame);
        MoveTo(takingWindow, 50, 40);
        ReleaseCapture();
        break;
      case End::RightButton: {
        const POINT p = Screen(takingWindow, 40, 30);
        session.MouseButton(WM_RBUTTONDOWN, p.x, p.y);
        session.MouseButton(WM_RBUTTONUP, p.x, p.y);
        Pump();
        break;
      }
      case End::OnARefusingWindow:
        MoveTo(refusingWindow, 50, 50);
        ReleaseOn(refusingWindow, 50, 50);
        break;
      case End::OnNothing:
        session.MouseMove(5, 470);
        session.MouseButton(WM_LBUTTONUP, 5, 470);
        Pump();
        break;
    }
    const std::vector<WORD> heard = MessagesOf(taking);
    ASSERT_FALSE(heard.empty());
    // In these two cases the cursor leaves the taking window before the button is released, so the
    // last thing that window hears is the leave. In the other three it is still under the cursor
    // and hears the cancel.
    const bool passedOn = end == End::OnARefusingWindow || end == End::OnNothing;
    EXPECT_EQ(heard.back(), passedOn ? OM_DRAG_LEAVE : OM_DRAG_CANCELLED);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), OM_DROP), 0);
    // Compares the source's whole log: one message, and no request to convert.
    EXPECT_EQ(MessagesOf(source), std::vector<WORD>{OM_DRAG_DISCARD_ENDED});
    EXPECT_FALSE(Registered(entity));
    EXPECT_EQ(GetCapture(), 0);
  }
}

TEST_F(DragDrop, EscapeEndsTheDragAndGoesNowhereElse) {
  std::vector<WPARAM> keys;
  // A window procedure must be a lambda without captures, which can't reach the local `keys` but
  // can use a static pointer to it.
  static std::vector<WPARAM>* seen = nullptr;
  seen = &keys;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_KEYDOWN && seen) seen->push_back(w);
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "Key Witness";
  RegisterClass(&wc);
  const HWND witness = CreateWindow("Key Witness", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, takingWindow, 0, 0, nullptr);
  // Takes the focus before the drag starts, so a key that the drag does not swallow arrives here.
  SetFocus(witness);
  ASSERT_EQ(StartDrag(), 1);
  session.KeyDown(VK_ESCAPE);
  session.KeyUp(VK_ESCAPE);
  // Shows that the witness does hear keys and that they flow again after the cancel. Without it an
  // empty list would prove nothing.
  session.KeyDown('A');
  session.KeyUp('A');
  Pump();
  EXPECT_EQ(keys, std::vector<WPARAM>{'A'}) << "the Escape that cancelled the drag is not passed on";
  EXPECT_EQ(MessagesOf(source), std::vector<WORD>{OM_DRAG_DISCARD_ENDED});
  // The window goes before its class, since a class can't be unregistered while a window of it
  // exists.
  DestroyWindow(witness);
  UnregisterClass("Key Witness", 0);
  // `keys` dies with this test, so the static pointer must not keep its address.
  seen = nullptr;
}

TEST_F(DragDrop, AStartThatCannotBeTakenAndASourceThatWentAway) {
  const DWORD agent = GetInstanceOfClass("DDAgent Class", 0);
  ASSERT_TRUE(Registered(agent));
  EXPECT_EQ(GSend(source, agent, om::drag_agent::OM_DD_START_DRAG, 0, 1), 0) << "nothing to drag";
  EXPECT_EQ(GSend(source, agent, om::drag_agent::OM_DD_START_DRAG, 0x7123, 1), 0) << "an id of nothing";
  ASSERT_EQ(StartDrag(), 1);
  const DWORD entity = Entity();
  const DWORD other = static_cast<DWORD>(GSend(0, FindClass("Variable Entity"), om::classobj::OM_CREATE));
  EXPECT_EQ(GSend(source, agent, om::drag_agent::OM_DD_START_DRAG, other, 1), 0) << "one drag at a time";
  // The agent refused this entity and no source knows of it, so the test destroys it itself.
  GSend(0, other, OM_DESTROY);
  // The source's window closes while its entity is dragged: the agent destroys the entity itself.
  GSend(0, source, OM_DESTROY);
  MoveTo(takingWindow, 40, 30);
  ReleaseOn(takingWindow, 40, 30);
  // The target still gets its drop, though its conversion request now goes to an id whose object
  // is gone.
  EXPECT_EQ(MessagesOf(taking).back(), OM_DROP);
  EXPECT_FALSE(Registered(entity));
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(DragDrop, ATargetDestroyedUnderTheCursorIsNotToldMore) {
  ASSERT_EQ(StartDrag(), 1);
  MoveTo(takingWindow, 40, 30);
  GSend(0, taking, OM_DESTROY);
  Pump();
  Log().clear();
  // Raw coordinates, because there is no window left to convert from. (400, 100) lies in the area
  // the target covered, x 330 to 610 and y 10 to 210.
  session.MouseButton(WM_LBUTTONUP, 400, 100);
  Pump();
  // With the target gone the release counts as a drag without a taken drop, so the source hears
  // the ending form of the discard.
  EXPECT_EQ(MessagesOf(source), std::vector<WORD>{OM_DRAG_DISCARD_ENDED});
}

}  // namespace
