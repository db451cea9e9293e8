// What a control room of 500 thresholds costs: each samples a variable every second and checks two
// levels (one of them crossed in every round, so an event reaches the trap manager stand-in), as the
// process CPU time per second of session time (goal: under 5 % of one core); and one full repaint,
// the 500 instruments drawn into their cells (goal: under 10 ms). No peer does this work. Run with
// the Windows directory of a test (TOLVEX_WINDIR), like the tests.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

#include "gsend.h"
#include "hubx_host.h"
#include "instrument.h"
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
  void Build(int count) {
    SetUp();
    DWORD timer = 0;
    WORD registered = 0;
    timerClass = GetTimerQueObj(timer, registered);
    cls = RegisterThresholdClass(1);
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
    }
  }
  void Destroy() {
    for (ThresholdObject* t : thresholds) GSend(0, t->ObjectId(), om::object::OM_DESTROY);
    thresholds.clear();
    ShutDownObject(cls);
    ShutDownObject(varClass);
    ShutDownObject(timerClass);
    Settle();
    TearDown();
  }
  void RunFor(DWORD ms) {
    for (DWORD t = 0; t < ms; t += 55) {
      session->RunFor(55);
      Settle();
    }
  }
  std::vector<ThresholdObject*> thresholds;
  DWORD cls = 0, varClass = 0, timerClass = 0;
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_SamplingCpu(benchmark::State& state) {
  Room room;
  room.Build(500);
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
BENCHMARK(BM_SamplingCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
