// The module as a loader sees it: the exports by name and through the ordinal table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "btrieve.h"
#include "win_module_exports.h"

namespace {

// Goes through dlopen and dlsym alone, so the calls below reach the entry points by the names the
// ordinal table gives.
TEST(Exports, OrdinalsNameTheEntryPoints) {
  void* module = dlopen(WBTRCALL_PATH, RTLD_NOW);
  ASSERT_NE(module, nullptr) << dlerror();
  const auto* table = static_cast<const TolvexOrdinal*>(dlsym(module, "tolvex_module_ordinals"));
  ASSERT_NE(table, nullptr);
  std::map<uint16_t, std::string> byOrdinal;
  // An entry with ordinal 0 ends the table. The comparison covers the whole map, so an added
  // ordinal fails the test just as a missing one does.
  for (const TolvexOrdinal* e = table; e->ordinal != 0; ++e) byOrdinal[e->ordinal] = e->name;
  EXPECT_EQ(byOrdinal, (std::map<uint16_t, std::string>{{1, "BTRCALL"}, {3, "WBTRVINIT"}, {4, "WBTRVSTOP"}}));

  using Init = SHORT (*)(const char*);
  using Call = SHORT (*)(WORD, void*, void*, WORD*, void*, BYTE, signed char);
  // A table name the module does not export gives null here and stops the test before any call is
  // made.
  auto init = reinterpret_cast<Init>(dlsym(module, byOrdinal[3].c_str()));
  auto call = reinterpret_cast<Call>(dlsym(module, byOrdinal[1].c_str()));
  auto stop = reinterpret_cast<SHORT (*)()>(dlsym(module, byOrdinal[4].c_str()));
  ASSERT_TRUE(init && call && stop);
  const SHORT started = init("/m:40 /p:4096 /b:16 /u:9 /f:40 /l:20 /n:12 /t:TOLVEX2.TRN");
  // Either status will do, as the test only needs a running record manager.
  EXPECT_TRUE(started == btrieve::kOk || started == btrieve::kAlreadyStarted);
  uint8_t pb[btrieve::kPositionBlockSize] = {}, version[5] = {};
  WORD len = sizeof version;
  ASSERT_EQ(call(btrieve::kVersion, pb, version, &len, nullptr, 0, 0), btrieve::kOk);
  EXPECT_EQ(version[4], 'W');
  EXPECT_EQ(stop(), btrieve::kOk);
  dlclose(module);
}

}  // namespace
