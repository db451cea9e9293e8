// A desktop session with the host classes, a small MDI desktop standing in for the host's, and
// test classes of icons, windows, tool-bar frames, tool buttons and a trap manager that knows four
// severity colours.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "message_box.h"
#include "object_directory.h"
#include "qvarchive.h"
#include "toolbar_frame.h"
#include "win_session.h"
#include "windows.h"

namespace window_test {

inline std::vector<std::pair<DWORD, WORD>>& Heard() {
  static std::vector<std::pair<DWORD, WORD>> heard;
  return heard;
}
inline std::vector<WORD> HeardBy(DWORD id) {
  std::vector<WORD> out;
  for (auto [who, m] : Heard())
    if (who == id) out.push_back(m);
  return out;
}

// An object shown as an icon, with an order key of its choosing.
class TestIcon : public IconContainer {
 public:
  explicit TestIcon(DWORD cls) : IconContainer(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::icon::OM_GET_ORDER_KEY) return orderKey;
    if (m == om::object::OM_IS_PERSISTENT) return 1;
    if (m == om::window::OM_OPEN || m == om::icon::OM_SELECTED || m == om::icon::OM_DESELECTED)
      Heard().push_back({objectId_, m});
    return IconContainer::OnMessage(s, m, p1, p2);
  }
  LONG orderKey = 0;
};

class TestWindow : public QVWindow {
 public:
  explicit TestWindow(DWORD cls) : QVWindow(cls, 0, 0, 0, 0, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::object::OM_IS_PERSISTENT) return 1;
    return QVWindow::OnMessage(s, m, p1, p2);
  }
};

class TestFrame : public ToolBarFrame {
 public:
  explicit TestFrame(DWORD cls) : ToolBarFrame(cls, 0, 0, 0, 0, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::object::OM_IS_PERSISTENT) return 1;
    return ToolBarFrame::OnMessage(s, m, p1, p2);
  }
};

// A button 24 x 22 that draws itself as a black square and notes what its frame tells it.
class TestButton : public QVLeaf {
 public:
  explicit TestButton(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    using namespace om::tool_button;
    switch (m) {
      case OM_BUTTON_SIZE:
        return MAKELONG(24, 22);
      case OM_BUTTON_DRAW: {
        draws.push_back(POINT{static_cast<SHORT>(LOWORD(p2)), static_cast<SHORT>(HIWORD(p2))});
        RECT r{LOWORD(p2), HIWORD(p2), LOWORD(p2) + 24, HIWORD(p2) + 22};
        FillRect(static_cast<HDC>(p1), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return 1;
      }
      case OM_BUTTON_OWNER:
      case OM_BUTTON_PRESSED:
      case OM_BUTTON_LEFT:
      case OM_BUTTON_BACK:
      case OM_BUTTON_RELEASED:
      case OM_BUTTON_CANCELLED:
        Heard().push_back({objectId_, m});
        return 1;
      case om::object::OM_IS_PERSISTENT:
        return 1;
      default:
        return QVLeaf::OnMessage(s, m, p1, p2);
    }
  }
  std::vector<POINT> draws;
};

// The trap manager as the icons ask it: severity colours 0 to 3.
class TrapManager : public QVLeaf {
 public:
  explicit TrapManager(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m != 33) return QVLeaf::OnMessage(s, m, p1, p2);
    static const COLORREF colors[] = {RGB(0, 128, 0), RGB(255, 255, 0), RGB(255, 128, 0), RGB(255, 0, 0)};
    auto* color = reinterpret_cast<DWORD*>(p2);
    if (!color || LOWORD(p1) >= 4) return 0;
    *color = colors[LOWORD(p1)];
    return 1;
  }
};

QV_EXPORT inline LRESULT WINDOWTESTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

template <typename T>
class TestClass : public QVClassObject {
 public:
  explicit TestClass(const char* name) : QVClassObject(0, name) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_CREATE) return CreateInstance(new T(objectId_));
    if (m == om::classobj::OM_LOAD) return LoadInstance(new T(objectId_), p1, p2);
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
  static DWORD Register(const char* name) { return (new TestClass<T>(name))->QVClassObject::Register(&WINDOWTESTGATE); }
};

