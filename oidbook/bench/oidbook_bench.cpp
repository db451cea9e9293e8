// Speed of the translator over the default book, beside snmptranslate loading the same modules.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "book.h"
#include "oidbook.h"
#include "run_program.h"

namespace {

struct Objects {
  std::vector<std::vector<DWORD>> instances;  // every object node with an instance arc
  std::vector<std::string> names;             // and its name with the instance arc
};

// Built once, on first use, and shared by both lookup benchmarks. It leaves the book loaded,
// because the timed calls need it.
const Objects& TheObjects() {
  static const Objects all = [] {
    Objects o;
    LOADMIB(OIDBOOK_DEFAULT_BOOK);
    const oidbook::Book& book = oidbook::TheBook();
    // Index 0 marks the missing parent of a top node, so the nodes start at 1.
    for (std::uint16_t k = 1; k < book.NodeLimit(); ++k) {
      std::uint16_t parent = book.NodeAt(k).parent;
      // Skips nodes outside the tree, which have depth 0, and nodes below a parent that is not an
      // inner one.
      if (!book.Depth(k) || (parent && !book.IsInner(parent))) continue;
      std::vector<DWORD> arcs;
      // The walk goes from the node up to the root, so each arc is put in front: visiting 6, 3, 1
      // gives 1, 3, 6.
      for (std::uint16_t p = k; p; p = book.NodeAt(p).parent) arcs.insert(arcs.begin(), book.NodeAt(p).arc);
      arcs.push_back(0);
      o.instances.push_back(arcs);
      o.names.push_back(std::string(book.NameOf(k)) + ".0");
    }
    return o;
  }();
  return all;
}

void BM_LoadMib(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(LOADMIB(OIDBOOK_DEFAULT_BOOK));
    UNLOADMIB();
  }
}
// Registered ahead of the lookups, since its UNLOADMIB would take away the book that TheObjects
// loads just once.
BENCHMARK(BM_LoadMib)->Unit(benchmark::kMicrosecond);

void BM_Oid2String(benchmark::State& state) {
  const Objects& o = TheObjects();
  char text[256];
  std::size_t i = 0;
  for (auto _ : state) {
    // Cycles through the objects, so the time is an average over the book and not that of one
    // lucky path.
    const std::vector<DWORD>& arcs = o.instances[i++ % o.instances.size()];
    benchmark::DoNotOptimize(OID2STRING(arcs.data(), static_cast<WORD>(arcs.size()), text, sizeof text));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Oid2String);

void BM_String2Oid(benchmark::State& state) {
  const Objects& o = TheObjects();
  char text[256];
  DWORD arcs[256];
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& name = o.names[i++ % o.names.size()];
    // The fresh copy is needed in each round, and its cost is part of the measured time.
    std::memcpy(text, name.c_str(), name.size() + 1);  // STRING2OID cuts the caller's text
    benchmark::DoNotOptimize(STRING2OID(text, arcs, 256));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_String2Oid);

// snmptranslate reads and links the same MIB files at every start.
void BM_SnmptranslateLoad(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(oidbook_test::RunProgram(
        {SNMPTRANSLATE, "-M", OIDBOOK_MIB_DIR, "-m", OIDBOOK_DEFAULT_MODULES, "-IR", "-On", "sysDescr.0"}));
}
// Real time is used because the work happens in another process, whose CPU time the benchmark
// would not count.
BENCHMARK(BM_SnmptranslateLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
