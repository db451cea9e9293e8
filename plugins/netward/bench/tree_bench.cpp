// A tree list of 2,500 lines, the size of the default book: filled and expanded whole as the walks
// deliver it, and one screen of the list manager box painted (goal: under 5 ms a screen).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bitmap_pair.h"
#include "gsend.h"
#include "hubx_host.h"
#include "list_manager_box.h"
#include "netward_language.h"
#include "object_directory.h"
#include "om_messages.h"
#include "snmp_values.h"
#include "timer_service.h"
#include "tree_list_model.h"
#include "win_controls.h"
#include "win_gdi_windows.h"
#include "win_session.h"

namespace {

// 10 groups of 10 tables of 24 values: 2,510 lines under the root.
constexpr int kGroups = 10, kTables = 10, kValues = 24;

struct Desk {
  Desk() {
    win::user::RegisterStandardClasses();
    hubx::Reset();
    DWORD timer = 0;
    WORD registered = 0;
    GetTimerQueObj(timer, registered);
    LoadLineImages(images);
    frame.CreateEx(0, NULL, "agent", WS_POPUP | WS_VISIBLE, 0, 0, 480, 620, 0, 0);
    box = std::make_unique<CListManagerBox>(&images, frame.m_hWnd, 1);
    box->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_OWNERDRAWVARIABLE |
                    LBS_NOTIFY,
                CRect(0, 0, 480, 600), &frame, 600);
  }
  ~Desk() {
    box.reset();
    frame.DestroyWindow();
    DeleteLineImages(images);
  }
  // The whole tree, each node's children delivered at once as a walk delivers them.
  std::unique_ptr<TreeListModel> Fill() {
    box->ResetContent();
    BOOL ok = FALSE;
    auto model = std::make_unique<TreeListModel>(frame.m_hWnd, box.get(), 2600, "internet", 0, 1, ok);
    DWORD id = 10;
    auto deliver = [&](DWORD parent, int n, bool nodes, const std::string& stem) {
      auto* entries = new CObArray;
      std::vector<DWORD> ids;
      for (int i = 0; i < n; ++i) {
        ids.push_back(++id);
        const std::string text = nodes ? stem + std::to_string(i) : stem + std::to_string(i) + ".0  " + std::to_string(i * 7);
        entries->Add(new TreeEntry(id, nodes, text.c_str(), nodes ? 0 : SNMP_SYNTAX_INTEGER));
      }
      model->AddChildren(parent, entries);
      return ids;
    };
    for (DWORD group : deliver(1, kGroups, true, "group"))
      for (DWORD table : deliver(group, kTables, true, "table"))
        deliver(table, kValues, false, "value");
    return model;
  }

  win::Session session;
  NetwardLanguage language;
  CObList images;
  CWnd frame;
  std::unique_ptr<CListManagerBox> box;
};

Desk& TheDesk() {
  static Desk desk;
  return desk;
}

void BM_FillAndExpand2500Lines(benchmark::State& state) {
  Desk& desk = TheDesk();
  for (auto _ : state) {
    auto model = desk.Fill();
    state.counters["lines"] = desk.box->GetCount();
    state.PauseTiming();
    desk.box->ResetContent();  // the box shows the model's lines: they go first
    model.reset();
    desk.session.RunUntilIdle();  // the model's notifications
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillAndExpand2500Lines)->Unit(benchmark::kMillisecond);

void BM_PaintOneScreen(benchmark::State& state) {
  Desk& desk = TheDesk();
  auto model = desk.Fill();
  desk.session.RunUntilIdle();
  desk.box->SetTopIndex(1200);
  int rows = 0;
  for (auto _ : state) {
    desk.box->Invalidate(FALSE);
    UpdateWindow(desk.box->m_hWnd);
    rows = desk.box->VisibleRows();
  }
  state.counters["rows"] = rows;
  state.counters["lines"] = desk.box->GetCount();
  desk.box->ResetContent();
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMillisecond);

}  // namespace