// The host desktop the window objects open in: a frame with an MDI client.
class TestDesktop : public hostobjects::HostDesktop {
 public:
  void Open() {
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "Test Host Frame";
    RegisterClass(&wc);
    wc.lpfnWndProc = DefMDIChildProc;
    wc.style = CS_DBLCLKS;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "Tolvex Window";
    RegisterClass(&wc);
    frame = CreateWindow("Test Host Frame", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480,
                         0, 0, 0, nullptr);
    hostobjects::SetDesktop(this);
    hostobjects::SetMainWindow(frame);
  }
  void Close() {
    hostobjects::SetDesktop(nullptr);
    hostobjects::SetMainWindow(0);
    DestroyWindow(frame);
    UnregisterClass("Test Host Frame", 0);
    UnregisterClass("Tolvex Window", 0);
  }
  static LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CREATE) {
      CLIENTCREATESTRUCT ccs{0, 0xFF00};
      client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, h, 0, 0, &ccs);
      return 0;
    }
    return DefFrameProc(h, client, m, w, l);
  }
  HWND MdiClient() override { return client; }
  LPCSTR ChildClassName() override { return "Tolvex Window"; }
  void InitialRect(RECT* r) override { *r = RECT{10, 10, 310, 230}; }
  DWORD CurrentObject() override { return 0; }
  void MergeMenu(HMENU) override {}
  void UnmergeMenu(HMENU) override {}
  void RedrawMenuBar() override {}
  void WindowGone(HWND) override {}
  LRESULT HostCommand(WORD) override { return 0; }
  void EntriesChanged() override {}
  void StatusChanged() override {}
  void TrapLineAdded(const hostobjects::TrapLine&) override {}
  HFONT Font() override { return 0; }

  HWND frame = 0;
  static inline HWND client = 0;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hubx::Reset();
    Heard().clear();
    win::user::RegisterStandardClasses();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
    desktop.Open();
    icons = TestClass<TestIcon>::Register("Test Icon");
    windows = TestClass<TestWindow>::Register("Test Window");
    frames = TestClass<TestFrame>::Register("Test Frame");
    buttons = TestClass<TestButton>::Register("Test Button");
    trapManagers = TestClass<TrapManager>::Register("AlertVoyager");
    session.RunUntilIdle();
  }
  void TearDown() override {
    for (DWORD cls : {icons, windows, frames, buttons, trapManagers}) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    hubx::DispatchPosts();
    if (DWORD archive = FindClass("QVArchive")) GSend(0, archive, om::classobj::OM_SHUT_DOWN_CLASS);
    hostobjects::ShutDownHostClasses();
    desktop.Close();
    hubx::DispatchPosts();
    EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
    hubx::Reset();
  }

  DWORD Make(DWORD cls) { return static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE)); }
  template <typename T>
  T* Object(DWORD id) {
    return static_cast<T*>(static_cast<QVLeaf*>(hubx::ObjectPointer(id)));
  }
  // Drops `child` into `window` at its next free cell.
  bool DropAtNextCell(DWORD window, DWORD child) {
    RECT cell{};
    return GSend(0, window, om::window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(&cell)) &&
           GSend(0, window, om::window::OM_DROP, child, reinterpret_cast<LPARAM>(&cell)) == 1;
  }
  HWND Open(DWORD window) {
    GSend(0, window, om::window::OM_OPEN);
    session.RunUntilIdle();
    return static_cast<HWND>(GSend(0, window, om::window::OM_GET_WINDOW_HANDLE));
  }
  void Pump() {
    for (int i = 0; i < 5; ++i) {
      session.RunUntilIdle();
      hubx::DispatchPosts();
    }
  }
  // A window's client point on the screen.
  POINT Screen(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
  }
  void Click(HWND window, int x, int y, UINT down = WM_LBUTTONDOWN) {
    const POINT p = Screen(window, x, y);
    session.MouseMove(p.x, p.y);
    session.MouseButton(down, p.x, p.y);
    session.MouseButton(WM_LBUTTONUP, p.x, p.y);
    Pump();
  }

  // An archive on memory: writes `object` and answers the block.
  void* Save(DWORD object) {
    using namespace om::archive;
    void* block = nullptr;
    const auto arc = static_cast<DWORD>(GSend(0, FindClass("QVArchive"), om::classobj::OM_CREATE,
                                              reinterpret_cast<LPARAM>(&block), QVARCHIVE_ON_MEMORY));
    EXPECT_EQ(GSend(0, arc, OM_ARC_OPEN_WRITE), 0);
    EXPECT_EQ(GSend(0, arc, OM_ARC_WRITE_OBJECT, object), 1);
    EXPECT_EQ(GSend(0, arc, OM_ARC_CLOSE), 0);
    GSend(0, arc, OM_DESTROY);
    return block;
  }
  DWORD Restore(void* block) {
    using namespace om::archive;
    const auto arc = static_cast<DWORD>(GSend(0, FindClass("QVArchive"), om::classobj::OM_CREATE,
                                              reinterpret_cast<LPARAM>(&block), QVARCHIVE_ON_MEMORY));
    EXPECT_EQ(GSend(0, arc, OM_ARC_OPEN_READ), 0);
    const auto id = static_cast<DWORD>(GSend(0, arc, OM_ARC_READ_OBJECT));
    GSend(0, arc, OM_ARC_CLOSE);
    GSend(0, arc, OM_DESTROY);
    return id;
  }

  win::Session session;
  TestDesktop desktop;
  DWORD icons = 0, windows = 0, frames = 0, buttons = 0, trapManagers = 0;
};

}  // namespace window_test
