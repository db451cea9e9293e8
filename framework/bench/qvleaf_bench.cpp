// QVLeaf::Send through the broker to another object, and QVLeaf::Post with its delivery.
#include <benchmark/benchmark.h>

#include "hubx_host.h"
#include "om_messages.h"
#include "qvclassobject.h"

namespace {

// Answers message 500 with a running count, so the handler adds little to the measured broker
// path; other messages keep QVLeaf's handling.
class Echo : public QVLeaf {
 public:
  explicit Echo(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == 500) return ++received;
    return QVLeaf::OnMessage(s, m, p1, p2);
  }
  long received = 0;
};

QV_EXPORT LRESULT ECHOGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

struct Pair {
  Pair() {
    hubx::Reset();
    cls = new QVClassObject(0, "Echo");
    cls->Register(&ECHOGATE);
    // Must follow Register, whose reply sets the class id that each Echo is built with and asks
    // for its schema.
    for (Echo** e : {&from, &to}) {
      *e = new Echo(cls->ObjectId());
      cls->RegisterInstance(*e, 0);
    }
  }
  ~Pair() {
    GSendShutDown();
    hubx::Reset();
  }
  // `from` counts as busy during its own send, so an OM_DESTROY reaching it meanwhile deletes it
  // only once Send has returned.
  void GSendShutDown() { from->Send(cls->ObjectId(), om::classobj::OM_SHUT_DOWN_CLASS); }
  QVClassObject* cls;
  Echo* from;
  Echo* to;
};

void BM_QVLeafSend(benchmark::State& state) {
  Pair p;
  DWORD target = p.to->ObjectId();
  for (auto _ : state) benchmark::DoNotOptimize(p.from->Send(target, 500, 1, 2));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QVLeafSend);

void BM_QVLeafPostAndDelivery(benchmark::State& state) {
  Pair p;
  DWORD target = p.to->ObjectId();
  const int batch = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) p.from->Post(target, 500, i);
    // Delivery is timed too, and keeps posts from piling up across iterations.
    hubx::DispatchPosts();
  }
  // The count spans the whole run: 10 iterations of 64 posts must give 640.
  if (p.to->received != state.iterations() * batch) state.SkipWithError("posts lost");
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_QVLeafPostAndDelivery)->Arg(1)->Arg(64);

}  // namespace
