// Message throughput: SendMessage within a task, PostMessage + GetMessage + DispatchMessage, and
// SendMessage round trips between two tasks.
#include <benchmark/benchmark.h>

#include "win_session.h"
#include "win_user.h"

namespace {

// The answer depends on wParam, so the send loops can feed each result into the next call: 0 gives
// 1, then 2, and so on.
LRESULT CALLBACK Answer(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) return w + 1;
  return DefWindowProc(h, m, w, l);
}

// Classes belong to the session, so each benchmark's session registers its own.
HWND MakeWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = Answer;
  wc.lpszClassName = "Bench";
  RegisterClass(&wc);
  return CreateWindow("Bench", "bench", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
}

void SendWithinTask(benchmark::State& state) {
  win::Session session;
  HWND h = MakeWindow();
  WPARAM n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = SendMessage(h, WM_USER, n, 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SendWithinTask);

// Posting comes first in each round, so GetMessage has something to take and does not wait for
// another task.
void PostGetDispatch(benchmark::State& state) {
  win::Session session;
  HWND h = MakeWindow();
  MSG m;
  for (auto _ : state) {
    PostMessage(h, WM_USER, 1, 0);
    GetMessage(&m, 0, 0, 0);
    benchmark::DoNotOptimize(DispatchMessage(&m));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PostGetDispatch);

void SendBetweenTasks(benchmark::State& state) {
  win::Session session;
  HWND peer = 0;
  // The task creates the window itself, because messages sent to a window are handled by the task
  // that owns it.
  HTASK t = session.StartTask("PEER", [&] {
    peer = MakeWindow();
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
  });
  // Lets the peer create its window and reach GetMessage before timing starts; until then peer is
  // still 0.
  session.RunUntilIdle();
  WPARAM n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = SendMessage(peer, WM_USER, n, 0));
  state.SetItemsProcessed(state.iterations());
  // WM_QUIT makes GetMessage answer 0 and ends the peer's loop. The second run lets the task
  // finish while the locals it captured by reference still exist.
  PostAppMessage(t, WM_QUIT, 0, 0);
  session.RunUntilIdle();
}
// Part of the work runs on the peer's thread, which the CPU time of the benchmark's own thread
// would leave out.
BENCHMARK(SendBetweenTasks)->UseRealTime();

}  // namespace
