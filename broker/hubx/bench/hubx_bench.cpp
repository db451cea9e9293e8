// Broker throughput: a send through GET/SEND/FREE PARAMSTRUCT, and a post with its delivery.
#include <benchmark/benchmark.h>

#include <cstring>

#include "farpool.h"
#include "hubx.h"
#include "hubx_host.h"
#include "om_messages.h"

namespace {

struct Counter {
  long n = 0;
};

LRESULT CALLBACK CountGate(void* object, PARAMSTRUCT* ps) {
  if (ps->message == om::object::OM_GET_NAME) {
    auto* name = static_cast<char*>(GLOBALALLOCPOINTER(6));
    std::memcpy(name, "Bench", 6);
    return reinterpret_cast<LRESULT>(name);
  }
  if (ps->message == om::classobj::OM_GET_BASE_CLASS) return 0;
  ++static_cast<Counter*>(object)->n;
  return 1;
}

LRESULT Registry(WORD message, LPARAM p1, LPARAM p2) {
  PARAMSTRUCT* ps = HUBXGETPARAMSTRUCT();
  ps->receiverId = HUBX_REGISTRY_ID;
  ps->message = message;
  ps->param1 = p1;
  ps->param2 = p2;
  LRESULT r = _PSEND_MESSAGE(ps);
  HUBXFREEPARAMSTRUCT(ps);
  return r;
}

DWORD RegisterTarget(Counter& cls, Counter& obj) {
  hubx::Reset();
  LRESULT c = Registry(om::registry::OM_REGISTER_CLASS, reinterpret_cast<LPARAM>(&cls),
                       reinterpret_cast<LPARAM>(&CountGate));
  return static_cast<DWORD>(Registry(om::registry::OM_REGISTER_OBJECT, c, reinterpret_cast<LPARAM>(&obj)));
}

void BM_Send(benchmark::State& state) {
  Counter cls, obj;
  DWORD id = RegisterTarget(cls, obj);
  for (auto _ : state) {
    PARAMSTRUCT* ps = HUBXGETPARAMSTRUCT();
    ps->senderId = 0;
    ps->receiverId = id;
    ps->message = 500;
    ps->param1 = 1;
    benchmark::DoNotOptimize(_PSEND_MESSAGE(ps));
    HUBXFREEPARAMSTRUCT(ps);
  }
  state.SetItemsProcessed(state.iterations());
  hubx::Reset();
}
BENCHMARK(BM_Send);

// Posts in batches as a busy loop turn sees them, each batch delivered by one dispatch.
void BM_PostAndDeliver(benchmark::State& state) {
  Counter cls, obj;
  DWORD id = RegisterTarget(cls, obj);
  const int batch = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) {
      PARAMSTRUCT* ps = HUBXGETPARAMSTRUCT();
      ps->receiverId = id;
      ps->message = 500;
      _PPOST_MESSAGE(ps);
    }
    hubx::DispatchPosts();
  }
  if (obj.n != state.iterations() * batch) state.SkipWithError("posts lost");
  state.SetItemsProcessed(state.iterations() * batch);
  hubx::Reset();
}
BENCHMARK(BM_PostAndDeliver)->Arg(1)->Arg(64);

}  // namespace
