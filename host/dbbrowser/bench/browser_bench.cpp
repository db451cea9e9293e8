// The browser on a trap file of 1,000,000 records: opening it on its last screen, and a page scroll.
// The file is made once (TOLVEX_BENCH_TRAPS, default /tmp/tolvex-bench-traps/QVTRAP2.DAT) and reused.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "browser_view.h"
#include "table_file.h"
#include "win_paths.h"
#include "win_profile.h"

namespace {

// Definition() tests only that the file exists, so a new count or layout takes effect only once
// the old file is deleted.
constexpr int kRecords = 1000000;
constexpr size_t kScreen = 25;
// The first two numbers of a column are its offset and length in the record: Logged at 104 takes 4
// bytes, Time follows at 108, and Colour ends at 475 + 4 = 479, the record length. The writes in
// Definition() use the same offsets.
constexpr char kDefinition[] =
    "TRAPS;Traps;Trap Database;QVTRAP2.DAT;479;TOLVEX20.INI;LOGVIEW;DBPath;0;Address,0,68,38,22;"
    "Address name,72,32,0,16;Logged,104,4,6,19;Time,108,80,0,20;Event,188,255,0,60;Severity,443,32,0,12;"
    "Colour,475,4,36,0";

void Put16(BYTE* p, WORD v) { p[0] = static_cast<BYTE>(v), p[1] = static_cast<BYTE>(v >> 8); }

// Sets everything up on the first call and hands out the same definition afterwards. The
// benchmarks call it before their loops, so making the file is not timed. The folder is set first
// because a bare INI file name is taken to lie in the Windows directory.
const dbbrowser::TableDefinition& Definition() {
  static const dbbrowser::TableDefinition d = [] {
    const char* env = std::getenv("TOLVEX_BENCH_TRAPS");
    const std::string folder = env ? env : "/tmp/tolvex-bench-traps";
    std::filesystem::create_directories(folder + "/win");
    win::SetWindowsDirectoryFolder(folder + "/win");
    WritePrivateProfileString("LOGVIEW", "DBPath", win::WindowsPathOf(folder).c_str(), "TOLVEX20.INI");
    WBTRVINIT("");
    const std::string path = folder + "/QVTRAP2.DAT";
    if (!std::filesystem::exists(path)) {
      std::fprintf(stderr, "making %s with %d records...\n", path.c_str(), kRecords);
      BYTE spec[48] = {};
      // A 16-byte header (record length, page size, number of keys) is followed by 16 bytes per
      // key, hence 48. Key positions count from 1, so the key on Logged at offset 104 has position
      // 105.
      Put16(spec, 479), Put16(spec + 2, 4096), Put16(spec + 4, 2);
      const WORD flags = btrieve::kKeyDuplicates | btrieve::kKeyModifiable | btrieve::kKeyExtendedType;
      Put16(spec + 16, 1), Put16(spec + 18, 68), Put16(spec + 20, flags), spec[26] = btrieve::kString;
      Put16(spec + 32, 105), Put16(spec + 34, 4), Put16(spec + 36, flags), spec[42] = btrieve::kUnsignedBinary;
      // Built under another name and renamed after the close, so a run broken off halfway leaves
      // nothing that the test above would take for a full file.
      const std::string partial = path + ".part";
      std::string key = partial;
      WORD length = sizeof spec;
      BTRCALL(btrieve::kCreate, nullptr, spec, &length, key.data(), 255, 0);
      BYTE block[128] = {}, record[479] = {}, keyBuffer[255];
      WORD none = 0;
      BTRCALL(btrieve::kOpen, block, nullptr, &none, key.data(), 255, 0);
      for (int i = 0; i < kRecords; ++i) {
        std::memset(record, 0, sizeof record);
        std::memcpy(record, "IP Address", 10);
        record[32] = 10, record[35] = static_cast<BYTE>(i % 200);
        std::snprintf(reinterpret_cast<char*>(record + 72), 32, "10.0.0.%d", i % 200);
        const DWORD logged = 1767225600u + static_cast<DWORD>(i);
        std::memcpy(record + 104, &logged, 4);
        std::snprintf(reinterpret_cast<char*>(record + 188), 255, "linkDown trap number %d", i);
        length = sizeof record;
        BTRCALL(btrieve::kInsert, block, record, &length, keyBuffer, 255, 0);
      }
      BTRCALL(btrieve::kClose, block, nullptr, &none, nullptr, 0, 0);
      std::filesystem::rename(partial, path);
    }
    return *dbbrowser::ParseDefinition(kDefinition);
  }();
  return d;
}

// Opening the browser: the file opened and its last screen read and formatted.
void BM_OpenOnLastScreen(benchmark::State& state) {
  const auto& d = Definition();
  for (auto _ : state) {
    dbbrowser::TableFile file(d);
    dbbrowser::BrowserView view(file, d);
    view.SetRowsPerScreen(kScreen);
    view.ShowLast();
    benchmark::DoNotOptimize(view.Texts());
    if (view.Rows().size() != kScreen) state.SkipWithError("short last screen");
  }
}
BENCHMARK(BM_OpenOnLastScreen)->Unit(benchmark::kMillisecond);

// The last screen again with the file open (the browser keeps it open): End, or a new record.
void BM_LastScreenOnOpenFile(benchmark::State& state) {
  const auto& d = Definition();
  dbbrowser::TableFile file(d);
  dbbrowser::BrowserView view(file, d);
  view.SetRowsPerScreen(kScreen);
  view.ShowLast();
  for (auto _ : state) {
    view.ShowLast();
    benchmark::DoNotOptimize(view.Texts());
  }
}
BENCHMARK(BM_LastScreenOnOpenFile)->Unit(benchmark::kMicrosecond);

// One page up through the whole file (wrapping to the end at its start), read and formatted.
void BM_PageScroll(benchmark::State& state) {
  const auto& d = Definition();
  dbbrowser::TableFile file(d);
  dbbrowser::BrowserView view(file, d);
  view.SetRowsPerScreen(kScreen);
  view.ShowLast();
  for (auto _ : state) {
    // PageUp leaves the screen alone when nothing lies before it, so an unchanged first position
    // means the start of the file. With 25 rows that comes after 39,999 pages, and that turn also
    // pays for ShowLast.
    const DWORD before = view.Rows().front().position;
    view.PageUp();
    if (view.Rows().front().position == before) view.ShowLast();
    benchmark::DoNotOptimize(view.Texts());
  }
}
BENCHMARK(BM_PageScroll)->Unit(benchmark::kMicrosecond);

// With a selection: the last screen of one address of 200.
void BM_SelectedLastScreen(benchmark::State& state) {
  const auto& d = Definition();
  dbbrowser::TableFile file(d);
  dbbrowser::BrowserView view(file, d);
  view.SetRowsPerScreen(kScreen);
  // Built like the records' key, zeros included. It matches the records whose number leaves 77 on
  // division by 200, 5,000 of the million.
  std::vector<BYTE> address(68, 0);
  std::memcpy(address.data(), "IP Address", 10);
  address[32] = 10, address[35] = 77;
  for (auto _ : state) {
    view.Select(address);
    benchmark::DoNotOptimize(view.Texts());
  }
}
BENCHMARK(BM_SelectedLastScreen)->Unit(benchmark::kMillisecond);

}  // namespace
