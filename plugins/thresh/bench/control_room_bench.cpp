// What a control room of 500 thresholds costs: each samples a variable every second and checks two
// levels (one of them crossed in every round, so an event reaches the trap manager stand-in), as the
// process CPU time per second of session time (goal: under 5 % of one core); and one full repaint,
// the 500 instruments drawn into their cells (goal: under 10 ms). Each also with the thresholds in the
// real control room on the host desktop: its window (800 x 600) shows their bars while they sample, and
// its repaint has every threshold draw its instrument. No peer does this work. Run with the Windows
// directory of a test (TOLVEX_WINDIR), like the tests.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

#include "control_panel.h"
#include "control_panel_class.h"
#include "gsend.h"
#include "host_desktop.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "instrument.h"
#include "module_state.h"
#include "object_directory.h"
#include "thresh_fixture.h"
#include "threshold_class.h"
#include "threshold_object.h"
#include "timer_service.h"
#include "variable_messages.h"

namespace {

using namespace thresh;

LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// A variable whose value climbs and falls through 50 every other second.
class SawVariable : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::variable::OM_VAR_GET_VALUE) {
      *reinterpret_cast<double*>(p1) = (++n_ & 1) ? 40.0 : 60.0;
      return 0;
    }
    if (m == om::variable::OM_VAR_SET_INTERVAL || m == om::variable::OM_VAR_GET_ADDRESS) return 0;
    return QVLeaf::OnMessage(s, m, p1, p2);
  }

 private:
  unsigned n_ = 0;
};

class Room : public thresh_test::ThreshFixture {
 public:
  void TestBody() override {}
  // With `inRoom`, the thresholds are the children of the control room, open at 800 x 600 on the desktop.
  void Build(int count, bool inRoom = false) {
    SetUp();
    DWORD timer = 0;
    WORD registered = 0;
    timerClass = GetTimerQueObj(timer, registered);
    cls = RegisterThresholdClass(1);
    if (inRoom) {
      desktop = std::make_unique<hostdesktop::Desktop>();
      desktop->Open(0, SW_SHOWNORMAL);
      RegisterClassQVLeaf();
      REGISTERCLASSQVWINDOW();
      Module().menu = LoadMenu(qv::ResourceModule(), MAKEINTRESOURCE(109));
      roomClass = RegisterControlPanelClass(0);
      room = Module().controlRoomId;
      window = static_cast<HWND>(GSend(0, room, om::window::OM_GET_WINDOW_HANDLE));
      Settle();  // it opens minimised
      SendMessage(desktop->MdiClient(), WM_MDIRESTORE, window, 0);
      // The window as large as a client area of 800 x 600 needs, frame, caption and tool bar around it.
      RECT outer, client;
      GetWindowRect(window, &outer);
      GetClientRect(window, &client);
      SetWindowPos(window, 0, 0, 0, 800 + (outer.right - outer.left) - client.right,
                   600 + (outer.bottom - outer.top) - client.bottom, SWP_NOZORDER);
      Settle();
    }
    varClass = (new QVClassObject(0, "Saw Variable"))->Register(&Gate);
    for (int i = 0; i < count; ++i) {
      auto* v = new SawVariable(varClass, 0);
      v->SetObjectId(static_cast<DWORD>(
          GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, varClass, reinterpret_cast<LPARAM>(v))));
      auto* t = new ThresholdObject(cls, 0, 0, 0, v->ObjectId());
      t->SetObjectId(static_cast<DWORD>(
          GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, cls, reinterpret_cast<LPARAM>(t))));
      t->Levels().CreateAgent(t->ObjectId(), "t");
      t->ApplySettings(1, 0, 0xFFFFFF, RGB(0, 0, 255), 0, 100);
      for (WORD type : {kCrossUp, kAbove}) {
        const int l = t->Levels().AddLevel();
        t->Levels().At(l).SetValue(type == kCrossUp ? 50 : 90);
        t->Levels().At(l).SetType(type);
      }
      t->Restart(FALSE);
      thresholds.push_back(t);
      if (room) {
        RECT cell{};
        GSend(0, room, om::window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(&cell));
        GSend(0, room, om::window::OM_DROP, t->ObjectId(), reinterpret_cast<LPARAM>(&cell));
      }
    }
    Settle();
  }
  void Destroy() {
    if (roomClass) GSend(0, roomClass, om::classobj::OM_SHUT_DOWN_CLASS);
    else
      for (ThresholdObject* t : thresholds) GSend(0, t->ObjectId(), om::object::OM_DESTROY);
    thresholds.clear();
    for (const char* name : {"QVWindow", "QVLeaf"})
      if (desktop)
        if (DWORD c = FindClass(name)) GSend(0, c, om::classobj::OM_SHUT_DOWN_CLASS);
    ShutDownObject(cls);
    ShutDownObject(varClass);
    ShutDownObject(timerClass);
    Settle();
    if (Module().menu) DestroyMenu(Module().menu);
    Module().menu = 0;
    if (desktop) desktop->Close();
    desktop.reset();
    TearDown();
  }
  void RunFor(DWORD ms) {
    for (DWORD t = 0; t < ms; t += 55) {
      session->RunFor(55);
      Settle();
    }
  }
  std::vector<ThresholdObject*> thresholds;
  DWORD cls = 0, varClass = 0, timerClass = 0, roomClass = 0, room = 0;
  std::unique_ptr<hostdesktop::Desktop> desktop;
  HWND window = 0;
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_SamplingCpu(benchmark::State& state) {
  Room room;
  room.Build(500, state.range(0) != 0);
  constexpr DWORD kSessionMs = 10000;
  for (auto _ : state) {
    const double before = CpuSeconds();
    room.RunFor(kSessionMs);
    const double used = CpuSeconds() - before;
    state.SetIterationTime(used);
    state.counters["core_percent"] = 100.0 * used / (kSessionMs / 1000.0);
    state.counters["events"] = static_cast<double>(room.manager->events.size());
    room.manager->events.clear();
  }
  room.Destroy();
}
// Arg 0: the thresholds alone; arg 1: in the control room's open window.
BENCHMARK(BM_SamplingCpu)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The control room's own repaint of its 800 x 600 client area: the window part has every threshold
// draw its instrument (82), the cells outside the client clipped.
void BM_ControlRoomRepaint(benchmark::State& state) {
  Room room;
  room.Build(500, true);
  room.RunFor(2000);
  for (auto _ : state) {
    InvalidateRect(room.window, nullptr, TRUE);
    UpdateWindow(room.window);
  }
  room.Destroy();
}
BENCHMARK(BM_ControlRoomRepaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullRepaint(benchmark::State& state) {
  Room room;
  room.Build(500);
  room.RunFor(2000);
  const HDC dc = CreateCompatibleDC(0);
  // Arg 1 and 0: every cell on a surface that holds them all, with and without level markers; arg 2:
  // the window's case, a client area of 800 x 600 that the other cells fall outside of.
  const HBITMAP bitmap = CreateBitmap(800, state.range(0) == 2 ? 600 : 25000, 1, 24, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  for (auto _ : state) {
    for (size_t i = 0; i < room.thresholds.size(); ++i) {
      const int x = static_cast<int>(i % 4) * kCellSize, y = static_cast<int>(i / 4) * kCellSize;
      DrawInstrument(dc, RECT{x, y, x + kCellSize, y + kCellSize}, room.thresholds[i]->Look(0),
                     state.range(0) ? &room.thresholds[i]->Levels() : nullptr, 0);
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  room.Destroy();
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
