// The session's handle report gathers every family: what ends with a task, what outlives it, and
// handles freed twice.
#include "session_fixture.h"
#include "win_memory.h"

namespace {

using namespace testing_session;

class HandleReportTest : public SessionTest {};

// The added newline ties the match to the end of a report line, so "leaked 12" isn't found in
// "leaked 123". The start isn't tied.
bool Has(const std::string& report, const std::string& line) { return report.find(line + "\n") != std::string::npos; }

TEST_F(HandleReportTest, EveryFamilyIsReportedUntilItsHandlesAreGivenBack) {
  RegisterRecorder();
  HWND h = CreateWindow("Recorder", "w", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  SetTimer(h, 7, 100, nullptr);
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 16);
  HINSTANCE lib = LoadLibrary(TEST_MODULE_DIR "/sample_library.so");
  ASSERT_GT(lib, 32);
  std::string all = session.HandleReport();
  EXPECT_TRUE(Has(all, "window " + std::to_string(h) + " (Recorder)")) << all;
  EXPECT_NE(all.find("class "), std::string::npos) << all;
  EXPECT_TRUE(Has(all, "timer 7 of MAIN")) << all;
  EXPECT_TRUE(Has(all, "library " + std::to_string(lib) + " (SAMPLE_L)")) << all;
  EXPECT_TRUE(Has(all, "global memory: leaked " + std::to_string(mem))) << all;

  // Lasting leaves out what ends with a task: the window, its class and the timer are gone from
  // the text, while the library and the memory block stay. Comparing the whole text also fixes the
  // order, library before memory.
  std::string lasting = session.HandleReport(win::Session::Leaks::Lasting);
  EXPECT_EQ(lasting, "library " + std::to_string(lib) + " (SAMPLE_L)\nglobal memory: leaked " + std::to_string(mem) + "\n");

  GlobalFree(mem);
  FreeLibrary(lib);
  KillTimer(h, 7);
  DestroyWindow(h);
  // The class goes after its window, as Windows refuses to unregister a class that still has one.
  UnregisterClass("Recorder", 0);
  EXPECT_EQ(session.HandleReport(), "");

  // The block was already freed above, so this second call is what gets recorded.
  GlobalFree(mem);
  EXPECT_EQ(session.HandleReport(), "global memory: doubly freed " + std::to_string(mem) + "\n");
  expectedReport = session.HandleReport();
}

}  // namespace
